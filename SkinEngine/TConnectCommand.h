#pragma once

#include "SkinEngine/TBaseConnectCommand.h"

namespace Orvex::SkinEngine {

/// A deferred reference whose target member takes a pointer to the object found: the
/// sources and targets of links, the ends of connections, the inputs of value parameters.
///
/// Execute looks the id up as Object; when found it calls the member with the object and
/// returns true, otherwise it returns false (the lookup has logged the unknown id or the
/// wrong kind) and the target keeps what it had.
template <class Target, class Object, class Argument = Object>
class TConnectCommand : public TBaseConnectCommand<Target, Object, void (Target::*)(Argument*)>
{
    using TBase = TBaseConnectCommand<Target, Object, void (Target::*)(Argument*)>;

public:
    using TMember = void (Target::*)(Argument*);

    TConnectCommand(ISkinDynamicObjectsDictionary const& dictionary, Target* target, TMember member, char const* id)
        : TBase(dictionary, target, member, id)
    {
    }

    bool Execute() override
    {
        Object* object = this->Resolve();
        if (object == nullptr)
            return false;
        Target* receiver = this->target;
        const TMember member = this->member;
        (receiver->*member)(object);
        return true;
    }
};

} // namespace Orvex::SkinEngine
