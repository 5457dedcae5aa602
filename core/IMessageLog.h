#pragma once

namespace Orvex {
namespace Core {

/// Where readers of skins and models report what they find, one line of text per message.
class IMessageLog
{
public:
    /// Message types.
    enum
    {
        kError = 0,
        kWarning = 1,
        kInformation = 2
    };

    /// Reports a message of the given type; level is the reporter's level of detail (the
    /// readers of this system pass 0).
    virtual void AddMessage(int type, const char* text, unsigned level) = 0;
    virtual ~IMessageLog() = default;
    virtual void Clear() = 0;
    /// Removes every message of that type; the others keep their order.
    virtual void RemoveMessagesOfType(int type) = 0;
    /// The number of stored messages.
    virtual int GetCount() const = 0;
    /// The number of stored messages of that type.
    virtual int GetMessageCount(int type) const = 0;
};

} // namespace Core
} // namespace Orvex
