/*
 * Turns a parser's callbacks for chosen element names into indented text. Accept gives each name a
 * handler object that remembers it and forwards starts and ends to the recorder, which appends to
 * one shared stream and moves one shared depth. A name has to be accepted before the parse that
 * should record it, and the stream is not cleared between parses.
 */
#include "tools/CElementStreamRecorder.h"

#include "core/CNamedEntriesWalk.h"
#include "core/TArgReturnCommand.h"
#include "core/TReturnCommand.h"

#include <algorithm>
#include <utility>

namespace Orvex {
namespace SkinEngine {

// The handlers of one element name: the parser's commands carry no name of their own.
class CElementStreamRecorder::CNameHandler
{
public:
    CNameHandler(CElementStreamRecorder& recorder, const char* name, bool failing)
        : m_recorder(recorder), m_name(name), m_failing(failing)
    {
    }

    bool OnStart(const Containers::IConstNamedAttributes& attributes)
    {
        return m_recorder.Start(m_name.GetString(), attributes, !m_failing);
    }
    bool OnEnd() { return m_recorder.End(m_name.GetString()); }

private:
    CElementStreamRecorder& m_recorder;
    Core::CCharString m_name;
    bool m_failing;
};

CElementStreamRecorder::CElementStreamRecorder(CSkinParser& parser) : m_parser(parser), m_depth(0) {}

CElementStreamRecorder::~CElementStreamRecorder() = default;

void CElementStreamRecorder::Accept(const char* name, bool failing)
{
    // The handler lives on the heap because the commands keep its raw address: when the vector
    // grows, only the unique_ptr moves.
    m_handlers.emplace_back(new CNameHandler(*this, name, failing));
    CNameHandler* handler = m_handlers.back().get();
    m_parser.AddElementStartHandler(
        name, new Core::TArgReturnCommand<CNameHandler, bool, const Containers::IConstNamedAttributes&>(
                  handler, &CNameHandler::OnStart));
    m_parser.AddElementEndHandler(name, new Core::TReturnCommand<CNameHandler, bool>(handler, &CNameHandler::OnEnd));
}

bool CElementStreamRecorder::Start(const char* name, const Containers::IConstNamedAttributes& attributes, bool result)
{
    std::vector<std::pair<std::string, std::string>> sorted;
    for (Containers::CNamedEntriesWalk walk(attributes); !walk.IsDone(); walk.Next())
        sorted.emplace_back(walk.GetName(), walk.GetValue());
    // Pairs compare by name, then by value, so the line does not depend on the order of the walk.
    std::sort(sorted.begin(), sorted.end());

    m_stream.append(static_cast<std::size_t>(2 * m_depth), ' ');
    m_stream += name;
    for (const auto& attribute : sorted)
        m_stream += " " + attribute.first + "=\"" + attribute.second + "\"";
    m_stream += "\n";
    // The element counts as open even when result is false.
    ++m_depth;
    return result;
}

bool CElementStreamRecorder::End(const char* name)
{
    // Dropping the depth first lines an end up with its start. It stops at 0, since a negative
    // depth cast to size_t would ask append for a huge count.
    if (m_depth > 0)
        --m_depth;
    m_stream.append(static_cast<std::size_t>(2 * m_depth), ' ');
    m_stream += "/";
    m_stream += name;
    m_stream += "\n";
    return true;
}

std::string CElementStreamRecorder::FormatLog(const CoreUtilities::CMemMessageLog& log)
{
    std::string text;
    for (int i = 0; i < log.GetCount(); ++i)
    {
        const CoreUtilities::CMemMessageLog::CMessage& message = log.GetMessage(i);
        switch (message.type)
        {
            case Core::IMessageLog::kError:
                text += "error: ";
                break;
            case Core::IMessageLog::kWarning:
                text += "warning: ";
                break;
            default:
                text += "info: ";
                break;
        }
        text += message.text.GetString();
        text += "\n";
    }
    return text;
}

} // namespace SkinEngine
} // namespace Orvex
