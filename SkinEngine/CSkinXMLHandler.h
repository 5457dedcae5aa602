#pragma once

#include <xercesc/sax2/DefaultHandler.hpp>

namespace Orvex {
namespace SkinEngine {

class CSkinParser;

/// The content and error handler of the XML library's SAX2 reader for one skin file: it hands
/// element starts and ends and the library's messages to its skin parser. Only the skin
/// reader's files include this header.
class CSkinXMLHandler : public xercesc::DefaultHandler
{
public:
    /// Reads the file at path (normalised) into parser. False when the file could not be read
    /// or an exception stopped the reading (logged as "Out of memory" or "Internal error").
    /// The library must be initialised.
    static bool ReadFile(CSkinParser& parser, const char* path);

    void startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName,
                      const xercesc::Attributes& attributes) override;
    void endElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName) override;
    void characters(const XMLCh* chars, XMLSize_t length) override;
    void setDocumentLocator(const xercesc::Locator* locator) override;
    void resetDocument() override;
    void warning(const xercesc::SAXParseException& exception) override;
    void error(const xercesc::SAXParseException& exception) override;
    void fatalError(const xercesc::SAXParseException& exception) override;
    void resetErrors() override;
    /// A skin may not declare entities: the first internal entity declaration stops the file
    /// with an error, before any entity is expanded.
    void internalEntityDecl(const XMLCh* name, const XMLCh* value) override;

    /// The line being read, 0 without a locator.
    unsigned long long GetLineNumber() const;

private:
    explicit CSkinXMLHandler(CSkinParser& parser);

    void Report(int type, const char* prefix, const xercesc::SAXParseException& exception);

    CSkinParser& m_parser;
    const xercesc::Locator* m_locator;
};

} // namespace SkinEngine
} // namespace Orvex
