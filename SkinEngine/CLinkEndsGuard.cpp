#include "SkinEngine/CLinkEndsGuard.h"

namespace Orvex::SkinEngine {

CLinkEndsGuard::CLinkEndsGuard(ISkinDynamicObjectsDictionary& dictionary)
    : dictionary(&dictionary), removedCommand(this, &CLinkEndsGuard::OnObjectRemoved)
{
    dictionary.GetObjectRemovedEvent().Connect(&removedCommand);
}

CLinkEndsGuard::~CLinkEndsGuard() { Disconnect(); }

void CLinkEndsGuard::Watch(char const* id, Core::IDisconnect* link)
{
    if (dictionary != nullptr && link != nullptr)
        watched.emplace_back(Core::CCharString(id), link);
}

void CLinkEndsGuard::Disconnect()
{
    if (dictionary != nullptr)
        dictionary->GetObjectRemovedEvent().Disconnect(&removedCommand);
    dictionary = nullptr;
    watched.clear();
}

void CLinkEndsGuard::OnObjectRemoved(ISkinDynamicObjectsDictionary::Entry& entry)
{
    // The links go out of the list first: disconnecting one may remove more objects.
    std::vector<Core::IDisconnect*> links;
    for (auto it = watched.begin(); it != watched.end();)
    {
        if (it->first == entry.id)
        {
            links.push_back(it->second);
            it = watched.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (Core::IDisconnect* link : links)
        link->Disconnect();
}

} // namespace Orvex::SkinEngine
