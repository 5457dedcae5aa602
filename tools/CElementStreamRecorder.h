#pragma once

#include "SkinEngine/CSkinParser.h"
#include "core/CCharString.h"
#include "core/CMemMessageLog.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace SkinEngine {

/// Accepts elements of a skin parser by name and writes down the stream it receives: one line
/// per start (the name, then its attributes sorted by name as name="value") and per end
/// ("/" and the name), indented by two spaces per open element.
class CElementStreamRecorder
{
public:
    /// The parser is borrowed; the recorder must outlive its use of the parser's handlers.
    explicit CElementStreamRecorder(CSkinParser& parser);
    CElementStreamRecorder(const CElementStreamRecorder&) = delete;
    CElementStreamRecorder& operator=(const CElementStreamRecorder&) = delete;
    ~CElementStreamRecorder();

    /// Registers start and end handlers for name; with failing, the start handler records the
    /// element and returns false.
    void Accept(const char* name, bool failing = false);
    const std::string& GetStream() const { return m_stream; }

    /// The log's messages, one line each: "error: ", "warning: " or "info: " and the text.
    static std::string FormatLog(const CoreUtilities::CMemMessageLog& log);

private:
    class CNameHandler;

    bool Start(const char* name, const Containers::IConstNamedAttributes& attributes, bool result);
    bool End(const char* name);

    CSkinParser& m_parser;
    std::vector<std::unique_ptr<CNameHandler>> m_handlers;
    std::string m_stream;
    int m_depth;
};

} // namespace SkinEngine
} // namespace Orvex
