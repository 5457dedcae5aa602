#pragma once

#include "core/CCharString.h"
#include "datamodel/CObjectInfo.h"
#include "datamodel/IConstStringInfo.h"

namespace Orvex::DataModel::Objects {

/// The description of a string value: the name and comment of its CObjectInfo part plus a
/// default text. Every setter notifies the change event, also when nothing changed;
/// CopyFrom and assignment notify exactly once.
class CStringInfo : public CObjectInfo, public virtual IConstStringInfo
{
public:
    /// Empty name, comment and default text.
    CStringInfo();
    /// Takes name and comment of the description without notifying; empty default text.
    CStringInfo(const IConstObjectInfo& source);
    /// Copies name, comment and default text; the copy has its own, empty change event.
    CStringInfo(const CStringInfo& source);
    ~CStringInfo() override;

    /// CopyFrom: one notification.
    CStringInfo& operator=(const CStringInfo& source);

    const char* GetDefaultValue() const override;

    /// Stores the default text (null gives "") and always notifies.
    void SetDefault(const char* text);

    using CObjectInfo::CopyFrom;
    /// Takes name, comment and default text from the source, then notifies once.
    void CopyFrom(const IConstStringInfo& source);

private:
    Core::CCharString m_default;
};

} // namespace Orvex::DataModel::Objects
