/*
 * Records what a plug-in describes about itself as a tree: the collection holds effects, an effect
 * holds components, and a component holds fields and property maps. The parent makes a child with
 * a New method and owns it, the plug-in fills it, and a further call hands it back to take effect.
 * That call looks the pointer up among the children the parent made, so an object from elsewhere
 * is refused and one never handed back stays out of the results.
 */
#include <algorithm>

#include "platform/aax/AAX_UIDs.h"
#include "host/lib/CHostCollection.h"

namespace Orvex::Host {

AAX_Result CHostPropertyMap::AddProperty(uint32_t property, AAX_CPropertyValue value)
{
    m_properties.emplace_back(property, value);
    return AAX_SUCCESS;
}

bool CHostPropertyMap::Find(uint32_t property, AAX_CPropertyValue* value) const
{
    // The search runs from the newest entry, so a property added twice gives its later value: 1
    // and then 2 under the same property gives 2. Without a match *value is left as it was.
    for (auto it = m_properties.rbegin(); it != m_properties.rend(); ++it)
        if (it->first == property)
        {
            *value = it->second;
            return true;
        }
    return false;
}

AAX_Result CHostComponentDescriptor::Add(const SField& field)
{
    if (FindField(field.index))
        return AAX_ERROR_NULL_OBJECT;
    m_fields.push_back(field);
    return AAX_SUCCESS;
}

AAX_Result CHostComponentDescriptor::AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options)
{
    // Sizes from 1 to 4096 pass. The node type, name and channel mask below are fillers that mean
    // something only for eMIDINode.
    if (size <= 0 || size > 4096)
        return AAX_ERROR_NULL_OBJECT;
    return Add({field, ePrivateData, size, options, AAX_eMIDINodeType_LocalInput, "", 0});
}

AAX_Result CHostComponentDescriptor::AddAudioIn(AAX_CFieldIndex field)
{
    return Add({field, eAudioIn, 0, 0, AAX_eMIDINodeType_LocalInput, "", 0});
}

AAX_Result CHostComponentDescriptor::AddAudioOut(AAX_CFieldIndex field)
{
    return Add({field, eAudioOut, 0, 0, AAX_eMIDINodeType_LocalInput, "", 0});
}

AAX_Result CHostComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex field)
{
    return Add({field, eBufferLength, 0, 0, AAX_eMIDINodeType_LocalInput, "", 0});
}

AAX_Result CHostComponentDescriptor::AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                                                 uint32_t channelMask)
{
    return Add({field, eMIDINode, 0, 0, type, name ? name : "", channelMask});
}

AAX_IPropertyMap* CHostComponentDescriptor::NewPropertyMap()
{
    m_maps.push_back(std::make_unique<CHostPropertyMap>());
    return m_maps.back().get();
}

AAX_Result CHostComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc process, AAX_IPropertyMap* properties,
                                                           AAX_CInstanceInitProc, AAX_CBackgroundProc,
                                                           uint32_t* procedureID)
{
    if (!process)
        return AAX_ERROR_NULL_OBJECT;
    const CHostPropertyMap* map = nullptr;
    // Null properties match no owned map and leave map null, which is accepted; any other map must
    // come from NewPropertyMap of this component. A later call with valid arguments replaces the
    // earlier procedure and map.
    for (const auto& owned : m_maps)
        if (owned.get() == properties)
            map = owned.get();
    if (properties && !map)
        return AAX_ERROR_NULL_OBJECT;
    m_process = process;
    m_processProperties = map;
    if (procedureID)
        *procedureID = 0;
    return AAX_SUCCESS;
}

const CHostComponentDescriptor::SField* CHostComponentDescriptor::FindField(AAX_CFieldIndex index) const
{
    // The pointer refers into m_fields, so adding another field may leave it dangling.
    for (const SField& field : m_fields)
        if (field.index == index)
            return &field;
    return nullptr;
}

AAX_CFieldIndex CHostComponentDescriptor::GetFieldCount() const
{
    AAX_CFieldIndex count = 0;
    // Gaps count as well: fields 0, 2 and 5 give 6, enough for a table indexed by field.
    for (const SField& field : m_fields)
        count = std::max(count, field.index + 1);
    return count;
}

AAX_Result CHostEffectDescriptor::AddName(const char* name)
{
    m_names.push_back(name ? name : "");
    return AAX_SUCCESS;
}

AAX_Result CHostEffectDescriptor::AddProcPtr(void* procedure, AAX_EProcPtrID id)
{
    if (!procedure)
        return AAX_ERROR_NULL_OBJECT;
    m_procs[id] = procedure;
    return AAX_SUCCESS;
}

AAX_IComponentDescriptor* CHostEffectDescriptor::NewComponentDescriptor()
{
    // Growing the vector moves the owning pointers, not the descriptors, so addresses given out
    // earlier stay valid.
    m_created.push_back(std::make_unique<CHostComponentDescriptor>());
    return m_created.back().get();
}

AAX_Result CHostEffectDescriptor::AddComponent(AAX_IComponentDescriptor* component)
{
    const CHostComponentDescriptor* found = nullptr;
    for (const auto& owned : m_created)
        if (owned.get() == component)
            found = owned.get();
    if (!found || std::find(m_added.begin(), m_added.end(), found) != m_added.end())
        return AAX_ERROR_NULL_OBJECT;
    m_added.push_back(found);
    return AAX_SUCCESS;
}

void* CHostEffectDescriptor::GetProcPtr(AAX_EProcPtrID id) const
{
    const auto it = m_procs.find(id);
    return it == m_procs.end() ? nullptr : it->second;
}

ACFRESULT CHostCollection::QueryInterface(const acfIID& iid, void** out)
{
    if (!out)
        return ACF_E_NOINTERFACE;
    *out = nullptr;
    if (iid != IID_IAAXCollectionV1)
        return ACF_E_NOINTERFACE;
    AddRef();
    *out = static_cast<AAX_ICollection*>(this);
    return ACF_OK;
}

// The count does not decide the lifetime: CHostBundle owns its collection through a unique_ptr.
uint32_t CHostCollection::AddRef() { return m_references.AddRef(); }
uint32_t CHostCollection::Release() { return m_references.Release(); }

AAX_IEffectDescriptor* CHostCollection::NewDescriptor()
{
    m_descriptors.push_back(std::make_unique<CHostEffectDescriptor>());
    return m_descriptors.back().get();
}

AAX_Result CHostCollection::AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor)
{
    if (!effectID || !*effectID)
        return AAX_ERROR_NULL_OBJECT;
    const CHostEffectDescriptor* found = nullptr;
    for (const auto& owned : m_descriptors)
        if (owned.get() == descriptor)
            found = owned.get();
    if (!found)
        return AAX_ERROR_NULL_OBJECT;
    // Only the ID must be new, compared as text; one descriptor may be added under two IDs.
    for (const TEffect& effect : m_effects)
        if (effect.first == effectID)
            return AAX_ERROR_NULL_OBJECT;
    m_effects.emplace_back(effectID, found);
    return AAX_SUCCESS;
}

AAX_Result CHostCollection::SetManufacturerName(const char* name)
{
    m_manufacturer = name ? name : "";
    return AAX_SUCCESS;
}

AAX_Result CHostCollection::AddPackageName(const char* name)
{
    m_packageNames.push_back(name ? name : "");
    return AAX_SUCCESS;
}

AAX_Result CHostCollection::SetPackageVersion(uint32_t version)
{
    m_packageVersion = version;
    return AAX_SUCCESS;
}

} // namespace Orvex::Host
