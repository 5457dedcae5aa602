#pragma once

#include "platform/aax/AAX_Description.h"

class AAX_IPropertyMap;

/// One algorithm component: the fields of its per-instance context block, its properties and
/// its process procedure. Owned by the host's collection.
class AAX_IComponentDescriptor
{
public:
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) = 0;
    virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                                   uint32_t channelMask) = 0;
    /// A new property map owned by the host, or null.
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc process, AAX_IPropertyMap* properties,
                                             AAX_CInstanceInitProc instanceInit, AAX_CBackgroundProc background,
                                             uint32_t* procedureID) = 0;

protected:
    ~AAX_IComponentDescriptor() = default;
};
