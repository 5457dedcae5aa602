/*
 * Keeps a collection's count equal to the smallest count among its sources. A shrinking source is
 * handled in two steps: the changing event disconnects the items about to lose their source items,
 * then the changed event recomputes the count and calls Update. The same two listeners serve every
 * source, so a handler does not know which one fired and the count is taken from them all.
 */
#include "SkinEngine/CForEachSkinCollection.h"

#include "core/CNamedAttributes.h"
#include "core/IntToString.h"

namespace Orvex::SkinEngine {

CForEachSkinCollection::CForEachSkinCollection(char const* name)
    : CSkinCollectionBase(name), changingListener(this, &CForEachSkinCollection::OnSourceCountChanging),
      changedListener(this, &CForEachSkinCollection::OnSourceCountChanged)
{
}

// The items let go of the sources' items first, then the sources are dropped.
CForEachSkinCollection::~CForEachSkinCollection() { Disconnect(); }

void CForEachSkinCollection::AddSource(char const* sourceName, DataModel::IConstCollection& source)
{
    sources.push_back(CSource{Core::CCharString(sourceName), &source});
    source.GetCountChangedEvent().ConnectRef(changedListener);
    source.GetCountChangingEvent().ConnectRef(changingListener);
    // Recounts at once, as the new source may lower the minimum: a count of 5 becomes 3 when a
    // source of 3 joins.
    OnSourceCountChanged();
}

void CForEachSkinCollection::Disconnect()
{
    CSkinCollectionBase::Disconnect();
    DropSources();
}

void CForEachSkinCollection::DropSources()
{
    // Each source is called here, so it must still exist when the collection disconnects.
    for (CSource& source : sources)
    {
        source.collection->GetCountChangedEvent().Disconnect(&changedListener);
        source.collection->GetCountChangingEvent().Disconnect(&changingListener);
    }
    sources.clear();
}

int CForEachSkinCollection::ComputeCount() const
{
    bool any = false;
    int smallest = 0;
    for (const CSource& source : sources)
    {
        const int sourceCount = source.collection->GetCount();
        // The first source seeds the minimum, otherwise the initial 0 would win. Counts 5, 3 and 4
        // give 3; no source, or an empty one, gives 0.
        if (!any || sourceCount < smallest)
            smallest = sourceCount;
        any = true;
    }
    return any && smallest >= 1 ? smallest : 0;
}

// newCount is the coming count of one source. With count 5, a newCount of 2 calls
// DisconnectItems(2, 5), while 6 does nothing. count itself changes only in OnSourceCountChanged.
void CForEachSkinCollection::OnSourceCountChanging(int newCount)
{
    if (factory && newCount < count)
        DisconnectItems(newCount < 0 ? 0 : newCount, count);
}

void CForEachSkinCollection::OnSourceCountChanged()
{
    const int newCount = ComputeCount();
    // With sources of 3 and 7, growing the 7 to 9 leaves the minimum at 3, so no Update is needed.
    if (newCount == count)
        return;
    count = newCount;
    Update();
}

void CForEachSkinCollection::AddItemAttributes(Containers::CNamedAttributes& attributes, int index)
{
    Core::CCharString number;
    CoreUtilities::IntToString(index, number, true);
    for (const CSource& source : sources)
    {
        Core::CCharString attribute(source.name);
        attribute.Append("_");
        attribute.Append(itemIdName);
        Core::CCharString value(source.name);
        value.Append("[");
        value.Append(number);
        value.Append("]");
        attributes.SetValue(attribute.GetString(), value.GetString());
    }
}

} // namespace Orvex::SkinEngine
