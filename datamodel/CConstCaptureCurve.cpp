/*
 * Settles at construction which function the curve holds and whether it deletes it.
 */
#include "datamodel/CConstCaptureCurve.h"

#include "math/FunctionsLibrary.h"
#include "math/TFunction.h"

namespace Orvex::DataModel::Objects {

CConstCaptureCurve::CConstCaptureCurve(Math::IFunction const* initial, bool owned) : info("", "")
{
    // Clones the GetInstance object because the 1 makes function delete what it holds.
    if (initial == nullptr)
        function.Set(Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance().Clone(), 1);
    else
        function.Set(initial, owned ? 1 : 0);
}

CConstCaptureCurve::~CConstCaptureCurve() = default;

} // namespace Orvex::DataModel::Objects
