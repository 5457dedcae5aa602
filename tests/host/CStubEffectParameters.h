/*
 * Gives tests a complete effect-parameters object, so that a test class needs to override only the
 * calls it is about. Whatever is not overridden ends in one shared helper that returns the error,
 * so an unexpected call shows up as a failure code and not as a false success. Nothing is stored,
 * and reference counting has no effect on the object's life.
 */
#pragma once

#include "platform/aax/AAX_IEffectParameters.h"

namespace HostTest {

/// An effect-parameters object that implements nothing: every operation returns
/// AAX_ERROR_UNIMPLEMENTED. Tests override what they need.
class CStubEffectParameters : public AAX_IEffectParameters
{
public:
    // Virtual, so that deleting a derived effect through a pointer to this class also destroys the
    // members it adds.
    virtual ~CStubEffectParameters() = default;

    ACFRESULT QueryInterface(const acfIID&, void** out) override
    {
        // A refused query clears the caller's pointer, so that no stale address is taken for an
        // interface; a null out is tolerated.
        if (out)
            *out = nullptr;
        return ACF_E_NOINTERFACE;
    }
    // The count is a constant and Release never deletes, so the owner decides how long the object
    // lives. That lets a test keep its effect on the stack, as CHostAutomationTests does with
    // CEchoEffect.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    // Reports failure like the rest, so a test whose caller requires a successful start has to
    // override it.
    AAX_Result Initialize(IACFUnknown*) override { return No(); }
    AAX_Result Uninitialize() override { return No(); }
    AAX_Result NotificationReceived(AAX_CTypeID, const void*, uint32_t) override { return No(); }
    // Here and in the calls below, output arguments keep what the caller put in them, apart from
    // GetParameter. A test that reads one after a failed call sees its own starting value.
    AAX_Result GetNumberOfParameters(int32_t*) override { return No(); }
    AAX_Result GetMasterBypassParameter(AAX_IString*) override { return No(); }
    AAX_Result GetParameterIsAutomatable(AAX_CParamID, bool*) override { return No(); }
    AAX_Result GetParameterNumberOfSteps(AAX_CParamID, int32_t*) override { return No(); }
    AAX_Result GetParameterName(AAX_CParamID, AAX_IString*) override { return No(); }
    AAX_Result GetParameterNameOfLength(AAX_CParamID, AAX_IString*, int32_t) override { return No(); }
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID, double*) override { return No(); }
    AAX_Result SetParameterDefaultNormalizedValue(AAX_CParamID, double) override { return No(); }
    AAX_Result GetParameterType(AAX_CParamID, AAX_EParameterType*) override { return No(); }
    AAX_Result GetParameterOrientation(AAX_CParamID, AAX_EParameterOrientation*) override { return No(); }
    AAX_Result GetParameter(AAX_CParamID, AAX_IParameter** parameter) override
    {
        // Cleared although the call fails, so that a caller which looks only at the pointer finds
        // null and not an uninitialised address.
        if (parameter)
            *parameter = nullptr;
        return No();
    }
    AAX_Result GetParameterIndex(AAX_CParamID, int32_t*) override { return No(); }
    AAX_Result GetParameterIDFromIndex(int32_t, AAX_IString*) override { return No(); }
    AAX_Result GetParameterValueInfo(AAX_CParamID, int32_t, int32_t*) override { return No(); }
    AAX_Result GetParameterValueFromString(AAX_CParamID, double*, const AAX_IString&) override { return No(); }
    AAX_Result GetParameterStringFromValue(AAX_CParamID, double, AAX_IString*, int32_t) override { return No(); }
    AAX_Result GetParameterValueString(AAX_CParamID, AAX_IString*, int32_t) override { return No(); }
    AAX_Result GetParameterNormalizedValue(AAX_CParamID, double*) override { return No(); }
    AAX_Result SetParameterNormalizedValue(AAX_CParamID, double) override { return No(); }
    AAX_Result SetParameterNormalizedRelative(AAX_CParamID, double) override { return No(); }
    AAX_Result TouchParameter(AAX_CParamID) override { return No(); }
    AAX_Result ReleaseParameter(AAX_CParamID) override { return No(); }
    AAX_Result UpdateParameterTouch(AAX_CParamID, bool) override { return No(); }
    // The call through which an effect receives a requested value; an override has to keep all
    // three parameters to replace it.
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID, double, AAX_EUpdateSource) override { return No(); }
    AAX_Result UpdateParameterNormalizedRelative(AAX_CParamID, double) override { return No(); }
    AAX_Result GenerateCoefficients() override { return No(); }
    AAX_Result ResetFieldData(AAX_CFieldIndex, void*, uint32_t) override { return No(); }
    AAX_Result GetNumberOfChunks(int32_t*) override { return No(); }
    AAX_Result GetChunkIDFromIndex(int32_t, AAX_CTypeID*) override { return No(); }
    AAX_Result GetChunkSize(AAX_CTypeID, uint32_t*) override { return No(); }
    AAX_Result GetChunk(AAX_CTypeID, AAX_SPlugInChunk*) override { return No(); }
    AAX_Result SetChunk(AAX_CTypeID, const AAX_SPlugInChunk*) override { return No(); }
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk*, bool*) override { return No(); }
    AAX_Result GetNumberOfChanges(int32_t*) override { return No(); }
    AAX_Result TimerWakeup() override { return No(); }
    AAX_Result GetCurveData(AAX_CTypeID, const float*, uint32_t, float*) override { return No(); }
    AAX_Result GetCustomData(AAX_CTypeID, uint32_t, void*, uint32_t*) override { return No(); }
    AAX_Result SetCustomData(AAX_CTypeID, uint32_t, const void*) override { return No(); }
    AAX_Result DoMIDITransfers() override { return No(); }

private:
    // The single source of the result, so changing the code here changes it for all operations
    // that are not overridden.
    static AAX_Result No() { return AAX_ERROR_UNIMPLEMENTED; }
};

} // namespace HostTest
