#pragma once

#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "datamodel/CStringInfo.h"
#include "datamodel/IConstStringInfo.h"
#include "datamodel/TIConstCaptureObject.h"

namespace Orvex::DataModel::Objects {

/// A read-only observable text, fixed at construction, with an (empty) string description.
/// Nobody captures it unless a derived class does. Used on one thread; takes no lock.
class CConstCaptureString : public virtual TIConstCaptureObject<char const*, IConstStringInfo>
{
public:
    /// Copies the text; null gives the empty text.
    explicit CConstCaptureString(char const* initialText);
    CConstCaptureString(CConstCaptureString const&) = delete;
    CConstCaptureString& operator=(CConstCaptureString const&) = delete;
    ~CConstCaptureString() override;

    /// The description, for the creator to fill in (name, comment, default text).
    CStringInfo& GetStringInfo() { return info; }
    IConstObjectInfo const& GetObjectInfo() const override { return info; }
    IConstStringInfo const& GetInfo() const override { return info; }

    /// Never null; valid until the text next changes or the object goes.
    char const* GetValue() const override { return text.GetString(); }
    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }

    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    bool IsCaptured() const override { return captured; }

protected:
    CStringInfo info;
    Core::CCharString text;
    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    bool captured = false;
};

} // namespace Orvex::DataModel::Objects
