#pragma once

#include "SkinEngine/IConstCollection.h"
#include "core/ICount.h"

namespace Orvex::DataModel {

/// A collection whose count can be set: a new count builds or destroys items (and the
/// objects they publish) at once.
class ICollection : public virtual IConstCollection, public virtual Containers::ICount
{
public:
    /// Key of this interface in dynamic objects, and the word that names the kind in lookup
    /// errors.
    static char const* const InterfaceID;
    static char const* const KindWord;
};

} // namespace Orvex::DataModel
