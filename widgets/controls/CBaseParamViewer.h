#pragma once

#include "core/CCapture.h"
#include "core/CEventProvider.h"
#include "core/IUpdate.h"
#include "core/TCommand.h"
#include "widgets/controls/CParamViewerConfig.h"
#include "widgets/controls/IParamViewer.h"

namespace Orvex::DataModel::Controls {

/// What the parameter viewer and the parameter control share: the position that follows the
/// bound parameter's value, the parameter capture that follows its edits, and the viewer's
/// own edit state (changed only by the control). Constructed only as a base.
///
/// [main-thread] No locks. The parameter is borrowed: it must outlive the viewer or be
/// replaced first.
class CBaseParamViewer : public virtual IParamViewer, public Core::IUpdate, public virtual CParamViewerConfig
{
public:
    CBaseParamViewer(CBaseParamViewer const&) = delete;
    CBaseParamViewer& operator=(CBaseParamViewer const&) = delete;
    ~CBaseParamViewer() override;

    /// Follows another parameter: its value, its capture and its description (the display
    /// settings stay; the positions count adapts to the new type).
    void SetParam(TConstParam& param);
    /// Stops listening to the parameter and its description; rest is the parameter it refers
    /// to afterwards, without listening to it. The position stays and nothing is notified.
    void ReleaseParam(TConstParam& rest);
    /// Maps the parameter's value and notifies position-changed when the position moved.
    virtual void UpdatePosition();

    // IUpdate: what the parameter's value-changed event runs.
    void Update() override;

    // IParamViewer
    TConstParam& GetConstParam() override { return *m_param; }
    float GetPosition() const override { return m_position; }
    Core::IConstCapture& GetCapture() override { return m_paramCapture; }
    Core::IEventProvider& GetPositionChangedEvent() override { return m_positionChangedEvent; }

    // IConstCapture: this widget's own gesture.
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_endCaptureEvent; }
    bool IsCaptured() const override { return m_editing; }

protected:
    /// The most derived class builds the configuration on param's description first, with
    /// the same binding. Unbound, the viewer listens to nothing until the first SetParam.
    explicit CBaseParamViewer(TConstParam& param, EParamBinding binding = EParamBinding::kListening);

    float m_position = 0.0f;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    bool m_editing = false;
    Core::CCapture m_paramCapture;

private:
    void StopListening();

    TConstParam* m_param;
    Core::CEventProvider m_positionChangedEvent;
    Core::TCommand<Core::IUpdate> m_valueCommand;
    Core::TCommand<Core::CCapture> m_beginCommand;
    Core::TCommand<Core::CCapture> m_endCommand;
    Core::TCommand<CBaseParamViewer> m_configCommand;
    bool m_listening = false; ///< connected to m_param's events
};

} // namespace Orvex::DataModel::Controls
