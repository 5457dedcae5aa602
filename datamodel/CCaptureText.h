#pragma once

#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "datamodel/TICaptureValue.h"

namespace Orvex::DataModel {

/// A plain text value without a description, with change notification and an edit gesture
/// (the text of text widgets, tooltips and dialogs). Every SetValue notifies. Used on the
/// GUI thread; takes no lock.
class CCaptureText : public virtual TICaptureValue<char const*>
{
public:
    /// Copies the text; null gives "".
    explicit CCaptureText(char const* text = nullptr);
    CCaptureText(CCaptureText const&) = delete;
    CCaptureText& operator=(CCaptureText const&) = delete;
    ~CCaptureText() override;

    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }
    /// Never null; valid until the next SetValue.
    char const* GetValue() const override { return text.GetString(); }
    /// Copies the text (null gives "", it may point into this value) and notifies, also
    /// when it did not change.
    void SetValue(char const* value) override;

    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    bool IsCaptured() const override { return captured; }
    void BeginCapture() override;
    void EndCapture() override;

private:
    Core::CCharString text;
    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    bool captured = false;
};

} // namespace Orvex::DataModel
