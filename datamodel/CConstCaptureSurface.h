#pragma once

#include "core/CEventProvider.h"
#include "core/TOwnershipWithClone.h"
#include "datamodel/CSurfaceInfo.h"
#include "datamodel/IConstSurfaceInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "math/IBinaryFunction.h"

namespace Orvex::DataModel::Objects {

/// A read-only observable surface z = f(x, y) with its description. Nobody captures it
/// unless a derived class does. Used on one thread; takes no lock.
class CConstCaptureSurface : public virtual TIConstCaptureObject<Math::IBinaryFunction const&, IConstSurfaceInfo>
{
public:
    /// Keeps the function, deleting it at the end when owned; a borrowed one must outlive the
    /// object. Null gives an owned clone of the average of x and y, whatever owned says.
    CConstCaptureSurface(Math::IBinaryFunction const* function, bool owned);
    CConstCaptureSurface(CConstCaptureSurface const&) = delete;
    CConstCaptureSurface& operator=(CConstCaptureSurface const&) = delete;
    ~CConstCaptureSurface() override;

    /// The description, for the creator to fill in; its edits notify only the description's
    /// own change event.
    CSurfaceInfo& GetSurfaceInfo() { return info; }
    IConstObjectInfo const& GetObjectInfo() const override { return info; }
    IConstSurfaceInfo const& GetInfo() const override { return info; }

    /// The current surface; valid until the next SetValue or the object's end.
    Math::IBinaryFunction const& GetValue() const override { return *function.GetPointer(); }
    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }

    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    bool IsCaptured() const override { return captured; }

protected:
    CSurfaceInfo info;
    /// Never null.
    Core::TOwnershipWithClone<Math::IBinaryFunction const> function;
    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    bool captured = false;
};

} // namespace Orvex::DataModel::Objects
