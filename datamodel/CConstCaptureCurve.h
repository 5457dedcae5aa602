#pragma once

#include "core/CEventProvider.h"
#include "core/TOwnershipWithClone.h"
#include "datamodel/CCurveInfo.h"
#include "datamodel/IConstCurveInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "math/IFunction.h"

namespace Orvex::DataModel::Objects {

/// A read-only observable curve: a function of one variable with its description. Nobody
/// captures it unless a derived class does. Used on one thread; takes no lock.
class CConstCaptureCurve : public virtual TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>
{
public:
    /// Keeps the function, deleting it at the end when owned; a borrowed one must outlive the
    /// object. Null gives an owned clone of the identity, whatever owned says.
    CConstCaptureCurve(Math::IFunction const* function, bool owned);
    CConstCaptureCurve(CConstCaptureCurve const&) = delete;
    CConstCaptureCurve& operator=(CConstCaptureCurve const&) = delete;
    ~CConstCaptureCurve() override;

    /// The description, for the creator to fill in (name, comment, axes, default curve);
    /// its edits notify only the description's own change event.
    CCurveInfo& GetCurveInfo() { return info; }
    IConstObjectInfo const& GetObjectInfo() const override { return info; }
    IConstCurveInfo const& GetInfo() const override { return info; }

    /// The current function; valid until the next SetValue or the object's end.
    Math::IFunction const& GetValue() const override { return *function.GetPointer(); }
    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }

    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    bool IsCaptured() const override { return captured; }

protected:
    CCurveInfo info;
    /// Never null.
    Core::TOwnershipWithClone<Math::IFunction const> function;
    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    bool captured = false;
};

} // namespace Orvex::DataModel::Objects
