#pragma once

#include "SkinEngine/ISkinDynamicObjectsDictionary.h"
#include "SkinEngine/LookupObject.h"
#include "core/TIReturnCommand.h"

#include <cstring>

namespace Orvex::SkinEngine {

/// What the connect commands share: a reference by id from a target object to an object of
/// the interface Object, resolved once in the link phase through the dictionary in which the
/// command was made. Member is the pointer to the target's member that receives the object.
///
/// The dictionary and the target are borrowed; the command owns its copy of the id. Used on
/// the thread that loads the skin.
template <class Target, class Object, class Member>
class TBaseConnectCommand : public virtual Core::TIReturnCommand<bool>
{
public:
    /// Copies the id (null reads as the empty id).
    TBaseConnectCommand(ISkinDynamicObjectsDictionary const& dictionary, Target* target, Member member, char const* id)
        : dictionary(dictionary), target(target), member(member), id(CopyText(id))
    {
    }
    TBaseConnectCommand(TBaseConnectCommand const&) = delete;
    TBaseConnectCommand& operator=(TBaseConnectCommand const&) = delete;
    /// Frees the id; never touches the target or the object.
    ~TBaseConnectCommand() override { delete[] id; }

    char const* GetId() const { return id; }

protected:
    /// The object under the id, or null after the lookup has reported why to the
    /// dictionary's log.
    Object* Resolve() const { return LookupObject<Object>(dictionary, id, true); }

    ISkinDynamicObjectsDictionary const& dictionary;
    Target* target;
    Member member;
    char* id;

private:
    static char* CopyText(char const* text)
    {
        if (text == nullptr)
            text = "";
        const std::size_t length = std::strlen(text);
        char* copy = new char[length + 1];
        std::memcpy(copy, text, length + 1);
        return copy;
    }
};

} // namespace Orvex::SkinEngine
