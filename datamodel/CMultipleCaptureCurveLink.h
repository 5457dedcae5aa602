#pragma once

#include "datamodel/IConstCurveInfo.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TMultipleCaptureObjectLink.h"
#include "math/IFunction.h"
#include "math/TNFunctionsAggregate.h"

namespace Orvex::DataModel::Objects {

/// The curve multiple link: combines its sources' curves point by point with an operation
/// (the sum by default) and writes the result to every target but the source that changed.
/// Targets keep their own copies of what they are given.
class CMultipleCaptureCurveLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>,
                                        TICaptureObject<Math::IFunction const&, IConstCurveInfo>>
{
public:
    using TSource = TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>;
    using TOperation = Math::TNFunctionsAggregate<Math::IFunction>;

    /// The sum, with no operands.
    CMultipleCaptureCurveLink();
    /// Deletes the operation, then disables and disconnects.
    ~CMultipleCaptureCurveLink() override;

    /// Combines with a clone of the prototype (the sum, difference, product or division
    /// operation, its operands dropped); updates the targets at once when enabled and not
    /// source changes only.
    void SetOperation(TOperation const& prototype);

protected:
    void Update(TSource* changed) override;

private:
    /// Owns its operands, which exist only during an update.
    TOperation* operation;
};

} // namespace Orvex::DataModel::Objects
