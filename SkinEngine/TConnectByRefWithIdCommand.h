#pragma once

#include "SkinEngine/TBaseConnectCommand.h"

namespace Orvex::SkinEngine {

/// A deferred reference whose target member takes the id and the object found, so that one
/// target binds several named references: the free names of a formula, the source
/// collections of a FOREACH.
///
/// Execute as for TConnectCommand, passing the id text first (as Name, a type that a C
/// string converts to).
template <class Target, class Object, class Argument = Object, class Name = char const*>
class TConnectByRefWithIdCommand : public TBaseConnectCommand<Target, Object, void (Target::*)(Name, Argument&)>
{
    using TBase = TBaseConnectCommand<Target, Object, void (Target::*)(Name, Argument&)>;

public:
    using TMember = void (Target::*)(Name, Argument&);

    TConnectByRefWithIdCommand(ISkinDynamicObjectsDictionary const& dictionary, Target* target, TMember member,
                               char const* id)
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
        (receiver->*member)(this->id, *object);
        return true;
    }
};

} // namespace Orvex::SkinEngine
