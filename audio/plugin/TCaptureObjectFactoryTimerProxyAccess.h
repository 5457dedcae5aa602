#pragma once

#include "audio/plugin/TIConstCaptureObjectFactory.h"
#include "audio/plugin/TMTCaptureObjectFactory.h"
#include "datamodel/TConstCaptureObjectTimerProxy.h"

#include <cassert>

namespace Orvex::DataModel {

/// Lets the data model's timer proxies mirror an output factory: the copy is the factory's
/// GetValue, taken under the outputs lock; the description is the factory's (always set in a
/// factory collection).
template <class T, class Info>
struct TTimerProxySourceAccess<Audio::Plugin::TIConstCaptureObjectFactory<T, Info>>
{
    typedef Audio::Plugin::TIConstCaptureObjectFactory<T, Info> CSource;
    static auto CreateValue(CSource& source) { return source.GetValue(); }
    static Info const& GetInfo(CSource const& source)
    {
        assert(source.GetInfo() != nullptr && "a mirrored factory has a description");
        return *source.GetInfo();
    }
};

template <class T, class Info>
struct TTimerProxySourceAccess<Audio::Plugin::TMTCaptureObjectFactory<T, Info>>
    : TTimerProxySourceAccess<Audio::Plugin::TIConstCaptureObjectFactory<T, Info>>
{
};

} // namespace Orvex::DataModel
