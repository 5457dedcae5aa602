#pragma once

#include <cstdint>

#include "platform/aax/AAX.h"
#include "platform/aax/AAX_CMidiPacket.h"

/// The packets a MIDI node holds for one buffer: a count and the packets.
struct AAX_CMidiStream
{
    uint32_t mBufferSize;
    AAX_CMidiPacket* mBuffer;
};

/// One MIDI node of an instance's context block. [audio-thread]
class AAX_IMIDINode
{
public:
    /// The packets of this buffer (input nodes), or null.
    virtual AAX_CMidiStream* GetNodeBuffer() = 0;
    /// Sends one packet out of the node (output nodes).
    virtual AAX_Result PostMIDIPacket(AAX_CMidiPacket* packet) = 0;

protected:
    ~AAX_IMIDINode() = default;
};
