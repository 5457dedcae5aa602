/*
 * Declares the calls through which the host drives one plug-in instance; it holds no state, only
 * pure virtual methods that a concrete class supplies. Results travel back through pointer
 * arguments, while the returned AAX_Result tells whether the call worked. Parameters are addressed
 * by AAX_CParamID, saved state by chunk ID. Callers reach the methods through the virtual table,
 * so order and signatures form a binary contract: inserting or moving one shifts the slots of
 * those behind it.
 */
#pragma once

#include <cstdint>

#include "platform/aax/AAX.h"
#include "platform/aax/ACFUnknown.h"

class AAX_IString;
class AAX_IParameter;
struct AAX_SPlugInChunk;

/// The effect-parameters object of one instance: every parameter, chunk and custom-data
/// request of the host goes through it. Reference counting comes from IACFUnknown.
class AAX_IEffectParameters : public IACFUnknown
{
public:
    /// host: the host's unknown interface of this instance.
    virtual AAX_Result Initialize(IACFUnknown* host) = 0;
    // The instance's GUI object borrows this object, so the host uninitialises and releases the
    // GUI before it tears this one down.
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) = 0;

    virtual AAX_Result GetNumberOfParameters(int32_t* count) = 0;
    virtual AAX_Result GetMasterBypassParameter(AAX_IString* id) = 0;
    virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) = 0;
    virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) = 0;
    virtual AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* name) = 0;
    virtual AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length) = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) = 0;
    virtual AAX_Result SetParameterDefaultNormalizedValue(AAX_CParamID id, double value) = 0;
    virtual AAX_Result GetParameterType(AAX_CParamID id, AAX_EParameterType* type) = 0;
    virtual AAX_Result GetParameterOrientation(AAX_CParamID id, AAX_EParameterOrientation* orientation) = 0;
    // Hands out a plain pointer, not a counted reference: AAX_IParameter does not derive from
    // IACFUnknown, and its Release() ends an edit gesture.
    virtual AAX_Result GetParameter(AAX_CParamID id, AAX_IParameter** parameter) = 0;
    virtual AAX_Result GetParameterIndex(AAX_CParamID id, int32_t* index) = 0;
    virtual AAX_Result GetParameterIDFromIndex(int32_t index, AAX_IString* id) = 0;
    virtual AAX_Result GetParameterValueInfo(AAX_CParamID id, int32_t selector, int32_t* value) = 0;
    virtual AAX_Result GetParameterValueFromString(AAX_CParamID id, double* value, const AAX_IString& text) = 0;
    virtual AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                                   int32_t maxLength) = 0;
    virtual AAX_Result GetParameterValueString(AAX_CParamID id, AAX_IString* text, int32_t maxLength) = 0;
    virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) = 0;
    // Success need not mean that the value has changed yet: when the change goes to the host as a
    // request, the decided value arrives later through UpdateParameterNormalizedValue.
    virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) = 0;
    virtual AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double delta) = 0;
    virtual AAX_Result TouchParameter(AAX_CParamID id) = 0;
    virtual AAX_Result ReleaseParameter(AAX_CParamID id) = 0;
    virtual AAX_Result UpdateParameterTouch(AAX_CParamID id, bool touched) = 0;
    /// The host's answer to a set-value request, or a change the host made itself.
    virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value, AAX_EUpdateSource source) = 0;
    virtual AAX_Result UpdateParameterNormalizedRelative(AAX_CParamID id, double delta) = 0;
    virtual AAX_Result GenerateCoefficients() = 0;
    virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) = 0;

    virtual AAX_Result GetNumberOfChunks(int32_t* count) = 0;
    virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* id) = 0;
    virtual AAX_Result GetChunkSize(AAX_CTypeID id, uint32_t* size) = 0;
    // The host allocates the record, so it has to learn the size first. With the 56-byte header,
    // 100 bytes of data take 156 bytes in all.
    virtual AAX_Result GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk) = 0;
    virtual AAX_Result SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk) = 0;
    virtual AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* equal) = 0;
    virtual AAX_Result GetNumberOfChanges(int32_t* changes) = 0;

    virtual AAX_Result TimerWakeup() = 0;
    virtual AAX_Result GetCurveData(AAX_CTypeID curve, const float* values, uint32_t count, float* out) = 0;
    virtual AAX_Result GetCustomData(AAX_CTypeID type, uint32_t size, void* data, uint32_t* written) = 0;
    virtual AAX_Result SetCustomData(AAX_CTypeID type, uint32_t size, const void* data) = 0;
    virtual AAX_Result DoMIDITransfers() = 0;

protected:
    // Protected, so deleting through an AAX_IEffectParameters pointer does not compile; being
    // non-virtual, it also requires the last Release to destroy the object as its concrete type.
    ~AAX_IEffectParameters() = default;
};
