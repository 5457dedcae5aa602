#pragma once

#include "core/CCharString.h"
#include "core/IMessageLog.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace CoreUtilities {

/// A message log kept in memory, in the order the messages were added. A message is stored
/// when its level is at most the threshold (compared unsigned); the threshold admits every
/// level. Used by one thread at a time: the one that parses, then shows the result.
class CMemMessageLog : public Core::IMessageLog
{
public:
    /// One stored message.
    struct CMessage
    {
        int type;
        Core::CCharString text;
        std::uint32_t level;
    };

    CMemMessageLog();

    /// Stores a copy of text (null stores "") when level passes the threshold.
    void AddMessage(int type, const char* text, unsigned level) override;
    ~CMemMessageLog() override;
    void Clear() override;
    void RemoveMessagesOfType(int type) override;
    int GetCount() const override;
    int GetMessageCount(int type) const override;

    /// The stored messages in the order they were added: index 0 to GetCount() - 1.
    const CMessage& GetMessage(int index) const { return m_messages[static_cast<std::size_t>(index)]; }

private:
    std::uint32_t m_threshold;
    std::vector<CMessage> m_messages;
};

} // namespace CoreUtilities
} // namespace Orvex
