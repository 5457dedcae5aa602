/*
 * Keeps one instance's parameters in a vector whose positions are the host's indices. Lookups by
 * ID go through GetParameterIndex and then the bounds check in GetParameter, so an unknown ID ends
 * as null. Initialize has to run before AddParameter, since the delegate is handed over only at
 * the moment of adding.
 */
#include "aaxplugin/AAXExtParameterManager.h"

#include <cstring>

#include "platform/aax/AAX_IParameter.h"

namespace OrvexExt::AAXPlugin {

AAXExtParameterManager::AAXExtParameterManager() : m_delegate(nullptr) {}

AAXExtParameterManager::~AAXExtParameterManager() { RemoveAllParameters(); }

void AAXExtParameterManager::Initialize(AAX_IAutomationDelegate* delegate) { m_delegate = delegate; }

int32_t AAXExtParameterManager::NumParameters() const { return static_cast<int32_t>(m_parameters.size()); }

AAX_IParameter* AAXExtParameterManager::GetParameter(int32_t index)
{
    return index >= 0 && index < NumParameters() ? m_parameters[static_cast<size_t>(index)] : nullptr;
}

const AAX_IParameter* AAXExtParameterManager::GetParameter(int32_t index) const
{
    // Sharing the bounds check through the cast keeps both overloads in step; the non-const one
    // changes nothing.
    return const_cast<AAXExtParameterManager*>(this)->GetParameter(index);
}

AAX_IParameter* AAXExtParameterManager::GetParameterByID(AAX_CParamID id)
{
    return GetParameter(GetParameterIndex(id));
}

const AAX_IParameter* AAXExtParameterManager::GetParameterByID(AAX_CParamID id) const
{
    return GetParameter(GetParameterIndex(id));
}

int32_t AAXExtParameterManager::GetParameterIndex(AAX_CParamID id) const
{
    if (!id)
        return -1;
    for (size_t i = 0; i < m_parameters.size(); ++i)
    {
        const char* other = m_parameters[i]->Identifier();
        if (other && std::strcmp(other, id) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool AAXExtParameterManager::AddParameter(AAX_IParameter* parameter)
{
    if (!parameter)
        return false;
    const char* id = parameter->Identifier();
    // A parameter with a null ID skips the duplicate test, and no lookup by ID will find it.
    if (id && GetParameterIndex(id) >= 0)
        return false;
    // The delegate is set before the parameter becomes reachable through the list.
    parameter->SetAutomationDelegate(m_delegate);
    m_parameters.push_back(parameter);
    return true;
}

void AAXExtParameterManager::RemoveAllParameters()
{
    for (AAX_IParameter* parameter : m_parameters)
        delete parameter;
    m_parameters.clear();
}

} // namespace OrvexExt::AAXPlugin
