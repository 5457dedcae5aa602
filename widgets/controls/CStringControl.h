#pragma once

#include "core/TIConnect.h"
#include "datamodel/TICaptureObject.h"
#include "widgets/controls/CBaseStringViewer.h"

namespace Orvex::DataModel::Controls {

/// The binding of the editable text widgets: a string viewer that writes its string and
/// brackets the writes with an edit gesture of its own, passed on to the string.
///
/// [main-thread] No locks. The string is borrowed: it must outlive the control or be
/// replaced with Connect first.
class CStringControl : public CBaseStringViewer,
                       public virtual TICaptureObject<char const*, Objects::IConstStringInfo>,
                       public virtual Core::TIConnect<TICaptureObject<char const*, Objects::IConstStringInfo>>
{
public:
    using TString = TICaptureObject<char const*, Objects::IConstStringInfo>;

    explicit CStringControl(TString& string);
    ~CStringControl() override;

    /// Follows another string (SetString with its read-only side).
    void Connect(TString& string) override;

    /// Writes the string; the string decides what it stores, and its change comes back
    /// through its value-changed event.
    void SetValue(char const* text) override;
    /// When free: captured, the own begin-capture event, then the string's BeginCapture.
    void BeginCapture() override;
    /// When captured: free, the own end-capture event, then the string's EndCapture.
    void EndCapture() override;

private:
    TString* m_writableString;
};

} // namespace Orvex::DataModel::Controls
