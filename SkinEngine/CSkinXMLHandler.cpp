#include "SkinEngine/CSkinXMLHandler.h"

#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/CXMLNamedAttributes.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace Orvex {
namespace SkinEngine {

namespace {

// The whole file, read by its byte path: the library is then given bytes, never a system id
// that it could take for a URL.
bool ReadBytes(const char* path, std::vector<char>& bytes)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    char buffer[16384];
    bool ok = true;
    for (;;)
    {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (n < sizeof buffer)
        {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    return ok;
}

} // namespace

CSkinXMLHandler::CSkinXMLHandler(CSkinParser& parser) : m_parser(parser), m_locator(nullptr) {}

bool CSkinXMLHandler::ReadFile(CSkinParser& parser, const char* path)
{
    std::vector<char> bytes;
    if (!ReadBytes(path, bytes))
    {
        Core::CCharString text(path);
        text.Append(": file cannot be read");
        parser.LogMessage(Core::IMessageLog::kError, text);
        return false;
    }

    CSkinXMLHandler handler(parser);
    CSkinXMLHandler* const keptReader = parser.m_currentReader;
    bool result = true;
    try
    {
        std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        // A skin reads no external DTD or entity: nothing outside the skin files is opened.
        reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        // The skin language sees qualified names only; namespace scopes would make deeply
        // nested files take time quadratic in their depth.
        reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, false);
        parser.m_currentReader = &handler;

        xercesc::TranscodeFromStr systemId(reinterpret_cast<const XMLByte*>(path), std::strlen(path), "UTF-8");
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), systemId.str(),
                                          false);
        reader->parse(source);
    }
    catch (const xercesc::OutOfMemoryException&)
    {
        parser.LogMessage(Core::IMessageLog::kError, "Out of memory");
        result = false;
    }
    catch (const std::bad_alloc&)
    {
        parser.LogMessage(Core::IMessageLog::kError, "Out of memory");
        result = false;
    }
    catch (...)
    {
        parser.LogMessage(Core::IMessageLog::kError, "Internal error");
        result = false;
    }
    parser.m_currentReader = keptReader;
    return result;
}

void CSkinXMLHandler::startElement(const XMLCh*, const XMLCh*, const XMLCh* qualifiedName,
                                   const xercesc::Attributes& attributes)
{
    m_parser.m_currentElementName = CXMLNamedAttributes::ToUTF8(qualifiedName);
    CXMLNamedAttributes set;
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
        set.SetXMLValue(attributes.getQName(i), attributes.getValue(i));
    const Core::CCharString name(m_parser.m_currentElementName);
    m_parser.OnElementStart(name.GetString(), set);
}

void CSkinXMLHandler::endElement(const XMLCh*, const XMLCh*, const XMLCh* qualifiedName)
{
    const Core::CCharString name = CXMLNamedAttributes::ToUTF8(qualifiedName);
    m_parser.OnElementEnd(name.GetString());
}

void CSkinXMLHandler::characters(const XMLCh*, XMLSize_t)
{
    // The skin language has no text content.
}

void CSkinXMLHandler::setDocumentLocator(const xercesc::Locator* locator) { m_locator = locator; }

void CSkinXMLHandler::resetDocument() {}

void CSkinXMLHandler::resetErrors() {}

void CSkinXMLHandler::warning(const xercesc::SAXParseException& exception)
{
    Report(Core::IMessageLog::kWarning, "", exception);
}

void CSkinXMLHandler::error(const xercesc::SAXParseException& exception)
{
    m_parser.m_success = false;
    Report(Core::IMessageLog::kError, "line ", exception);
}

void CSkinXMLHandler::fatalError(const xercesc::SAXParseException& exception)
{
    m_parser.m_success = false;
    Report(Core::IMessageLog::kError, "Fatal error line ", exception);
}

void CSkinXMLHandler::Report(int type, const char* prefix, const xercesc::SAXParseException& exception)
{
    const Core::CCharString message = CXMLNamedAttributes::ToUTF8(exception.getMessage());
    m_parser.OnXMLMessage(type, prefix, static_cast<unsigned long long>(exception.getLineNumber()),
                          message.GetString());
}

unsigned long long CSkinXMLHandler::GetLineNumber() const
{
    return m_locator != nullptr ? static_cast<unsigned long long>(m_locator->getLineNumber()) : 0;
}

} // namespace SkinEngine
} // namespace Orvex
