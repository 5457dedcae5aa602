#pragma once

#include "aaxplugin/AAXExtPacketDispatcher.h"
#include "aaxplugin/AAXExtParameterManager.h"
#include "platform/aax/AAX_IParameter.h"
#include "tests/host/CStubEffectParameters.h"

namespace AAXTest {

/// The few effect operations that parameters and the dispatcher meet, routed as the
/// effect-parameters object routes them: lookups through the manager, host updates to the
/// parameter and then to the dispatcher, coefficients through the dispatcher.
class CTestEffect : public HostTest::CStubEffectParameters
{
public:
    AAX_Result GetParameter(AAX_CParamID id, AAX_IParameter** parameter) override
    {
        *parameter = manager.GetParameterByID(id);
        return *parameter ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
    }
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value, AAX_EUpdateSource) override
    {
        AAX_IParameter* parameter = manager.GetParameterByID(id);
        if (!parameter)
            return AAX_ERROR_INVALID_PARAMETER_ID;
        parameter->UpdateNormalizedValue(value);
        return dispatcher.SetDirty(id, true);
    }
    AAX_Result GenerateCoefficients() override { return dispatcher.Dispatch(); }

    OrvexExt::AAXPlugin::AAXExtParameterManager manager;
    OrvexExt::AAXPlugin::AAXExtPacketDispatcher dispatcher;
};

} // namespace AAXTest
