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

    /// The counts the collection accepts, from GetMinCount to GetMaxCount (0 <= min <= max).
    /// A restored state applies only counts in this range.
    virtual int GetMinCount() const = 0;
    virtual int GetMaxCount() const = 0;
};

} // namespace Orvex::DataModel
