#include "math/IBinaryFunction.h"
#include "math/IConstant.h"
#include "math/IFunction.h"

namespace Orvex {
namespace Math {

// The letter case is part of each identifier.
const char* const IConstant::InterfaceID = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";
const char* const IFunction::InterfaceID = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
const char* const IBinaryFunction::InterfaceID = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";

} // namespace Math
} // namespace Orvex
