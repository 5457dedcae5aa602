#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace Orvex::DataModel {

/// A member function R (A...) of Target, or of any base of Target (virtual bases included,
/// which a plain pointer to a member of Target cannot name), called on a Target. A virtual
/// member reaches the target's own implementation. Holds no allocation; copyable; may be
/// empty (default or null).
template <class Target, class R, class... A>
class TTargetMember
{
public:
    TTargetMember() = default;
    TTargetMember(std::nullptr_t) {}

    template <class Owner>
    TTargetMember(R (Owner::*member)(A...))
    {
        Store<Owner>(member, &CallOn<Owner, R (Owner::*)(A...)>);
    }
    template <class Owner>
    TTargetMember(R (Owner::*member)(A...) const)
    {
        Store<Owner>(member, &CallOn<Owner, R (Owner::*)(A...) const>);
    }

    explicit operator bool() const { return call != nullptr; }

    /// The member must be set and the target non-null.
    R operator()(Target* target, A... arguments) const { return call(target, storage, static_cast<A>(arguments)...); }

private:
    using TCall = R (*)(Target*, unsigned char const*, A...);
    // Every pointer to a member function is two words on the supported ABI.
    static constexpr std::size_t StorageSize = 2 * sizeof(void*);

    template <class Owner, class Member>
    void Store(Member member, TCall caller)
    {
        static_assert(std::is_base_of_v<Owner, Target> || std::is_same_v<Owner, Target>,
                      "the member must belong to the target's class or to one of its bases");
        static_assert(sizeof(Member) <= StorageSize, "pointer to member larger than expected");
        if (member == nullptr)
            return;
        std::memcpy(storage, &member, sizeof(Member));
        call = caller;
    }

    template <class Owner, class Member>
    static R CallOn(Target* target, unsigned char const* stored, A... arguments)
    {
        Member member;
        std::memcpy(&member, stored, sizeof(Member));
        Owner* owner = target;
        return (owner->*member)(static_cast<A>(arguments)...);
    }

    TCall call = nullptr;
    alignas(void*) unsigned char storage[StorageSize] = {};
};

} // namespace Orvex::DataModel
