#pragma once

namespace Orvex::Core {
class IEventProvider;
}

namespace Orvex::DataModel {

/// Read side of every description: a name, a comment and the event notified when either
/// (or anything else the description holds) changes.
class IConstObjectInfo
{
public:
    /// The name; may be null for descriptions that keep null texts.
    virtual const char* GetName() const = 0;
    /// The comment; may be null for descriptions that keep null texts.
    virtual const char* GetComment() const = 0;
    /// Notified after every change. Listeners are never owned by the description.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    virtual ~IConstObjectInfo() {}
};

} // namespace Orvex::DataModel
