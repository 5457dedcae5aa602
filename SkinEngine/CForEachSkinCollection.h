#pragma once

#include "SkinEngine/CSkinCollectionBase.h"
#include "core/TArgCommand.h"
#include "core/TCommand.h"

#include <vector>

namespace Orvex::SkinEngine {

/// The collection of a FOREACH element: it follows other collections, its count being the
/// smallest of theirs, and its item i carries, for every source s, the attribute
/// s + "_" + item id name = s + "[" + i + "]". When a source is about to shrink below this
/// count, the items that would lose their source items are disconnected first.
class CForEachSkinCollection : public CSkinCollectionBase
{
public:
    explicit CForEachSkinCollection(char const* name);
    /// Stops following the sources.
    ~CForEachSkinCollection() override;

    /// Follows source under name (the id it was found under).
    void AddSource(char const* sourceName, DataModel::IConstCollection& source);
    /// Disconnects the items, then stops following every source.
    void Disconnect() override;

protected:
    void AddItemAttributes(Containers::CNamedAttributes& attributes, int index) override;

private:
    struct CSource
    {
        Core::CCharString name;
        DataModel::IConstCollection* collection;
    };

    int ComputeCount() const;
    void OnSourceCountChanging(int newCount);
    void OnSourceCountChanged();
    void DropSources();

    std::vector<CSource> sources;
    Core::TArgCommand<CForEachSkinCollection, int> changingListener;
    Core::TCommand<CForEachSkinCollection> changedListener;
};

} // namespace Orvex::SkinEngine
