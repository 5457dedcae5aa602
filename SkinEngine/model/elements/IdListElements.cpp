/*
 * Handles elements that carry lists of ids. The pre-parse step requests the listed objects; the
 * build steps pass the list text to the factory as persistent or exposed ids, and an absent or
 * empty list counts as success.
 */
#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/model/elements/ElementSupport.h"

namespace Orvex::SkinEngine::ModelElements {

bool PreParseIdLists(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    factory.RequestIdList(attributes.GetValue(Attribute::kObjectIds));
    factory.RequestIdList(attributes.GetValue(Attribute::kParamIds));
    return true;
}

bool BuildPersistentIds(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    char const* ids = attributes.GetValue(Attribute::kParamIds);
    // The object ids are used only when the parameter ids are absent; a parameter list that is
    // present but empty is not replaced, and nothing is added.
    if (ids == nullptr)
        ids = attributes.GetValue(Attribute::kObjectIds);
    if (!IsEmpty(ids))
        factory.AddPersistentId(ids);
    return true;
}

bool BuildExposedIds(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    char const* ids = attributes.GetValue(Attribute::kObjectIds);
    if (!IsEmpty(ids))
        factory.AddExposedId(ids);
    return true;
}

} // namespace Orvex::SkinEngine::ModelElements
