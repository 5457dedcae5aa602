#pragma once

#include "core/IValueChangedEventProvider.h"

namespace Orvex::Audio::Plugin {

/// What a value factory hands out for a value of type T: the value itself for plain types, a
/// new[] text for `char const*` (null for a null text), a new clone for a function reference.
template <class T>
struct TValueCopy
{
    typedef T Type;
    static void Delete(Type) {}
};

template <>
struct TValueCopy<char const*>
{
    typedef char* Type;
    static void Delete(Type text) { delete[] text; }
};

template <class F>
struct TValueCopy<F const&>
{
    typedef F* Type;
    static void Delete(Type function) { delete function; }
};

/// Read access to a value through copies: every read hands out a new copy that the caller
/// owns, so the copy may be used without a lock while the value changes on another thread.
template <class T>
class TIConstValueFactory : public virtual Core::IValueChangedEventProvider
{
public:
    typedef typename TValueCopy<T>::Type TCopy;

    /// A new copy of the value, owned by the caller (free it with TValueCopy<T>::Delete).
    virtual TCopy GetValue() const = 0;
};

} // namespace Orvex::Audio::Plugin
