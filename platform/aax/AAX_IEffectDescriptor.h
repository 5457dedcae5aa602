#pragma once

#include "platform/aax/AAX_Description.h"

class AAX_IComponentDescriptor;

/// One effect: its names, create procedures and components. Owned by the host's collection.
class AAX_IEffectDescriptor
{
public:
    virtual AAX_Result AddName(const char* name) = 0;
    /// procedure is one of the create procedure types, chosen by id.
    virtual AAX_Result AddProcPtr(void* procedure, AAX_EProcPtrID id) = 0;
    /// A new component descriptor owned by the host, or null.
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
    virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;

protected:
    ~AAX_IEffectDescriptor() = default;
};
