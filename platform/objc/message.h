#pragma once
// Typed message sends. The implementation is looked up along the superclass chain on every
// send and called with its real C++ signature R (*)(id, SEL, Args...), so struct arguments
// such as NSRect travel by value. Pass arguments with the types the method was written for;
// object pointers of any objc_object type and nullptr travel as id.

#include <type_traits>

#include "platform/objc/runtime.h"

namespace ObjCDetail {

template <typename T>
struct SendArg
{
    using type = T;
};
template <>
struct SendArg<std::nullptr_t>
{
    using type = id;
};
template <typename T>
struct SendArg<T*>
{
    // Pointer conversion works on incomplete types too (SEL, Ivar), unlike is_base_of.
    using type =
        std::conditional_t<std::is_convertible_v<T*, id> && !std::is_same_v<std::remove_cv_t<T>, objc_class>, id, T*>;
};
template <typename T>
using SendArgT = typename SendArg<std::decay_t<T>>::type;

template <typename R>
inline R NilResult()
{
    if constexpr (!std::is_void_v<R>)
        return R();
}

} // namespace ObjCDetail

/// Sends op to self; a nil receiver does nothing and gives a zero result.
template <typename R = void, typename... Args>
inline R objc_msgSend(id self, SEL op, Args... args)
{
    if (self == nil)
        return ObjCDetail::NilResult<R>();
    using Fn = R (*)(id, SEL, ObjCDetail::SendArgT<Args>...);
    Fn fn = reinterpret_cast<Fn>(objc_msgLookup(self, op));
    return fn(self, op, static_cast<ObjCDetail::SendArgT<Args>>(args)...);
}

/// Sends op to super->receiver, looking the method up from super->super_class.
template <typename R = void, typename... Args>
inline R objc_msgSendSuper(const objc_super* super, SEL op, Args... args)
{
    if (super == nullptr || super->receiver == nil)
        return ObjCDetail::NilResult<R>();
    using Fn = R (*)(id, SEL, ObjCDetail::SendArgT<Args>...);
    Fn fn = reinterpret_cast<Fn>(objc_msgLookupSuper(super, op));
    return fn(super->receiver, op, static_cast<ObjCDetail::SendArgT<Args>>(args)...);
}

/// Casts a function of the form R f(id self, SEL _cmd, ...) to an IMP for class_addMethod.
template <typename F>
inline IMP objc_imp(F* fn)
{
    return reinterpret_cast<IMP>(fn);
}
