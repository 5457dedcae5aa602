#pragma once

#include "datamodel/IConstObjectInfo.h"
#include "datamodel/TIConstCaptureValue.h"

namespace Orvex::Math {
class IFunction;
class IBinaryFunction;
} // namespace Orvex::Math

namespace Orvex::DataModel::Objects {
class IConstParamInfo;
class IConstCurveInfo;
class IConstSurfaceInfo;
class IConstStringInfo;
} // namespace Orvex::DataModel::Objects

namespace Orvex::DataModel {

/// A capture object: an observable value with edit gestures and a description of what the
/// value means (Info: IConstParamInfo, IConstStringInfo, IConstCurveInfo or IConstSurfaceInfo).
///
/// A change of the description is not a change of the value. Text values stay valid until
/// the next change; function values are owned by the object and may keep their identity
/// while their behaviour changes, so listeners re-evaluate on every notification.
template <class T, class Info>
class TIConstCaptureObject : public virtual TIConstCaptureValue<T>
{
public:
    /// Key of this interface in dynamic objects, and the word that names the kind in lookup
    /// errors; given for the four value kinds below.
    static char const* const InterfaceID;
    static char const* const KindWord;

    /// The description, owned by the object (or by the object it stands for); the same
    /// object as GetInfo.
    virtual IConstObjectInfo const& GetObjectInfo() const = 0;
    /// The description, typed.
    virtual Info const& GetInfo() const = 0;
};

template <>
char const* const TIConstCaptureObject<float, Objects::IConstParamInfo>::InterfaceID;
template <>
char const* const TIConstCaptureObject<float, Objects::IConstParamInfo>::KindWord;
template <>
char const* const TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>::InterfaceID;
template <>
char const* const TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>::KindWord;
template <>
char const* const TIConstCaptureObject<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>::InterfaceID;
template <>
char const* const TIConstCaptureObject<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>::KindWord;
template <>
char const* const TIConstCaptureObject<char const*, Objects::IConstStringInfo>::InterfaceID;
template <>
char const* const TIConstCaptureObject<char const*, Objects::IConstStringInfo>::KindWord;

} // namespace Orvex::DataModel
