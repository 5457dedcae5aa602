#pragma once

#include <cstdint>
#include <vector>

#include "platform/aax/AAX.h"

class AAX_IParameter;
class AAX_IAutomationDelegate;

namespace OrvexExt::AAXPlugin {

/// The AAX parameters of one instance, in host index order. Owns them; hands each one the
/// instance's automation delegate when it is added. IDs are unique.
///
/// [main-thread] No lock: used from the threads on which the host calls the effect.
class AAXExtParameterManager
{
public:
    AAXExtParameterManager();
    AAXExtParameterManager(const AAXExtParameterManager&) = delete;
    AAXExtParameterManager& operator=(const AAXExtParameterManager&) = delete;
    /// Deletes every parameter.
    ~AAXExtParameterManager();

    /// The delegate (borrowed, may be null) for parameters added from now on.
    void Initialize(AAX_IAutomationDelegate* delegate);

    int32_t NumParameters() const;
    /// Null for an index outside [0, NumParameters()).
    AAX_IParameter* GetParameter(int32_t index);
    const AAX_IParameter* GetParameter(int32_t index) const;
    /// The first parameter whose ID equals id exactly; null for a null or unknown ID.
    AAX_IParameter* GetParameterByID(AAX_CParamID id);
    const AAX_IParameter* GetParameterByID(AAX_CParamID id) const;
    /// -1 for a null or unknown ID.
    int32_t GetParameterIndex(AAX_CParamID id) const;

    /// Takes ownership, gives the parameter the delegate (which registers its ID) and appends
    /// it. A null parameter, or one whose ID is already present, is refused: the result is
    /// false and the caller keeps it.
    bool AddParameter(AAX_IParameter* parameter);
    /// Deletes every parameter in order (each unregisters its ID) and empties the list.
    void RemoveAllParameters();

private:
    AAX_IAutomationDelegate* m_delegate;
    std::vector<AAX_IParameter*> m_parameters;
};

} // namespace OrvexExt::AAXPlugin
