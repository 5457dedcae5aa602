#pragma once

#include "platform/aax/AAX.h"

struct AAX_CMidiPacket;

/// The host controller of one instance, as the plug-in sees it.
class AAX_IController
{
public:
    virtual ~AAX_IController() = default;
    virtual AAX_Result GetSampleRate(float* rate) const = 0;
    virtual AAX_Result GetInputStemFormat(AAX_EStemFormat* format) const = 0;
    virtual AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) const = 0;
    /// The host copies size bytes of data into the private field of the instance's context
    /// block before a later process call.
    virtual AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) = 0;
    virtual AAX_Result SetSignalLatency(int32_t samples) = 0;
    /// The next MIDI packet for the non-real-time side and the field of its node; non-zero
    /// when none is waiting.
    virtual AAX_Result GetNextMIDIPacket(AAX_CFieldIndex* field, AAX_CMidiPacket* packet) = 0;
    /// The most samples one process call will bring (the stand-in's own call: the plug-in
    /// sizes its buffers from it).
    virtual AAX_Result GetMaxBufferLength(int32_t* samples) const = 0;
};
