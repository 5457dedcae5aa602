/*
 * Settles at construction which surface is held and whether it is deleted with the object.
 */
#include "datamodel/CConstCaptureSurface.h"

#include "math/FunctionsLibrary.h"
#include "math/TBinaryFunction.h"

namespace Orvex::DataModel::Objects {

CConstCaptureSurface::CConstCaptureSurface(Math::IBinaryFunction const* initial, bool owned) : info("", "")
{
    // Both branches fill the holder, since GetValue dereferences it unchecked.
    if (initial == nullptr)
        function.Set(Math::TBinaryFunction<&Math::FunctionsLibrary::Average>::GetInstance().Clone(), 1);
    else
        function.Set(initial, owned ? 1 : 0);
}

CConstCaptureSurface::~CConstCaptureSurface() = default;

} // namespace Orvex::DataModel::Objects
