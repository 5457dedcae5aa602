#pragma once

#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "datamodel/IObjectInfo.h"

namespace Orvex::DataModel {

/// A name and a comment with a change event: the common part of the string, action and
/// audio input/output descriptions. Texts are never null (a null text is kept as "").
class CObjectInfo : public virtual IObjectInfo
{
public:
    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetChangedEvent() const override;

    /// Assigns the text and always notifies, also when it did not change.
    void SetName(const char* name) override;
    /// Assigns the text and always notifies, also when it did not change.
    void SetComment(const char* comment) override;

    /// Takes name and comment from the source and notifies once.
    virtual void CopyFrom(const IConstObjectInfo& source);
    /// Takes name and comment from the source without notifying.
    void Assign(const IConstObjectInfo& source);

    /// CopyFrom: one notification.
    CObjectInfo& operator=(const CObjectInfo& source);

protected:
    /// Built only as the base part of a derived description.
    CObjectInfo(const char* name = nullptr, const char* comment = nullptr);
    /// Copies name and comment; the copy has its own, empty change event.
    CObjectInfo(const CObjectInfo& source);
    ~CObjectInfo() override;

    /// Runs the listeners of the change event.
    void NotifyChanged() const;

private:
    mutable Core::CEventProvider m_changedEvent;
    Core::CCharString m_name;
    Core::CCharString m_comment;
};

} // namespace Orvex::DataModel
