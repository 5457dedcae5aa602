#include "SkinEngine/CSkinCollection.h"

#include <algorithm>

namespace Orvex::SkinEngine {

CSkinCollection::CSkinCollection(char const* name, int minCount, int maxCount)
    : CSkinCollectionBase(name), minCount(std::max(0, std::min(minCount, maxCount))), maxCount(std::max(0, maxCount))
{
}

void CSkinCollection::SetCount(int newCount)
{
    // A count from a skin, a widget or a saved state is bounded: items cost memory.
    newCount = std::min(std::max(newCount, minCount), maxCount);
    if (newCount == count)
        return;
    count = newCount;
    Update();
}

} // namespace Orvex::SkinEngine
