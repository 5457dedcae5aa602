#pragma once

#include <cstdint>

/// One MIDI message as host and plug-in exchange it.
struct AAX_CMidiPacket
{
    /// Samples from the start of the buffer.
    uint32_t mTimestamp;
    /// Number of bytes used in mData.
    uint32_t mLength;
    /// Status byte first.
    unsigned char mData[4];
    bool mIsImmediate;
};
