/*
 * Holds two tables, links by watched id and ids by owner, and listens to the dictionary's removal
 * event. A removal disconnects the links watched under that id, whereas Release only forgets an
 * owner's links without disconnecting them.
 */
#include "SkinEngine/CLinkEndsGuard.h"

namespace Orvex::SkinEngine {

CLinkEndsGuard::CLinkEndsGuard(ISkinDynamicObjectsDictionary& dictionary)
    : dictionary(&dictionary), removedCommand(this, &CLinkEndsGuard::OnObjectRemoved)
{
    dictionary.GetObjectRemovedEvent().Connect(&removedCommand);
}

CLinkEndsGuard::~CLinkEndsGuard() { Disconnect(); }

void CLinkEndsGuard::Watch(char const* id, Core::IDisconnect* link, void const* owner)
{
    if (dictionary == nullptr || link == nullptr)
        return;
    const Core::CCharString key(id);
    watched[key].emplace(owner, link);
    // Added once per Watch, so an owner watching one id twice lists it twice.
    idsByOwner[owner].push_back(key);
}

void CLinkEndsGuard::Release(void const* owner)
{
    const auto ids = idsByOwner.find(owner);
    if (ids == idsByOwner.end())
        return;
    for (const Core::CCharString& id : ids->second)
    {
        const auto links = watched.find(id);
        // The id may be gone already: OnObjectRemoved erases it from watched but not from
        // idsByOwner, and a repeated id was handled by an earlier pass.
        if (links == watched.end())
            continue;
        links->second.erase(owner);
        if (links->second.empty())
            watched.erase(links);
    }
    idsByOwner.erase(ids);
}

void CLinkEndsGuard::Disconnect()
{
    if (dictionary != nullptr)
        dictionary->GetObjectRemovedEvent().Disconnect(&removedCommand);
    // Null marks the guard as disconnected: a second call skips the dictionary, and Watch ignores
    // new links.
    dictionary = nullptr;
    watched.clear();
    idsByOwner.clear();
}

void CLinkEndsGuard::OnObjectRemoved(ISkinDynamicObjectsDictionary::Entry& entry)
{
    // The links go out of the table first: disconnecting one may remove more objects.
    const auto found = watched.find(Core::CCharString(entry.id));
    if (found == watched.end())
        return;
    std::vector<Core::IDisconnect*> links;
    for (const auto& watch : found->second)
        links.push_back(watch.second);
    watched.erase(found);
    for (Core::IDisconnect* link : links)
        link->Disconnect();
}

} // namespace Orvex::SkinEngine
