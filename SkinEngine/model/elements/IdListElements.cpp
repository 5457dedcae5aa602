#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/model/elements/ElementSupport.h"

namespace Orvex::SkinEngine::ModelElements {

using namespace DataModel;
using namespace DataModel::Objects;
using Containers::IConstNamedAttributes;
using Core::CCharString;

bool PreParseIdLists(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    factory.RequestIdList(attributes.GetValue("object_ids"));
    factory.RequestIdList(attributes.GetValue("param_ids"));
    return true;
}

bool BuildPersistentIds(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    char const* ids = attributes.GetValue("param_ids");
    if (ids == nullptr)
        ids = attributes.GetValue("object_ids");
    if (!IsEmpty(ids))
        factory.AddPersistentId(ids);
    return true;
}

bool BuildExposedIds(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    char const* ids = attributes.GetValue("object_ids");
    if (!IsEmpty(ids))
        factory.AddExposedId(ids);
    return true;
}

} // namespace Orvex::SkinEngine::ModelElements
