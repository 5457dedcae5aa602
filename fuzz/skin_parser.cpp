// The skin parser on a skin file and the files it includes. The input is split at its NUL
// bytes (which no XML text holds) into "skin.xml" and the included files "a.xml", "b.xml",
// "c.xml" and "sub/d.xml", written into a folder of their own, so that the includes of the
// skin point into the input's own folder.
// Invariants: every element start that reaches a handler is followed by exactly one end of the
// same element, innermost first, and none is left open when the parse returns; a failed parse
// logs an error; a second parse with the same parser gives the same elements, result and log.

#include "FuzzCheck.h"
#include "FuzzFolder.h"

#include "SkinEngine/CSkinParser.h"
#include "core/CMemMessageLog.h"
#include "core/CNamedEntriesWalk.h"
#include "core/TArgReturnCommand.h"
#include "core/TReturnCommand.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Orvex;
using namespace Orvex::SkinEngine;

namespace {

const char* const kFiles[] = {"skin.xml", "a.xml", "b.xml", "c.xml", "sub/d.xml"};
const char* const kAccepted[] = {"SKIN", "ROW", "COLUMN", "K", "TEXT", "KNOB", "BOXED", "IMAGE", "WIDGET"};

// Records the element stream and checks that starts and ends pair up.
class CStream
{
public:
    class CNameHandler
    {
    public:
        CNameHandler(CStream& stream, const char* name) : m_stream(stream), m_name(name) {}
        bool OnStart(const Containers::IConstNamedAttributes& attributes)
        {
            m_stream.m_open.push_back(m_name);
            m_stream.m_text += "<" + m_name;
            for (Containers::CNamedEntriesWalk walk(attributes); !walk.IsDone(); walk.Next())
                m_stream.m_text += std::string(" ") + walk.GetName() + "=" + walk.GetValue();
            m_stream.m_text += ">";
            return true;
        }
        bool OnEnd()
        {
            ORVEX_FUZZ_CHECK(!m_stream.m_open.empty() && m_stream.m_open.back() == m_name);
            m_stream.m_open.pop_back();
            m_stream.m_text += "</" + m_name + ">";
            return true;
        }

    private:
        CStream& m_stream;
        std::string m_name;
    };

    void Register(CSkinParser& parser)
    {
        parser.ResetHandlers();
        m_handlers.clear();
        for (const char* name : kAccepted)
        {
            m_handlers.emplace_back(new CNameHandler(*this, name));
            CNameHandler* handler = m_handlers.back().get();
            parser.AddElementStartHandler(
                name, new Core::TArgReturnCommand<CNameHandler, bool, const Containers::IConstNamedAttributes&>(
                          handler, &CNameHandler::OnStart));
            parser.AddElementEndHandler(name,
                                        new Core::TReturnCommand<CNameHandler, bool>(handler, &CNameHandler::OnEnd));
        }
    }

    std::vector<std::string> m_open;
    std::string m_text;

private:
    std::vector<std::unique_ptr<CNameHandler>> m_handlers;
};

std::string Messages(const CoreUtilities::CMemMessageLog& log)
{
    std::string text;
    for (int i = 0; i < log.GetCount(); ++i)
        text += std::to_string(log.GetMessage(i).type) + log.GetMessage(i).text.GetString() + "\n";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16384)
        return 0;
    static Orvex::Fuzz::CFuzzFolder folder("orvex-fuzz-skin");
    std::error_code error;
    std::filesystem::create_directories(folder.Path() / "sub", error);

    const std::string input(reinterpret_cast<const char*>(data), size);
    folder.WriteSplitFiles(input, kFiles, sizeof kFiles / sizeof kFiles[0]);
    const std::string skin = (folder.Path() / kFiles[0]).string();

    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(log);
    CStream first;
    first.Register(parser);
    const bool result = parser.Parse(skin.c_str());
    ORVEX_FUZZ_CHECK(first.m_open.empty());
    if (!result)
        ORVEX_FUZZ_CHECK(log.GetMessageCount(Core::IMessageLog::kError) > 0);
    const std::string messages = Messages(log);

    log.Clear();
    CStream second;
    second.Register(parser);
    ORVEX_FUZZ_CHECK(parser.Parse(skin.c_str()) == result);
    ORVEX_FUZZ_CHECK(second.m_open.empty());
    ORVEX_FUZZ_CHECK(second.m_text == first.m_text);
    ORVEX_FUZZ_CHECK(Messages(log) == messages);
    parser.ClearHandlers();
    return 0;
}
