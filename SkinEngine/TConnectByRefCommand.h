#pragma once

#include "SkinEngine/TBaseConnectCommand.h"

namespace Orvex::SkinEngine {

/// A deferred reference whose target member takes the object found by reference: the
/// recorded source of a history object, the target of an animator, the text of an action.
///
/// Execute as for TConnectCommand.
template <class Target, class Object, class Argument = Object>
class TConnectByRefCommand : public TBaseConnectCommand<Target, Object, void (Target::*)(Argument&)>
{
    using TBase = TBaseConnectCommand<Target, Object, void (Target::*)(Argument&)>;

public:
    using TMember = void (Target::*)(Argument&);

    TConnectByRefCommand(ISkinDynamicObjectsDictionary const& dictionary, Target* target, TMember member,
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
        (receiver->*member)(*object);
        return true;
    }
};

} // namespace Orvex::SkinEngine
