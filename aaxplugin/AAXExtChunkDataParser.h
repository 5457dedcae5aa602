#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AAX_SPlugInChunk;

namespace OrvexExt::AAXPlugin {

/// Writes and reads the data of the parameter-values chunk: the marker 01 01 01 01, then typed
/// name/value records, each aligned to 4 bytes and stored most significant byte first:
/// a two-character prefix ("d_" double, "l_" 32-bit integer, "f_" float, "s_" 16-bit integer),
/// the name with its NUL, zero padding to a multiple of 4, then the value (8 bytes for a
/// double, 4 otherwise; a 16-bit integer takes 2 bytes and 2 zero bytes). The writer makes only
/// "d_" and "l_" records.
///
/// One thread at a time.
class AAXExtChunkDataParser
{
public:
    enum EType : int32_t
    {
        eFloat = 1,
        eInt32 = 2,
        eDouble = 3,
        eInt16 = 4,
    };

    AAXExtChunkDataParser();
    virtual ~AAXExtChunkDataParser() = default;

    /// Search cursor and version to -1, no records.
    void Clear();
    void AddInt32(const char* name, int32_t value);
    void AddDouble(const char* name, double value);

    /// The data size: 4 for the marker plus each record's padded name and its value.
    int32_t GetChunkDataSize() const;
    /// Writes the size field and the data behind the chunk's header. The chunk must have room
    /// for GetChunkDataSize() data bytes. Returns 0.
    int32_t GetChunkData(AAX_SPlugInChunk& chunk) const;
    /// Replaces the records by those of the chunk (its fSize data bytes) and takes its version.
    /// Returns false, with whatever records came before the fault, when the marker is missing
    /// or a record is malformed: a name without its NUL within 255 bytes, a name shorter than
    /// its prefix, an unknown prefix letter or a value reaching past the data. Nothing past
    /// the data is ever read.
    bool LoadChunk(const AAX_SPlugInChunk& chunk);

    /// The index of the record named exactly name, or -1. Starts after the last hit and wraps
    /// around once, so lookups in written order hit at once.
    int FindName(const char* name);
    /// True and the value when a record of that name has type eInt32; otherwise out untouched.
    bool GetInt32Value(const char* name, int32_t* out);
    /// True and the value when a record of that name has type eDouble; otherwise out untouched.
    bool GetDoubleValue(const char* name, double* out);

    int32_t GetVersion() const { return m_version; }
    int GetCount() const { return static_cast<int>(m_names.size()); }

private:
    void Append(const char* name, uint64_t slot, EType type);
    /// The value slot of the record named name when it has the type.
    bool FindSlot(const char* name, EType type, uint64_t* slot);

    int m_cursor;
    int32_t m_version;
    std::vector<std::string> m_names;
    /// A double, or a 32-bit integer in the lower half.
    std::vector<uint64_t> m_values;
    std::vector<int32_t> m_types;
};

} // namespace OrvexExt::AAXPlugin
