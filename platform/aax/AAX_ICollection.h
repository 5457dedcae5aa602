#pragma once

#include "platform/aax/AAX_Description.h"
#include "platform/aax/ACFUnknown.h"

class AAX_IEffectDescriptor;

/// What a bundle registers: its effects, manufacturer and package. The host hands it out from
/// the unknown interface it passes to ACFRegisterPlugin (`IID_IAAXCollectionV1`).
class AAX_ICollection : public IACFUnknown
{
public:
    /// A new effect descriptor owned by the collection, or null.
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    virtual AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) = 0;
    virtual AAX_Result SetManufacturerName(const char* name) = 0;
    virtual AAX_Result AddPackageName(const char* name) = 0;
    virtual AAX_Result SetPackageVersion(uint32_t version) = 0;

protected:
    ~AAX_ICollection() = default;
};

/// The bundle's description entry, called once per registration by ACFRegisterPlugin.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection);
