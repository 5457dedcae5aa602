#pragma once

#include "serialization/IReadDataStream.h"
#include "serialization/ITypeSerializable.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex {
namespace Math {

/// Writes a held function object or constant as a typed pointer ("isNull", "type",
/// "content") under `name`.
bool WriteTypedMember(Serialization::IWriteDataStream& stream, const char* name,
                      const Serialization::ITypeSerializable* object);

/// Reads a typed pointer to T under `name` and returns the new object, owned by the caller.
/// Returns null and sets `ok` to false when the entry is missing, names no class registered
/// for T, fails to read, or records no object: a composite's member may never be null, so a
/// stored null is refused like any unreadable entry and the caller falls back to its default.
template <class T>
T* ReadTypedMember(const Serialization::IReadDataStream& stream, const char* name, bool& ok);

} // namespace Math
} // namespace Orvex
