#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/aax/AAX_ICollection.h"
#include "host/lib/CHostEffectDescriptor.h"
#include "host/lib/CHostReferenceCount.h"

namespace Orvex::Host {

/// What one bundle registered: its effects (ID and descriptor), manufacturer and package. It is
/// also the unknown interface handed to ACFRegisterPlugin, answering IID_IAAXCollectionV1.
/// [main-thread]
class CHostCollection : public AAX_ICollection
{
public:
    using TEffect = std::pair<std::string, const CHostEffectDescriptor*>;

    ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    AAX_IEffectDescriptor* NewDescriptor() override;
    /// Refuses a null or empty ID, an ID added before, or a descriptor not made here.
    AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) override;
    AAX_Result SetManufacturerName(const char* name) override;
    AAX_Result AddPackageName(const char* name) override;
    AAX_Result SetPackageVersion(uint32_t version) override;

    const std::vector<TEffect>& GetEffects() const { return m_effects; }
    const std::string& GetManufacturerName() const { return m_manufacturer; }
    const std::vector<std::string>& GetPackageNames() const { return m_packageNames; }
    uint32_t GetPackageVersion() const { return m_packageVersion; }
    uint32_t GetReferenceCount() const { return m_references.GetCount(); }

private:
    std::vector<std::unique_ptr<CHostEffectDescriptor>> m_descriptors;
    std::vector<TEffect> m_effects;
    std::string m_manufacturer;
    std::vector<std::string> m_packageNames;
    uint32_t m_packageVersion = 0;
    CHostReferenceCount m_references;
};

} // namespace Orvex::Host
