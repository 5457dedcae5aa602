/*
 * Adds a default text to the name and comment held by CObjectInfo. Both writers first take the
 * incoming text into a local string, then store it and notify last, so listeners read the new
 * value.
 */
#include "datamodel/CStringInfo.h"

namespace Orvex::DataModel::Objects {

CStringInfo::CStringInfo() : CObjectInfo("", ""), m_default("") {}

CStringInfo::CStringInfo(const IConstObjectInfo& source) : CObjectInfo("", ""), m_default("") { Assign(source); }

CStringInfo::CStringInfo(const CStringInfo& source)
    : IConstObjectInfo(), IObjectInfo(), IConstStringInfo(), CObjectInfo(source), m_default(source.m_default)
{
}

CStringInfo::~CStringInfo() = default;

CStringInfo& CStringInfo::operator=(const CStringInfo& source)
{
    // The cast selects the overload that also takes the default text.
    CopyFrom(static_cast<const IConstStringInfo&>(source));
    return *this;
}

const char* CStringInfo::GetDefaultValue() const { return m_default.GetString(); }

void CStringInfo::SetDefault(const char* text)
{
    // Copied first, so text may point into m_default itself, as a result of GetDefaultValue does.
    Core::CCharString copy(text ? text : "");
    m_default = copy;
    NotifyChanged();
}

void CStringInfo::CopyFrom(const IConstStringInfo& source)
{
    // Read the default text before assigning: the source may be this description.
    Core::CCharString defaultText(source.GetDefaultValue() ? source.GetDefaultValue() : "");
    Assign(source);
    m_default = defaultText;
    NotifyChanged();
}

} // namespace Orvex::DataModel::Objects
