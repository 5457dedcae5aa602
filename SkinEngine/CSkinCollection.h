#pragma once

#include "SkinEngine/CSkinCollectionBase.h"
#include "SkinEngine/ICollection.h"

#include <climits>

namespace Orvex::SkinEngine {

/// The collection of a COLLECTION element: its count is set by the element's start count,
/// by its published <id>.count parameter and by a restored model state.
class CSkinCollection : public CSkinCollectionBase, public virtual DataModel::ICollection
{
public:
    /// Counts are kept within [minCount, maxCount] (a maximum below the minimum is taken as
    /// both).
    explicit CSkinCollection(char const* name, int minCount = 0, int maxCount = INT_MAX);

    int GetCount() const override { return count; }
    /// Clamps the count to the accepted range; a new count builds or destroys items.
    void SetCount(int newCount) override;
    int GetMinCount() const override { return minCount; }
    int GetMaxCount() const override { return maxCount; }

private:
    int minCount;
    int maxCount;
};

} // namespace Orvex::SkinEngine
