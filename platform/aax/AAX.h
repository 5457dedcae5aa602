#pragma once

#include <cstdint>

// Basic types, result codes and enumerations of the AAX plug-in kit stand-in. Every value that
// the adapter relies on is fixed here, in one place.

using AAX_Result = int32_t;
/// A parameter ID: a NUL-terminated 8-bit text.
using AAX_CParamID = const char*;
/// A four-character code, first character in the most significant byte.
using AAX_CTypeID = uint32_t;
/// The index of a field of an algorithm's per-instance context block.
using AAX_CFieldIndex = uint32_t;
/// A stem format: layout index in the upper 16 bits, channel count in the lower 16.
using AAX_EStemFormat = uint32_t;

enum : AAX_Result
{
    AAX_SUCCESS = 0,
    AAX_ERROR_INVALID_PARAMETER_ID = -20001,
    AAX_ERROR_INVALID_STRING_CONVERSION = -20002,
    AAX_ERROR_NULL_OBJECT = -20004,
    AAX_ERROR_INVALID_CHUNK_INDEX = -20006,
    AAX_ERROR_INVALID_CHUNK_ID = -20007,
    AAX_ERROR_INCORRECT_CHUNK_SIZE = -20008,
    AAX_ERROR_UNIMPLEMENTED = -20009,
};

/// What an ACF export returns when an exception would otherwise escape it.
constexpr AAX_Result ACF_E_UNEXPECTED = static_cast<AAX_Result>(0x8000FFFFu);

/// The four characters a, b, c, d as one code, a in the most significant byte.
constexpr AAX_CTypeID AAX_FourCC(char a, char b, char c, char d)
{
    return (static_cast<AAX_CTypeID>(static_cast<unsigned char>(a)) << 24) |
           (static_cast<AAX_CTypeID>(static_cast<unsigned char>(b)) << 16) |
           (static_cast<AAX_CTypeID>(static_cast<unsigned char>(c)) << 8) |
           static_cast<AAX_CTypeID>(static_cast<unsigned char>(d));
}

enum AAX_EParameterType : int32_t
{
    AAX_eParameterType_Discrete = 0,
    AAX_eParameterType_Continuous = 1,
};

/// How a host lays out a parameter's control; 0 is the default orientation.
enum AAX_EParameterOrientation : int32_t
{
    AAX_eParameterOrientation_Default = 0,
};

/// Who caused a host-side value update.
enum AAX_EUpdateSource : int32_t
{
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter = 1,
    AAX_eUpdateSource_Chunk = 2,
    AAX_eUpdateSource_Delay = 3,
};
