#pragma once

namespace Orvex {
namespace Serialization {

/// The type tag, size and bytes of one value, in the layout in which the data buffers keep and
/// write it: a bool as one byte 0 or 1; an int (two's complement) and a float (IEEE single) as
/// 4 bytes, a double as 8, all little-endian; a string with its terminating NUL (no bytes for
/// a null text); data as given. The nested object of tag 0 is held by the buffer itself; here
/// it is only a tag and a non-zero marker size.
///
/// Getters copy the value out and fail, leaving their output untouched, unless the tag (and,
/// for the four numbers, the size) matches. Setters free the old bytes first.
class CValueBytes
{
public:
    enum Tag : int
    {
        TagNone = -1,
        TagObject = 0,
        TagBool = 1,
        TagInt = 2,
        TagFloat = 3,
        TagDouble = 4,
        TagString = 5,
        TagData = 6,
    };

    /// Tag none; a zero-filled buffer of `size` bytes when it is above 0, otherwise no bytes.
    explicit CValueBytes(int size);
    ~CValueBytes();
    CValueBytes(const CValueBytes&) = delete;
    CValueBytes& operator=(const CValueBytes&) = delete;

    int GetTag() const { return m_tag; }
    /// The byte count; for an object the marker.
    int GetSize() const { return m_size; }
    /// Null when there are no bytes.
    const char* GetBytes() const { return m_bytes; }

    /// True for -1 to 6.
    static bool IsKnownTag(int tag);

    // Setup

    /// Frees the bytes (size 0); the tag stays.
    void Release();
    /// Sets the tag alone; call Release first.
    void SetTag(int tag) { m_tag = tag; }
    /// Tag 0 with the non-zero marker size and no bytes.
    void SetObjectMarker();
    /// Takes `bytes` (new[], `size` of them, null for none), read from a stream for the current
    /// tag, when they are a value of that tag: 1 byte 0 or 1 for a bool, 4 for an int or a
    /// float, 8 for a double, none or a text ending with its NUL for a string; any for data and
    /// for tag none. Otherwise frees them, keeps no bytes and returns false.
    bool AdoptRead(char* bytes, int size);

    // Typed access

    bool GetBool(bool& value) const;
    bool GetInt(int& value) const;
    bool GetFloat(float& value) const;
    bool GetDouble(double& value) const;
    /// A new[] copy of the text, or null for a null text.
    bool GetString(char*& value) const;
    /// A new[] copy of the bytes and their count, or null and 0.
    bool GetData(char*& data, int& size) const;

    void SetBool(bool value);
    void SetInt(int value);
    void SetFloat(float value);
    void SetDouble(double value);
    /// Null stores a null text: no bytes, size 0.
    void SetString(const char* value);
    /// A null `data` or a count below 1 stores no bytes.
    void SetData(const char* data, int size);

    /// Floating values compare with ==, except that two NaNs are equal.
    bool EqualsBool(bool value) const;
    bool EqualsInt(int value) const;
    bool EqualsFloat(float value) const;
    bool EqualsDouble(double value) const;
    /// True when both texts are null, or both exist and are equal byte for byte.
    bool EqualsString(const char* value) const;
    /// True when both are null, or both exist with equal counts and bytes.
    bool EqualsData(const char* data, int size) const;

private:
    // Frees the old bytes and stores a copy of `size` bytes under `tag`.
    void Store(int tag, const char* bytes, int size);
    // The bytes when the tag is `tag` and the size is `size`, otherwise null.
    const char* Fixed(int tag, int size) const;

    int m_tag;
    int m_size;
    char* m_bytes;
};

} // namespace Serialization
} // namespace Orvex
