#pragma once

#include <cstdint>
#include <vector>

#include "platform/aax/AAX.h"

/// A data packet for one field of the real-time context block.
struct AAX_CPacket
{
    explicit AAX_CPacket(AAX_CFieldIndex field) : mID(field), mDirty(true), mDataSize(0), mData(8) {}

    AAX_CFieldIndex mID;
    bool mDirty;
    /// Number of payload bytes in mData.
    uint32_t mDataSize;
    std::vector<unsigned char> mData;

    /// Makes the payload size bytes long and returns it.
    unsigned char* Resize(uint32_t size)
    {
        mDataSize = size;
        mData.resize(size);
        return mData.data();
    }
};
