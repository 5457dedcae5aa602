#pragma once

#include "SkinEngine/COpenUrlFunctionWrapperCommand.h"
#include "SkinEngine/ISkinCollectionItemFactory.h"
#include "SkinEngine/CLinkEndsGuard.h"
#include "SkinEngine/CSkinParser.h"
#include "serialization/CMemDataObject.h"

#include <memory>
#include <vector>

namespace Orvex::SkinEngine {

class CSkinModelCollectionItem;
class IParsedTemplate;
class ISkinModel;

/// Builds the model items of a collection by replaying the recorded content of its
/// element once per item, with the item's attributes as "$" parameters, through a model
/// factory of its own whose outer model is the collection's model. Items' messages are not
/// kept.
class CSkinModelCollectionItemFactory : public virtual ISkinCollectionItemFactory
{
public:
    /// Takes ownership of content; keeps a snapshot of the parser's public state (root
    /// folder and current file) so that items resolve paths as the element's file did.
    /// Items' "OpenUrl" actions open with urlOpener (null: nothing).
    CSkinModelCollectionItemFactory(ISkinModel& outer, IParsedTemplate* content, CSkinParser::CPublicState& parserState,
                                    COpenUrlFunctionWrapperCommand::TOpener urlOpener = nullptr);
    /// Stops watching link ends, destroys the items, then the content.
    ~CSkinModelCollectionItemFactory() override;

    int GetCount() const override { return static_cast<int>(slots.size()); }
    void AddSlots(int n) override;
    void CreateItem(int index, Containers::CNamedAttributes& attributes) override;
    void DestroyItem(int index) override;
    ISkinCollectionItem* GetItem(int index) override;
    void RemoveSlots(int n) override;

private:
    // One guard for the links of every item (declared first, so it goes last): a removal
    // then reaches one guard per collection, not one per item.
    CLinkEndsGuard linkGuard;
    std::vector<std::unique_ptr<CSkinModelCollectionItem>> slots;
    ISkinModel& outer;
    std::unique_ptr<IParsedTemplate> content;
    Serialization::CMemDataObject parserState;
    COpenUrlFunctionWrapperCommand::TOpener urlOpener;
};

} // namespace Orvex::SkinEngine
