#pragma once

#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "core/IUpdate.h"
#include "core/TCommand.h"
#include "datamodel/CParamDataToText.h"
#include "widgets/controls/EParamBinding.h"
#include "widgets/controls/IParamTextViewer.h"

namespace Orvex::DataModel::Controls {

/// What the parameter text viewer and text control share: the text of the bound parameter's
/// value, kept current through the parameter's value-changed event, its description's change
/// event and the converter's change event. The text is "{text_value} {unit}": the
/// parameter's own text followed by a blank and the unit; "{value}" in another template
/// prints "%.0f" for boolean, integer and the second two-state type, "%.1f" otherwise, chosen
/// once from the first parameter. Constructed only as a base.
///
/// [main-thread] No locks. The parameter is borrowed: it must outlive the viewer or be
/// replaced first.
class CBaseParamTextViewer : public virtual IParamTextViewer, public Core::IUpdate
{
public:
    CBaseParamTextViewer(CBaseParamTextViewer const&) = delete;
    CBaseParamTextViewer& operator=(CBaseParamTextViewer const&) = delete;
    ~CBaseParamTextViewer() override;

    /// Follows another parameter: its value, its capture, its description; then renders.
    virtual void SetParam(TConstParam& param);
    /// Stops listening to the parameter and its description; rest is the parameter it refers
    /// to afterwards, without listening to it. The text stays and nothing is notified.
    void ReleaseParam(TConstParam& rest);
    /// The converter, for the text settings (template, format, SI prefix, digits); a change
    /// of it re-renders.
    Objects::CParamDataToText& GetConverter() { return m_converter; }

    // IUpdate: renders the text, notifying text-changed only when it changed.
    void Update() override;

    // IParamTextViewer
    /// Never null; valid until the text next changes.
    char const* GetValue() const override { return m_text.GetString(); }
    Core::IEventProvider& GetValueChangedEvent() override { return m_textChangedEvent; }
    TConstParam& GetParam() override { return *m_param; }
    /// The parameter's capture, forwarded.
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_endCaptureEvent; }
    bool IsCaptured() const override { return m_param->IsCaptured(); }

protected:
    /// Unbound, the viewer renders param's text but listens to it only from the first SetParam.
    explicit CBaseParamTextViewer(TConstParam& param, EParamBinding binding = EParamBinding::kListening);

    /// Stores the text as it is (null gives the empty text), without comparing or notifying.
    void StoreText(char const* text) { m_text.Assign(text); }
    void NotifyTextChanged() { m_textChangedEvent.Notify(); }

private:
    void OnBeginCapture() { m_beginCaptureEvent.Notify(); }
    void OnEndCapture() { m_endCaptureEvent.Notify(); }
    void OnInfoChanged();
    void StopListening();

    Objects::CParamDataToText m_converter;
    Core::CCharString m_text;
    TConstParam* m_param;
    Core::CEventProvider m_textChangedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    Core::TCommand<Core::IUpdate> m_updateCommand;
    Core::TCommand<CBaseParamTextViewer> m_beginCommand;
    Core::TCommand<CBaseParamTextViewer> m_endCommand;
    Core::TCommand<CBaseParamTextViewer> m_infoCommand;
    bool m_listening = false; ///< connected to m_param's events and its description's
};

} // namespace Orvex::DataModel::Controls
