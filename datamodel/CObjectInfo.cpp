/*
 * Keeps a name and a comment in its own buffers and tells listeners about changes. The setters and
 * CopyFrom store the new texts first and notify last, so a listener that calls the getters reads
 * the final state. Assign is the silent step that CopyFrom, and through it the assignment
 * operator, builds on.
 */
#include "datamodel/CObjectInfo.h"

namespace Orvex::DataModel {

CObjectInfo::CObjectInfo(const char* name, const char* comment)
    : m_name(name ? name : ""), m_comment(comment ? comment : "")
{
}

CObjectInfo::CObjectInfo(const CObjectInfo& source)
    : IConstObjectInfo(), IObjectInfo(), m_name(source.m_name), m_comment(source.m_comment)
{
}

CObjectInfo::~CObjectInfo() = default;

// The pointer leads into our own buffer, so don't keep it across a change of the name.
const char* CObjectInfo::GetName() const { return m_name.GetString(); }

const char* CObjectInfo::GetComment() const { return m_comment.GetString(); }

Core::IEventProvider& CObjectInfo::GetChangedEvent() const { return m_changedEvent; }

void CObjectInfo::SetName(const char* name)
{
    // Copy first: the text may point into our own buffer.
    Core::CCharString text(name ? name : "");
    m_name = text;
    NotifyChanged();
}

void CObjectInfo::SetComment(const char* comment)
{
    Core::CCharString text(comment ? comment : "");
    m_comment = text;
    NotifyChanged();
}

void CObjectInfo::Assign(const IConstObjectInfo& source)
{
    // Read both texts before replacing either: the source may be this object.
    Core::CCharString name(source.GetName() ? source.GetName() : "");
    Core::CCharString comment(source.GetComment() ? source.GetComment() : "");
    m_name = name;
    m_comment = comment;
}

void CObjectInfo::CopyFrom(const IConstObjectInfo& source)
{
    Assign(source);
    NotifyChanged();
}

CObjectInfo& CObjectInfo::operator=(const CObjectInfo& source)
{
    // CopyFrom is virtual, so a derived class's override also runs for this assignment.
    CopyFrom(static_cast<const IConstObjectInfo&>(source));
    return *this;
}

void CObjectInfo::NotifyChanged() const { m_changedEvent.Notify(); }

} // namespace Orvex::DataModel
