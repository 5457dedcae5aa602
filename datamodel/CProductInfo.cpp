/*
 * Keeps four texts as separately allocated copies, made with OwnedText::Duplicate during
 * construction and released in the destructor. Both copying constructors end in the one that takes
 * four texts, and nothing writes the texts after that.
 */
#include "datamodel/CProductInfo.h"

#include "datamodel/OwnedText.h"

namespace Orvex::DataModel::Objects {

CProductInfo::CProductInfo(const char* name, const char* version, const char* legalLine, const char* comment)
    : m_name(OwnedText::Duplicate(name)), m_version(OwnedText::Duplicate(version)),
      m_legalLine(OwnedText::Duplicate(legalLine)), m_comment(OwnedText::Duplicate(comment))
{
}

// Reads through the interface, so an implementation other than this class can be the source too.
CProductInfo::CProductInfo(const IConstProductInfo& source)
    : CProductInfo(source.GetName(), source.GetVersion(), source.GetCopyright(), source.GetComment())
{
}

// The cast selects the constructor for the interface; without it this one would delegate to
// itself.
CProductInfo::CProductInfo(const CProductInfo& source) : CProductInfo(static_cast<const IConstProductInfo&>(source)) {}

CProductInfo::~CProductInfo()
{
    delete[] m_name;
    delete[] m_version;
    delete[] m_legalLine;
    delete[] m_comment;
}

const char* CProductInfo::GetName() const { return m_name; }
const char* CProductInfo::GetVersion() const { return m_version; }
const char* CProductInfo::GetCopyright() const { return m_legalLine; }
const char* CProductInfo::GetComment() const { return m_comment; }
Core::IEventProvider& CProductInfo::GetChangedEvent() const { return m_changedEvent; }

} // namespace Orvex::DataModel::Objects
