#include "core/CMemMessageLog.h"

#include <algorithm>

namespace Orvex {
namespace CoreUtilities {

CMemMessageLog::CMemMessageLog() : m_threshold(4294967295u) {}

CMemMessageLog::~CMemMessageLog() = default;

void CMemMessageLog::AddMessage(int type, const char* text, unsigned level)
{
    if (level <= m_threshold)
        m_messages.push_back(CMessage{type, Core::CCharString(text), level});
}

void CMemMessageLog::Clear() { m_messages.clear(); }

void CMemMessageLog::RemoveMessagesOfType(int type)
{
    m_messages.erase(
        std::remove_if(m_messages.begin(), m_messages.end(), [type](const CMessage& m) { return m.type == type; }),
        m_messages.end());
}

int CMemMessageLog::GetCount() const
{
    // Only messages that pass the threshold are stored: a count, not a walk, so that reading
    // a long log message by message stays linear.
    return static_cast<int>(m_messages.size());
}

int CMemMessageLog::GetMessageCount(int type) const
{
    return static_cast<int>(
        std::count_if(m_messages.begin(), m_messages.end(), [type](const CMessage& m) { return m.type == type; }));
}

} // namespace CoreUtilities
} // namespace Orvex
