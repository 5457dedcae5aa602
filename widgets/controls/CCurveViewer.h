#pragma once

#include "core/CEventProvider.h"
#include "core/IUpdate.h"
#include "core/TCommand.h"
#include "core/TIConnect.h"
#include "widgets/controls/CParamViewerConfig.h"
#include "widgets/controls/ICurveViewer.h"

namespace Orvex::DataModel::Controls {

/// The binding of the curve plots to a curve object: an x and a y configuration on the
/// curve's axis descriptions, and every reason to redraw gathered into three events
/// (function: changed; axis setting or orientation: display-changed, then changed; zoom:
/// zoom-changed first). The configurations persist across rebinding and follow the new axes.
///
/// [main-thread] No locks. The curve is borrowed: it must outlive the viewer or be replaced
/// with ConnectCurve first.
class CCurveViewer : public virtual ICurveViewer,
                     public Core::IUpdate,
                     public virtual Core::TIConnect<ICurveViewer::TConstCurve>
{
public:
    explicit CCurveViewer(TConstCurve& curve);
    CCurveViewer(CCurveViewer const&) = delete;
    CCurveViewer& operator=(CCurveViewer const&) = delete;
    ~CCurveViewer() override;

    /// Follows another curve: its function and capture, its axes (the configurations' events
    /// fire), then changed.
    void ConnectCurve(TConstCurve& curve);
    void Connect(TConstCurve& curve) override { ConnectCurve(curve); }
    /// The function changed: notifies changed.
    void Update() override;

    // ICurveViewer
    void SetVertical(bool vertical) override;
    bool IsVertical() const override { return m_vertical; }
    IParamViewerConfig const& GetXConfig() const override { return m_xConfig; }
    IParamViewerConfig& GetXConfig() override { return m_xConfig; }
    IParamViewerConfig const& GetYConfig() const override { return m_yConfig; }
    IParamViewerConfig& GetYConfig() override { return m_yConfig; }
    TConstCurve& GetCurve() override { return *m_curve; }
    float GetCurvePositionAt(float xPosition, bool clamp) const override;
    void ResetPositionsCounts() override;
    Core::IEventProvider& GetChangedEvent() override { return m_changedEvent; }
    Core::IEventProvider& GetDisplayChangedEvent() override { return m_displayChangedEvent; }
    Core::IEventProvider& GetZoomChangedEvent() override { return m_zoomChangedEvent; }

    // IConstCapture: the curve object's capture, forwarded.
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_endCaptureEvent; }
    bool IsCaptured() const override { return m_curve->IsCaptured(); }

private:
    void OnConfigChanged();
    void OnZoomChanged() { m_zoomChangedEvent.Notify(); }
    void OnBeginCapture() { m_beginCaptureEvent.Notify(); }
    void OnEndCapture() { m_endCaptureEvent.Notify(); }
    void DisconnectCurve();

    TConstCurve* m_curve;
    CParamViewerConfig m_xConfig;
    CParamViewerConfig m_yConfig;
    Core::CEventProvider m_changedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    Core::CEventProvider m_displayChangedEvent;
    Core::CEventProvider m_zoomChangedEvent;
    Core::TCommand<Core::IUpdate> m_valueCommand;
    Core::TCommand<CCurveViewer> m_beginCommand;
    Core::TCommand<CCurveViewer> m_endCommand;
    Core::TCommand<CCurveViewer> m_configCommand;
    Core::TCommand<CCurveViewer> m_zoomCommand;
    bool m_vertical = false;
};

} // namespace Orvex::DataModel::Controls
