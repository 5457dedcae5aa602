#pragma once

#include "serialization/IReadWriteDataStream.h"

#include <memory>

class TiXmlElement;

namespace Orvex {
namespace Serialization {

/// A data stream that reads and writes the children (and, in mode 2, the attributes) of one
/// element of an XML document.
///
/// Modes: 0 stores a value named N as a child element <N>text</N>; 1 as a child element whose
/// tag gives the type ("BOOL", "INTEGER", "FLOAT", "DOUBLE", "STRING", "DATA", "OBJECT") with
/// the attribute name="N"; 2 as the attribute N. Nested objects are child elements (<N> in
/// modes 0 and 2, <OBJECT name="N"> in mode 1) read and written with the same mode.
/// Numbers are printed and parsed in the classic "C" locale.
///
/// Reads fail, leaving the output untouched, when the value is missing or its text is not a
/// value of the asked type. Writes fail, storing nothing and keeping the earlier value, when
/// the name could not be read back from the printed XML: it must be valid UTF-8, and in modes
/// 0 and 2 an XML name (a letter, "_" or a byte from 0x80 first, then letters, digits, "_",
/// "-", ".", ":" or bytes from 0x80).
///
/// Texts are stored as UTF-8, so that the printed document always reads back: a text that is
/// not valid UTF-8 is stored with each byte that starts no valid sequence replaced by U+FFFD;
/// every valid text is kept byte for byte.
///
/// Finding a value costs the same whatever the element holds: an element with many children
/// gets an index of them on its first long search, kept up to date by this object's writes.
/// Change an element through one data object only, and read one object from one thread at a
/// time.
///
/// Documents nest at most `MaxDepth` elements (the root counts as one): `WriteObject` refuses
/// to nest deeper, and the loads of `CXmlDataObject` refuse deeper texts, so that the recursive
/// parser never runs out of stack on a hostile file.
///
/// The element belongs to a document that somebody else owns; a null element makes every
/// operation fail.
class CXmlBaseDataObject : public virtual IReadWriteDataStream
{
public:
    /// `mode` is 0, 1 or 2.
    CXmlBaseDataObject(TiXmlElement* element, int mode);
    CXmlBaseDataObject(const CXmlBaseDataObject&) = delete;
    CXmlBaseDataObject& operator=(const CXmlBaseDataObject&) = delete;

    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, int& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    /// A value element without text reads as the empty text.
    bool ReadString(const char* name, char*& value) const override;
    /// A value without text reads as no bytes (null, size 0).
    bool ReadData(const char* name, char*& data, int& size) const override;
    bool ReadObject(const char* name, IDeSerialize& object) const override;

    /// Leaves the element untouched.
    ~CXmlBaseDataObject() override;

    virtual bool HasValue(const char* name) const;

    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteString(const char* name, const char* value) override;
    bool WriteData(const char* name, const char* data, int size) override;
    bool WriteObject(const char* name, const ISerialize& object) override;

    /// Removes the first child that matches the name (and, in mode 2, the attribute); true
    /// unless there is no element.
    virtual bool RemoveValue(const char* name);
    /// Removes every child node (and, in mode 2, every attribute).
    virtual void Clear();

    /// True when `name` can be stored in `mode` so that it reads back from the printed XML.
    static bool IsValidName(const char* name, int mode);

    static const int MaxDepth = 512;

protected:
    /// Works below another element from now on.
    void SetElement(TiXmlElement* element);

    TiXmlElement* m_element;
    int m_mode;

private:
    class CChildIndex;

    /// The key under which a child is found: its tag, or in mode 1 its "name"; null for none.
    const char* KeyOf(const TiXmlElement* child) const;
    void AppendChild(TiXmlElement* child);
    void RemoveChild(TiXmlElement* child);
    bool CanNest() const;
    TiXmlElement* FindChild(const char* name) const;
    const char* FindText(const char* name) const;
    bool WriteText(const char* name, const char* typeTag, const char* text);

    mutable std::unique_ptr<CChildIndex> m_index;
};

} // namespace Serialization
} // namespace Orvex
