#pragma once

#include <utility>
#include <vector>

#include "platform/aax/AAX_IPropertyMap.h"

namespace Orvex::Host {

/// A component's properties as the bundle added them, in order (a property added twice keeps
/// both entries; Find gives the last).
class CHostPropertyMap : public AAX_IPropertyMap
{
public:
    using TProperty = std::pair<uint32_t, AAX_CPropertyValue>;

    AAX_Result AddProperty(uint32_t property, AAX_CPropertyValue value) override;
    const std::vector<TProperty>& GetProperties() const { return m_properties; }
    /// False when the property was never added.
    bool Find(uint32_t property, AAX_CPropertyValue* value) const;

private:
    std::vector<TProperty> m_properties;
};

} // namespace Orvex::Host
