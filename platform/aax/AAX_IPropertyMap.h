#pragma once

#include "platform/aax/AAX_Description.h"

/// The properties of one component, kept in the order they are added. Owned by the host.
class AAX_IPropertyMap
{
public:
    virtual AAX_Result AddProperty(uint32_t property, AAX_CPropertyValue value) = 0;

protected:
    ~AAX_IPropertyMap() = default;
};
