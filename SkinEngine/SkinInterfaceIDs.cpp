#include "SkinEngine/ICollection.h"
#include "SkinEngine/IConstCollection.h"

namespace Orvex::DataModel {

// The letter case is part of each identifier.
char const* const IConstCollection::InterfaceID = "{678763D0-382C-4946-A1B9-5F13ACD72127}";
char const* const IConstCollection::KindWord = "read only collection";
char const* const ICollection::InterfaceID = "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}";
char const* const ICollection::KindWord = "collection";

} // namespace Orvex::DataModel
