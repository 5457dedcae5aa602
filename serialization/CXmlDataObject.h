#pragma once

#include "serialization/CXmlBaseDataObject.h"

#include <memory>
#include <string>

class TiXmlDocument;

namespace Orvex {
namespace Serialization {

/// Owns the document of a `CXmlDataObject`; a base of its own so that the document exists
/// before the data-object base is built over its root.
class CXmlDocHolder
{
protected:
    CXmlDocHolder();
    ~CXmlDocHolder();
    CXmlDocHolder(const CXmlDocHolder&) = delete;
    CXmlDocHolder& operator=(const CXmlDocHolder&) = delete;

    std::unique_ptr<TiXmlDocument> m_document;
};

/// An XML document used as a data stream: the text of state chunks, preset files and the
/// preferences file. Build it with its root name, fill it or load it, save it or read it.
///
/// A load that fails (missing or unreadable file, malformed XML, no root element) returns
/// false and leaves the object exactly as it was; GetLoadError says why.
///
/// Loads refuse, before parsing, what TinyXML could not parse in time and stack bounded by
/// the text's size: a text longer than `MaxTextBytes`, elements nested deeper than
/// `MaxDepth`, an element with more than `MaxAttributes` attributes, and texts whose tags
/// cannot be told apart without parsing them (a quoted attribute value that holds "<" or runs
/// past the tag's first ">", a declaration that is not a plain list of quoted values). Files
/// are read only when they are regular files.
class CXmlDataObject : private CXmlDocHolder, public CXmlBaseDataObject
{
public:
    /// A document holding the declaration <?xml version="1.0" encoding="utf-8" ?> and one
    /// empty root element `rootName`. A root name that is not an XML name gives an object with
    /// no element, on which every operation fails.
    CXmlDataObject(const char* rootName, int mode);
    ~CXmlDataObject() override;

    /// Replaces the document by the file's; the root is its first element, whatever its name.
    bool LoadFromFile(const char* path);
    /// Replaces the document by the `length` bytes of `text`, read up to the end of the root
    /// element; a NUL byte ends the text.
    bool LoadFromString(const char* text, int length);

    /// Writes the document in indented form; false when the file cannot be created or written.
    bool SaveToFile(const char* path) const;
    /// Prints the document in compact form into a new[] text owned by the caller.
    bool SaveToString(char*& text) const;

    /// Why the last load failed, naming the cap it exceeded; empty after a load that succeeded.
    const char* GetLoadError() const;

    /// The longest text or file a load reads: far above any state, preset or preferences file.
    static const int MaxTextBytes = 16 * 1024 * 1024;
    /// The most attributes one element of a loaded text may have; the documents of the system
    /// give an element one at most.
    static const int MaxAttributes = 256;

private:
    bool Adopt(std::unique_ptr<TiXmlDocument> document);

    std::string m_loadError;
};

} // namespace Serialization
} // namespace Orvex
