#pragma once

#include "datamodel/TICaptureValue.h"
#include "datamodel/TIConstCaptureObject.h"

namespace Orvex::DataModel {

/// The writable capture object. Each implementation says how it clamps and when it notifies;
/// the gesture begins only when none is open and ends only when one is open.
template <class T, class Info>
class TICaptureObject : public virtual TIConstCaptureObject<T, Info>, public virtual TICaptureValue<T>
{
public:
    /// Key of this interface in dynamic objects, and the word that names the kind in lookup
    /// errors; given for the four value kinds below.
    static char const* const InterfaceID;
    static char const* const KindWord;
};

template <>
char const* const TICaptureObject<float, Objects::IConstParamInfo>::InterfaceID;
template <>
char const* const TICaptureObject<float, Objects::IConstParamInfo>::KindWord;
template <>
char const* const TICaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>::InterfaceID;
template <>
char const* const TICaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>::KindWord;
template <>
char const* const TICaptureObject<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>::InterfaceID;
template <>
char const* const TICaptureObject<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>::KindWord;
template <>
char const* const TICaptureObject<char const*, Objects::IConstStringInfo>::InterfaceID;
template <>
char const* const TICaptureObject<char const*, Objects::IConstStringInfo>::KindWord;

} // namespace Orvex::DataModel
