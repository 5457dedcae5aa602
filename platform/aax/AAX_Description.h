#pragma once

#include <cstdint>

#include "platform/aax/AAX.h"

class AAX_IEffectParameters;
class AAX_IEffectGUI;

// The IDs and procedure types of an effect description.

/// Property IDs of a component's property map.
enum AAX_EProperty : uint32_t
{
    AAX_eProperty_ManufacturerID = 11,
    AAX_eProperty_ProductID = 12,
    AAX_eProperty_PlugInID_Native = 13,
    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_CanBypass = 60,
};
using AAX_CPropertyValue = int32_t;

/// Private-data options: 1 asks the host to keep the block in the instance's context.
enum : uint32_t
{
    AAX_ePrivateDataOptions_DefaultOptions = 0,
    AAX_ePrivateDataOptions_KeepOnReset = 1,
};

/// MIDI node types.
enum AAX_EMIDINodeType : int32_t
{
    AAX_eMIDINodeType_LocalInput = 0,
    AAX_eMIDINodeType_LocalOutput = 1,
};

/// Stem format of "no stem".
constexpr AAX_EStemFormat AAX_eStemFormat_None = 0xFF9C0000u;

/// Procedure-pointer IDs of an effect descriptor.
enum AAX_EProcPtrID : int32_t
{
    kAAX_ProcPtrID_Create_EffectParameters = 0,
    kAAX_ProcPtrID_Create_EffectGUI = 1,
};

/// The create procedures; the object returned belongs to the host.
using AAX_CreateEffectParametersProc = AAX_IEffectParameters* (*)();
using AAX_CreateEffectGUIProc = AAX_IEffectGUI* (*)();
/// The native process procedure: the begin and end of the host's array of instance context
/// pointers. Each context is an array of pointers indexed by field.
using AAX_CProcessProc = void (*)(void* const* instancesBegin, void* const* instancesEnd);
/// Optional procedures of a component, always null here.
using AAX_CInstanceInitProc = int32_t (*)(const void* context, int32_t action);
using AAX_CBackgroundProc = int32_t (*)();
