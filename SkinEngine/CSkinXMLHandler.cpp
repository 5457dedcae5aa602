/*
 * Feeds one skin file to the Xerces SAX2 reader and turns the reader's callbacks into calls on a
 * CSkinParser. The file is first loaded whole into memory, checked against the size limit and
 * counted by the parser, and only then parsed from that buffer. Element names and attributes are
 * converted to UTF-8 on the way, and the library's messages reach the parser with their line
 * numbers. Errors in the XML are recorded in the parser's m_success, while the result of ReadFile
 * tells whether reading failed or an exception ended it.
 */
#include "SkinEngine/CSkinXMLHandler.h"

#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/CXMLNamedAttributes.h"
#include "SkinEngine/SkinLimits.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvex {
namespace SkinEngine {

namespace {

// Thrown through the library to stop a file that declares an entity (already reported).
struct CEntityRefused
{
};

const char* const kTooLarge = ": file larger than the 16 MiB a skin file may have, not read";

// The whole file, read by its byte path: the library is then given bytes, never a system id
// that it could take for a URL. Only a regular file of at most the file cap is read; the open
// does not wait (a FIFO would block it) and nothing is read from a device. False with the
// reason in why.
bool ReadBytes(const char* path, std::vector<char>& bytes, const char*& why)
{
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
    {
        why = ": file cannot be read";
        return false;
    }
    struct stat status;
    // The open descriptor is examined, not the path, so the type and size belong to the very file
    // that is read below.
    bool ok = ::fstat(descriptor, &status) == 0;
    if (!ok || !S_ISREG(status.st_mode))
    {
        why = ": not a regular file, not read";
        ok = false;
    }
    else if (static_cast<unsigned long long>(status.st_size) > SkinLimits::kMaxFileBytes)
    {
        why = kTooLarge;
        ok = false;
    }
    if (ok)
    {
        // The reported size is only a first guess; the loop goes on until read returns 0.
        bytes.resize(static_cast<std::size_t>(status.st_size));
        std::size_t filled = 0;
        // A file of 1000 bytes fills the buffer on the first read, the buffer grows to 5096, the
        // next read returns 0 and the final resize cuts it back to 1000. An empty file takes the
        // same path, starting with the growth to 4096.
        for (;;)
        {
            // One byte more than the cap, to notice a file that grew while it was read.
            if (filled == bytes.size() && bytes.size() <= SkinLimits::kMaxFileBytes)
                bytes.resize(bytes.size() + 4096);
            // The buffer is still full only when it was already above the cap and did not grow.
            // Without this exit, read would be asked for 0 bytes and its result of 0 would look
            // like the end of the file.
            if (filled == bytes.size())
            {
                why = kTooLarge;
                ok = false;
                break;
            }
            const ssize_t n = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
            // A signal interrupted the call before any data arrived, so it is simply repeated.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
            {
                why = ": file cannot be read";
                ok = false;
                break;
            }
            if (n == 0)
                break;
            filled += static_cast<std::size_t>(n);
        }
        bytes.resize(filled);
        // Growth in steps of 4096 can carry the data past the cap without filling the buffer, so
        // the final length is checked as well.
        if (ok && filled > SkinLimits::kMaxFileBytes)
        {
            why = kTooLarge;
            ok = false;
        }
    }
    ::close(descriptor);
    return ok;
}

} // namespace

CSkinXMLHandler::CSkinXMLHandler(CSkinParser& parser) : m_parser(parser), m_locator(nullptr) {}

bool CSkinXMLHandler::ReadFile(CSkinParser& parser, const char* path)
{
    std::vector<char> bytes;
    const char* why = nullptr;
    bool read = false;
    try
    {
        read = ReadBytes(path, bytes, why);
    }
    catch (const std::bad_alloc&)
    {
        why = ": out of memory while reading the file";
    }
    if (!read)
    {
        Core::CCharString text(path);
        text.Append(why);
        parser.LogMessage(Core::IMessageLog::kError, text);
        return false;
    }
    // The bytes are counted before parsing, so a refused file delivers no element to the parser.
    if (!parser.CountFileBytes(path, bytes.size()))
        return false;

    CSkinXMLHandler handler(parser);
    // The previous reader is remembered because one file can be read while another is still being
    // parsed.
    CSkinXMLHandler* const keptReader = parser.m_currentReader;
    bool result = true;
    try
    {
        std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        // Without this registration the reader would not call internalEntityDecl, and entity
        // declarations would go unnoticed.
        reader->setDeclarationHandler(&handler);
        // A skin reads no external DTD or entity: nothing outside the skin files is opened.
        reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        // The skin language sees qualified names only; namespace scopes would make deeply
        // nested files take time quadratic in their depth.
        reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, false);
        parser.m_currentReader = &handler;

        xercesc::TranscodeFromStr systemId(reinterpret_cast<const XMLByte*>(path), std::strlen(path), "UTF-8");
        // The last argument leaves the buffer with this function, so bytes must outlive the parse.
        // The system id only names the source; the content comes from memory.
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), systemId.str(),
                                          false);
        reader->parse(source);
    }
    catch (const CEntityRefused&)
    {
        // Nothing is logged here because internalEntityDecl reported the reason before it threw.
        result = false;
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
    // The handler lives on this stack frame, so the parser must not keep pointing to it. Every
    // exception from the block above is caught, which means this line is reached on each of those
    // paths.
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
    // The local copy keeps the pointer valid during the call even if m_currentElementName is
    // assigned again meanwhile.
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

// The locator belongs to the library and is only borrowed; GetLineNumber uses it while the file is
// being parsed.
void CSkinXMLHandler::setDocumentLocator(const xercesc::Locator* locator) { m_locator = locator; }

void CSkinXMLHandler::resetDocument() {}

void CSkinXMLHandler::resetErrors() {}

void CSkinXMLHandler::warning(const xercesc::SAXParseException& exception)
{
    // A warning leaves m_success alone, unlike the two handlers below.
    Report(Core::IMessageLog::kWarning, "", exception);
}

void CSkinXMLHandler::error(const xercesc::SAXParseException& exception)
{
    m_parser.m_success = false;
    Report(Core::IMessageLog::kError, "line ", exception);
}

void CSkinXMLHandler::fatalError(const xercesc::SAXParseException& exception)
{
    // Nothing is thrown, so the failure travels through m_success and not through the catch blocks
    // of ReadFile.
    m_parser.m_success = false;
    Report(Core::IMessageLog::kError, "Fatal error line ", exception);
}

void CSkinXMLHandler::internalEntityDecl(const XMLCh* name, const XMLCh*)
{
    m_parser.m_success = false;
    Core::CCharString text("entity '");
    text.Append(CXMLNamedAttributes::ToUTF8(name));
    text.Append("' refused: a skin may not declare entities, the file is not read further");
    m_parser.OnXMLMessage(Core::IMessageLog::kError, "line ", GetLineNumber(), text.GetString());
    // The exception leaves the library's parse call and ends in ReadFile, which returns false.
    throw CEntityRefused();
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
