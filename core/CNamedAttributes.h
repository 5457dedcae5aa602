#pragma once

#include "core/CCharEquals.h"
#include "core/CCharString.h"
#include "core/CCharStringHash.h"
#include "core/INamedAttributes.h"
#include "core/TMapKeyConverter.h"
#include "core/TStdConstValueIterator.h"

#include <unordered_map>

namespace Orvex {
namespace Containers {

/// A dictionary from names to text values (case-sensitive names): the attributes of an XML
/// element, the defines and variables of a skin. Iteration order is unspecified but the same
/// for names and values while the set does not change structurally. No lock: built and read
/// on one thread.
class CNamedAttributes : public virtual INamedAttributes
{
public:
    CNamedAttributes();
    /// An empty set, then CopyEntries from other.
    CNamedAttributes(const CNamedAttributes& other);
    CNamedAttributes& operator=(const CNamedAttributes&) = delete;
    ~CNamedAttributes() override;

    /// The pointer stays valid until the entry's value changes or the entry goes.
    const char* GetValue(const char* name) const override;
    IConstValueIterator<const char*>* CreateNamesIterator() const override;
    IConstValueIterator<const char*>* CreateValuesIterator() const override;
    void SetValue(const char* name, const char* value) override;
    void RemoveValue(const char* name) override;
    void Clear() override;

    /// Merges source in: its names take its values, other entries of this set stay.
    void CopyEntries(const IConstNamedAttributes& source);

    // Keys point into name copies (array new) that the set frees when the entry goes.
    typedef std::unordered_map<const char*, Core::CCharString, Core::CCharStringHash, CoreUtilities::CCharEquals> CMap;

    /// Presents an entry as its name.
    typedef TMapKeyConverter<CMap::value_type, const char*> CFirstAdapt;
    /// Presents an entry as its value text.
    struct CSecondAdapt
    {
        static const char* Convert(const CMap::value_type& entry) { return entry.second.GetString(); }
    };

private:
    CMap m_entries;
};

} // namespace Containers
} // namespace Orvex
