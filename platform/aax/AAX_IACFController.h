#pragma once

#include "platform/aax/ACFUnknown.h"

struct AAX_CMidiPacket;

/// The host's controller interface, as its unknown interface hands it out
/// (`IID_IAAXControllerV1`). The same operations as `AAX_IController`.
class AAX_IACFController : public IACFUnknown
{
public:
    virtual AAX_Result GetSampleRate(float* rate) const = 0;
    virtual AAX_Result GetInputStemFormat(AAX_EStemFormat* format) const = 0;
    virtual AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) const = 0;
    virtual AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) = 0;
    virtual AAX_Result SetSignalLatency(int32_t samples) = 0;
    virtual AAX_Result GetNextMIDIPacket(AAX_CFieldIndex* field, AAX_CMidiPacket* packet) = 0;
    virtual AAX_Result GetMaxBufferLength(int32_t* samples) const = 0;

protected:
    ~AAX_IACFController() = default;
};
