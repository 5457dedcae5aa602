#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/aax/AAX.h"

/// A state chunk as the host stores it: a 56-byte header, then fSize bytes of data. The host
/// allocates the record with room for the data behind the header.
struct AAX_SPlugInChunk
{
    /// Number of data bytes behind the header.
    int32_t fSize;
    int32_t fVersion;
    AAX_CTypeID fManufacturerID;
    AAX_CTypeID fProductID;
    AAX_CTypeID fPlugInID;
    AAX_CTypeID fChunkID;
    /// NUL-padded chunk name.
    char fName[32];
    /// The first data byte; the data runs on for fSize bytes.
    char fData[1];
};

static_assert(offsetof(AAX_SPlugInChunk, fData) == 56, "the chunk header is 56 bytes");

/// Size of the header in front of a chunk's data.
constexpr uint32_t AAX_kPlugInChunkHeaderSize = 56;
