#pragma once

#include "SkinEngine/ISkinDynamicObjectsDictionary.h"
#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"
#include "core/IDisconnect.h"
#include "core/TArgCommand.h"

#include <unordered_map>
#include <vector>

namespace Orvex::SkinEngine {

/// Disconnects the links of a model whose ends leave the dictionary they were looked up in,
/// such as the objects of a collection item that goes when its collection shrinks: the
/// link lets go of both ends before the object is destroyed.
///
/// The dictionary and the links are borrowed; the owner disconnects the guard before
/// either goes (a skin model does, as one of its connectors). Used on one thread.
class CLinkEndsGuard : public virtual Core::IDisconnect
{
public:
    explicit CLinkEndsGuard(ISkinDynamicObjectsDictionary& dictionary);
    CLinkEndsGuard(CLinkEndsGuard const&) = delete;
    CLinkEndsGuard& operator=(CLinkEndsGuard const&) = delete;
    ~CLinkEndsGuard() override;

    /// Disconnects link when the object under id leaves the dictionary. owner (may be null)
    /// groups the watches that Release ends, such as those of one collection item.
    void Watch(char const* id, Core::IDisconnect* link, void const* owner = nullptr);
    /// Stops watching the links of owner (before they go); a cost in the number of its
    /// watches, whatever the others.
    void Release(void const* owner);
    /// Stops watching.
    void Disconnect() override;

private:
    using TRemovedCommand = Core::TArgCommand<CLinkEndsGuard, ISkinDynamicObjectsDictionary::Entry&>;
    using TLinksByOwner = std::unordered_multimap<void const*, Core::IDisconnect*>;

    void OnObjectRemoved(ISkinDynamicObjectsDictionary::Entry& entry);

    ISkinDynamicObjectsDictionary* dictionary;
    // By id, so that a removal finds its links at once, and by owner, so that a release does.
    std::unordered_map<Core::CCharString, TLinksByOwner, Core::CCharStringHash, Core::CCharStringEquals> watched;
    std::unordered_map<void const*, std::vector<Core::CCharString>> idsByOwner;
    TRemovedCommand removedCommand;
};

} // namespace Orvex::SkinEngine
