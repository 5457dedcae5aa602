#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/aax/AAX_IEffectDescriptor.h"
#include "host/lib/CHostComponentDescriptor.h"

namespace Orvex::Host {

/// One effect as the bundle described it: names in order, create procedures by ID, and the
/// components it added (owned here, created through NewComponentDescriptor).
class CHostEffectDescriptor : public AAX_IEffectDescriptor
{
public:
    AAX_Result AddName(const char* name) override;
    AAX_Result AddProcPtr(void* procedure, AAX_EProcPtrID id) override;
    AAX_IComponentDescriptor* NewComponentDescriptor() override;
    /// Refuses a component this descriptor did not create, or one added before.
    AAX_Result AddComponent(AAX_IComponentDescriptor* component) override;

    const std::vector<std::string>& GetNames() const { return m_names; }
    /// Null when the bundle registered none for id.
    void* GetProcPtr(AAX_EProcPtrID id) const;
    const std::vector<const CHostComponentDescriptor*>& GetComponents() const { return m_added; }

private:
    std::vector<std::string> m_names;
    std::map<int32_t, void*> m_procs;
    std::vector<std::unique_ptr<CHostComponentDescriptor>> m_created;
    std::vector<const CHostComponentDescriptor*> m_added;
};

} // namespace Orvex::Host
