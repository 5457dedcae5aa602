#pragma once

#include "core/CEventProvider.h"
#include "datamodel/IConstProductInfo.h"

namespace Orvex::DataModel::Objects {

/// An immutable description of a deliverable or a filter: name, version, legal line and
/// web address (the comment). Null texts stay null. Its change event never fires.
class CProductInfo : public virtual IConstProductInfo
{
public:
    CProductInfo(const char* name, const char* version, const char* legalLine, const char* comment);
    CProductInfo(const IConstProductInfo& source);
    CProductInfo(const CProductInfo& source);
    CProductInfo& operator=(const CProductInfo&) = delete;
    ~CProductInfo() override;

    const char* GetName() const override;
    const char* GetVersion() const override;
    const char* GetCopyright() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetChangedEvent() const override;

private:
    char* m_name;
    char* m_version;
    char* m_legalLine;
    char* m_comment;
    mutable Core::CEventProvider m_changedEvent;
};

} // namespace Orvex::DataModel::Objects
