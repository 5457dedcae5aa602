/*
 * Settles at construction which constant GetValue reads and whether the adapter deletes it.
 */
#include "datamodel/CConstantToCaptureParamAdapter.h"

#include "math/CConstant.h"

namespace Orvex::DataModel::Objects {

CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(Math::IConstant const* initial, bool owned)
{
    // Neither branch leaves the holder empty, because GetValue dereferences it unchecked.
    if (initial == nullptr)
        constant.Set(new Math::CConstant(0.0f), 1);
    else
        constant.Set(initial, owned ? 1 : 0);
}

CConstantToCaptureParamAdapter::~CConstantToCaptureParamAdapter() = default;

} // namespace Orvex::DataModel::Objects
