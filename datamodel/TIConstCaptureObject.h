#pragma once

#include "datamodel/IConstObjectInfo.h"
#include "datamodel/TIConstCaptureValue.h"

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
    /// The description, owned by the object (or by the object it stands for); the same
    /// object as GetInfo.
    virtual IConstObjectInfo const& GetObjectInfo() const = 0;
    /// The description, typed.
    virtual Info const& GetInfo() const = 0;
};

} // namespace Orvex::DataModel
