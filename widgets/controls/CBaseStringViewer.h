#pragma once

#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "datamodel/IConstStringInfo.h"
#include "datamodel/TIConstCaptureObject.h"

namespace Orvex::DataModel::Controls {

/// A read-only string object that presents another one (its text, its description, its
/// value-changed event) and can be moved to a third without its users noticing, apart from
/// one value-changed when the text differs. Its capture state is its own: only the string
/// control changes it; the bound string's capture events are not forwarded. Constructed only
/// as a base.
///
/// [main-thread] No locks. The string is borrowed: it must outlive the viewer or be replaced
/// first.
class CBaseStringViewer : public virtual TIConstCaptureObject<char const*, Objects::IConstStringInfo>
{
public:
    using TConstString = TIConstCaptureObject<char const*, Objects::IConstStringInfo>;

    CBaseStringViewer(CBaseStringViewer const&) = delete;
    CBaseStringViewer& operator=(CBaseStringViewer const&) = delete;
    ~CBaseStringViewer() override;

    /// Follows another string; notifies value-changed when its text differs from the old
    /// string's (a null text reads as empty).
    void SetString(TConstString& string);

    /// The bound string's text, read through.
    char const* GetValue() const override { return m_string->GetValue(); }
    Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
    /// The bound string's description.
    IConstObjectInfo const& GetObjectInfo() const override { return m_string->GetInfo(); }
    Objects::IConstStringInfo const& GetInfo() const override { return m_string->GetInfo(); }
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_endCaptureEvent; }
    bool IsCaptured() const override { return m_captured; }

protected:
    explicit CBaseStringViewer(TConstString& string);

    bool m_captured = false;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;

private:
    void OnValueChanged() { m_valueChangedEvent.Notify(); }

    Core::CEventProvider m_valueChangedEvent;
    TConstString* m_string;
    Core::TCommand<CBaseStringViewer> m_forwardCommand;
};

} // namespace Orvex::DataModel::Controls
