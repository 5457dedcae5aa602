#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/aax/AAX_IComponentDescriptor.h"
#include "host/lib/CHostPropertyMap.h"

namespace Orvex::Host {

/// One algorithm component as the bundle described it: the fields of the per-instance context
/// block in the order declared, the property maps (owned) and the native process procedure.
/// A field index declared twice is refused with AAX_ERROR_NULL_OBJECT.
class CHostComponentDescriptor : public AAX_IComponentDescriptor
{
public:
    enum EFieldKind
    {
        ePrivateData,
        eAudioIn,
        eAudioOut,
        eBufferLength,
        eMIDINode,
    };
    struct SField
    {
        AAX_CFieldIndex index;
        EFieldKind kind;
        int32_t size;
        uint32_t options;
        AAX_EMIDINodeType nodeType;
        std::string name;
        uint32_t channelMask;
    };

    AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) override;
    AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
    AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
    AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                           uint32_t channelMask) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result AddProcessProc_Native(AAX_CProcessProc process, AAX_IPropertyMap* properties,
                                     AAX_CInstanceInitProc instanceInit, AAX_CBackgroundProc background,
                                     uint32_t* procedureID) override;

    const std::vector<SField>& GetFields() const { return m_fields; }
    const SField* FindField(AAX_CFieldIndex index) const;
    /// One more than the largest field index; 0 without fields.
    AAX_CFieldIndex GetFieldCount() const;
    AAX_CProcessProc GetProcessProc() const { return m_process; }
    /// The map given with the process procedure, or null.
    const CHostPropertyMap* GetProperties() const { return m_processProperties; }

private:
    AAX_Result Add(const SField& field);

    std::vector<SField> m_fields;
    std::vector<std::unique_ptr<CHostPropertyMap>> m_maps;
    AAX_CProcessProc m_process = nullptr;
    const CHostPropertyMap* m_processProperties = nullptr;
};

} // namespace Orvex::Host
