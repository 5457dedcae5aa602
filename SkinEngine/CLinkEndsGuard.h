#pragma once

#include "SkinEngine/ISkinDynamicObjectsDictionary.h"
#include "core/CCharString.h"
#include "core/IDisconnect.h"
#include "core/TArgCommand.h"

#include <utility>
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

    /// Disconnects link when the object under id leaves the dictionary.
    void Watch(char const* id, Core::IDisconnect* link);
    /// Stops watching.
    void Disconnect() override;

private:
    using TRemovedCommand = Core::TArgCommand<CLinkEndsGuard, ISkinDynamicObjectsDictionary::Entry&>;

    void OnObjectRemoved(ISkinDynamicObjectsDictionary::Entry& entry);

    ISkinDynamicObjectsDictionary* dictionary;
    std::vector<std::pair<Core::CCharString, Core::IDisconnect*>> watched;
    TRemovedCommand removedCommand;
};

} // namespace Orvex::SkinEngine
