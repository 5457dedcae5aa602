#pragma once

#include "core/TIConnect.h"
#include "datamodel/TICaptureObject.h"
#include "widgets/controls/CBaseParamTextViewer.h"
#include "widgets/controls/IParamTextControl.h"

namespace Orvex::DataModel::Controls {

/// The text of a float parameter object that the user can also type: the number at the start
/// of the text ("C" locale whatever the process locale is; "12.5 dB" reads 12.5) is limited
/// to the parameter's range and written. The parameter's type rounding, if any, happens in
/// the parameter; enumeration names are not read, their numbers are.
///
/// [main-thread] No locks. The parameter is borrowed: it must outlive the control or be
/// replaced with Connect first.
class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public virtual Core::TIConnect<TICaptureObject<float, Objects::IConstParamInfo>>
{
public:
    using TParam = TICaptureObject<float, Objects::IConstParamInfo>;

    explicit CParamTextControl(TParam& param, EParamBinding binding = EParamBinding::kListening);
    ~CParamTextControl() override;

    /// Follows another parameter (SetParam with its read-only side).
    void Connect(TParam& param) override;
    /// ReleaseParam; rest is also the parameter it writes afterwards.
    void Release(TParam& rest) override;
    /// BeginCapture of the parameter.
    void BeginEdit();
    /// Reads the typed text (null reads as empty) and writes its number, if one starts it,
    /// clamped to the range (NaN gives the maximum). Notifies text-changed with the typed
    /// text, then again when the parameter's text differs from it. Opens no capture: callers
    /// bracket it with BeginEdit and EndEdit.
    void SetValueFromText(char const* text);
    /// EndCapture of the parameter.
    void EndEdit();
    TParam& GetWritableParam() { return *m_writableParam; }

    // The writable text: SetValueFromText, BeginEdit and EndEdit.
    void SetValue(char const* text) override { SetValueFromText(text); }
    void BeginCapture() override { BeginEdit(); }
    void EndCapture() override { EndEdit(); }

private:
    TParam* m_writableParam;
};

} // namespace Orvex::DataModel::Controls
