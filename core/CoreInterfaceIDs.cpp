#include "core/IRefreshTime.h"
#include "core/IValueChangedEventProvider.h"

namespace Orvex::Core {

// The letter case is part of each identifier.
char const* const IRefreshTime::InterfaceID = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";
char const* const IValueChangedEventProvider::InterfaceID = "{DC3A7CEB-F679-4717-9E05-43AA308C0208}";

} // namespace Orvex::Core
