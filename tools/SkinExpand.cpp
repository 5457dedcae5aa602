// skin-expand [--root NAME] FILE: parses a skin with a handler that accepts every element and
// prints the expanded element stream, then the message log. The root check is the one the skin
// window applies: NAME must be the top element and may not stand again inside (SKIN by default
// when the file's top element is SKIN; no check otherwise). Exit status 0 when the parse
// succeeded, 1 when it failed, 2 on a usage error.

#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/SkinElementNames.h"
#include "tools/CElementStreamRecorder.h"
#include "tools/TopElementName.h"
#include "core/CMemMessageLog.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

using namespace Orvex;

namespace {

const char* const kSkippingStart = "Skipping '";
const char* const kSkippingEnd = "': unknown tag";
const char* const kRedefinitionEnd =
    ": you cannot redefine reserved elements. Please choose another name for your definition";

// The name in a message "<start><name><end>", or "" when the message has another form.
std::string NameIn(const char* text, const char* start, const char* end)
{
    const std::string message(text);
    const std::size_t startLength = std::strlen(start);
    const std::size_t endLength = std::strlen(end);
    if (message.size() < startLength + endLength || message.compare(0, startLength, start) != 0 ||
        message.compare(message.size() - endLength, endLength, end) != 0)
        return std::string();
    return message.substr(startLength, message.size() - startLength - endLength);
}

} // namespace

int main(int argc, char** argv)
{
    const bool withRoot = argc == 4 && std::strcmp(argv[1], "--root") == 0;
    if ((argc != 2 && !withRoot) || std::strcmp(argv[1], "--help") == 0)
    {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "usage: skin-expand [--root NAME] FILE\n"
                     "Prints the element stream of the skin FILE after its includes, variables, definitions,\n"
                     "templates and repeats are expanded, then its messages. NAME must be the top element\n"
                     "and no other (SKIN by default when the top element is SKIN).\n");
        return argc == 2 ? 0 : 2;
    }
    const char* const path = argv[argc - 1];
    std::string root = withRoot ? argv[2] : std::string();
    if (!withRoot && SkinEngine::ReadTopElementName(path) == SkinEngine::ElementNames::kSkin)
        root = SkinEngine::ElementNames::kSkin;

    // The parser has no catch-all handler: the names of the elements that reached no handler
    // are taken from the messages of one pass and accepted in the next, until none is left. A
    // name that a DEFINE of the skin defines is not accepted, so that the definition stands.
    std::set<std::string> accepted;
    std::set<std::string> definedNames;
    for (int pass = 0;; ++pass)
    {
        CoreUtilities::CMemMessageLog log;
        SkinEngine::CSkinParser parser(log);
        SkinEngine::CElementStreamRecorder recorder(parser);
        for (const std::string& name : accepted)
            recorder.Accept(name.c_str());
        parser.SetRootElementName(root.c_str());
        const bool succeeded = parser.Parse(path);

        bool changed = false;
        for (int i = 0; i < log.GetCount(); ++i)
        {
            const char* text = log.GetMessage(i).text.GetString();
            const std::string skipped = NameIn(text, kSkippingStart, kSkippingEnd);
            if (!skipped.empty() && definedNames.count(skipped) == 0 && accepted.insert(skipped).second)
                changed = true;
            const std::string defined = NameIn(text, "", kRedefinitionEnd);
            if (!defined.empty() && accepted.erase(defined) != 0)
            {
                definedNames.insert(defined);
                changed = true;
            }
        }
        if (!changed || pass == 16)
        {
            std::fputs(recorder.GetStream().c_str(), stdout);
            std::fputs(SkinEngine::CElementStreamRecorder::FormatLog(log).c_str(), stdout);
            return succeeded ? 0 : 1;
        }
    }
}
