#include "SkinTestSupport.h"

#include "SkinEngine/SkinLimits.h"
#include "core/TArgReturnCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace Orvex::SkinEngine::Testing;

// The sanitizer runtimes (address, thread) count the live heap themselves; elsewhere malloc does.
extern "C" __attribute__((weak)) std::size_t __sanitizer_get_current_allocated_bytes();

namespace {

std::size_t LiveHeapBytes()
{
    if (__sanitizer_get_current_allocated_bytes != nullptr)
        return __sanitizer_get_current_allocated_bytes();
    return mallinfo2().uordblks;
}

// A log that notes the largest live heap seen whenever a message arrives: the parser logs at
// the moment it refuses, which is when a hostile skin has grown the most.
class CPeakLog : public CoreUtilities::CMemMessageLog
{
public:
    void AddMessage(int type, const char* text, unsigned level) override
    {
        Sample();
        CMemMessageLog::AddMessage(type, text, level);
    }
    void Sample() { m_peak = std::max(m_peak, LiveHeapBytes()); }
    std::size_t GetPeak() const { return m_peak; }

private:
    std::size_t m_peak = 0;
};

// Accepts K (sampling the heap each time) and counts how often it ran.
class CSampler
{
public:
    explicit CSampler(CPeakLog& log) : m_log(log) {}
    bool OnK(const Containers::IConstNamedAttributes&)
    {
        ++count;
        m_log.Sample();
        return true;
    }
    int count = 0;

private:
    CPeakLog& m_log;
};

std::string Chain(int definitions)
{
    std::string skin = "<SKIN><DEFINE><D0 base_type=\"K\"/>";
    for (int i = 1; i < definitions; ++i)
        skin += "<D" + std::to_string(i) + " base_type=\"D" + std::to_string(i - 1) + "\"/>";
    return skin + "</DEFINE><D" + std::to_string(definitions - 1) + "/></SKIN>";
}

// Eight entities, each ten times the one before: 10^8 characters once expanded.
std::string Laughs()
{
    std::string skin = "<?xml version=\"1.0\"?><!DOCTYPE SKIN [<!ENTITY e0 \"0123456789\">";
    for (int i = 1; i < 8; ++i)
        skin += "<!ENTITY e" + std::to_string(i) + " \"" + Repeated("&e" + std::to_string(i - 1) + ";", 10) + "\">";
    return skin + "]><SKIN><K a=\"&e7;\"/></SKIN>";
}

// Each variable holds the one before ten times.
std::string GrowingVariables()
{
    std::string skin = "<SKIN><VARIABLE id=\"v0\" value=\"0123456789\"/>";
    for (int i = 1; i < 9; ++i)
        skin += "<VARIABLE id=\"v" + std::to_string(i) + "\" value=\"" +
                Repeated("$v" + std::to_string(i - 1) + "$", 10) + "\"/>";
    return skin + "<K a=\"$v8$\"/></SKIN>";
}

// A parser whose log samples the heap and whose K handler does too.
struct CSampledParser
{
    CSampledParser() : parser(log), sampler(log)
    {
        parser.AddElementStartHandler(
            "K", new Core::TArgReturnCommand<CSampler, bool, const Containers::IConstNamedAttributes&>(&sampler,
                                                                                                       &CSampler::OnK));
    }
    CPeakLog log;
    CSkinParser parser;
    CSampler sampler;
};

struct CHostileCase
{
    const char* what;
    // Writes the skin (and what it names) into the folder; returns the path to parse.
    std::function<std::string(const TempFolder&)> write;
    const char* message; // text within the error that names the bound
    // The element starts the parse may dispatch, expansions included, before it stops: by
    // default the few the skin itself holds.
    std::size_t elements = 16;
};

std::vector<CHostileCase> HostileCases()
{
    const auto skin = [](std::string text) {
        return [text](const TempFolder& folder) { return folder.Write("skin.xml", text); };
    };
    return {
        {"a chain of ten thousand definitions", skin(Chain(10000)),
         "the chain of definitions is longer than the 64 definitions an element may go through",
         // SKIN, DEFINE and the definitions read, then the used one and its chain up to the bound
         10000 + 2 + 1 + SkinLimits::kMaxDefinitionChain},
        {"entities that expand to a hundred million characters", skin(Laughs()),
         "entity 'e0' refused: a skin may not declare entities"},
        {"/dev/zero as the skin file", [](const TempFolder&) { return std::string("/dev/zero"); },
         "/dev/zero: not a regular file, not read"},
        {"an include of a link to /dev/zero",
         [](const TempFolder& folder) {
             EXPECT_EQ(0, symlink("/dev/zero", folder.File("zero.xml").c_str()));
             return folder.Write("skin.xml", "<SKIN><INCLUDE file=\"zero.xml\"/></SKIN>");
         },
         "zero.xml: not a regular file, not read"},
        {"an include of a FIFO that nobody writes",
         [](const TempFolder& folder) {
             EXPECT_EQ(0, mkfifo(folder.File("fifo.xml").c_str(), 0600));
             return folder.Write("skin.xml", "<SKIN><INCLUDE file=\"fifo.xml\"/></SKIN>");
         },
         "fifo.xml: not a regular file, not read"},
        {"an include of a file above the size bound",
         [](const TempFolder& folder) {
             const std::string big = folder.File("big.xml");
             EXPECT_EQ(0, truncate(folder.Write("big.xml", "<K/>").c_str(), 17 * 1024 * 1024));
             return folder.Write("skin.xml", "<SKIN><INCLUDE file=\"big.xml\"/></SKIN>");
         },
         "big.xml: file larger than the 16 MiB a skin file may have, not read"},
        {"variables that grow tenfold each", skin(GrowingVariables()),
         "VARIABLE: attribute 'value' grows past the 262144 bytes a value may have when variable 'v4' is replaced"},
        {"a template parameter written a thousand times",
         skin("<SKIN><TEMPLATE id=\"T\"><K a=\"" + Repeated("$p$", 1000) + "\"/></TEMPLATE><T p=\"" +
              Repeated("x", 1000) + "\"/></SKIN>"),
         "K: attribute 'a' is longer than the 262144 bytes a value may have"},
        {"a repeat of 2^31 - 1 elements", skin("<SKIN><REPEAT count=\"2147483647\"><K/></REPEAT></SKIN>"),
         "REPEAT: count 2147483647 is above the 250000 elements one parse may produce"},
        {"a repeat whose count is infinite", skin("<SKIN><REPEAT count=\"1/0\"><K/></REPEAT></SKIN>"),
         ":'1/0' is not a finite number."},
        {"nested repeats of a million elements",
         skin("<SKIN><REPEAT count=\"1000\"><REPEAT count=\"1000\"><K/></REPEAT></REPEAT></SKIN>"),
         "REPEAT: 1000 repeats of a body of 1001 elements are above the 250000 elements one parse may produce"},
        {"repeated values of 200 KB each",
         skin("<SKIN><VARIABLE id=\"big\" value=\"" + Repeated("x", 200000) +
              "\"/><REPEAT count=\"1000\"><K a=\"$big$\"/></REPEAT></SKIN>"),
         "K: more than the 32 MiB of attribute text one parse may produce, the rest is not read",
         // the Ks that fit the text bound, and the one past it
         3 + SkinLimits::kMaxExpandedTextBytes / 200000 + 1},
    };
}

} // namespace

TEST(HostileSkins, EachEndsInAFailedParseNamingItsBoundQuicklyAndInLittleMemory)
{
    for (const CHostileCase& test : HostileCases())
    {
        SCOPED_TRACE(test.what);
        TempFolder folder;
        const std::string path = test.write(folder);
        CSampledParser sampled;
        CSkinParser& parser = sampled.parser;
        CPeakLog& log = sampled.log;
        parser.SetRootElementName("SKIN");
        const std::size_t before = LiveHeapBytes();

        const bool parsed = parser.Parse(path.c_str());

        EXPECT_FALSE(parsed);
        const std::string messages = CElementStreamRecorder::FormatLog(log);
        EXPECT_NE(std::string::npos, messages.find(test.message)) << messages.substr(0, 2000);
        EXPECT_LT(log.GetPeak() > before ? log.GetPeak() - before : 0, std::size_t(100) * 1024 * 1024);

        // Stopped at its bound: the work did not go on past it.
        const CSkinParser::CWork work = parser.GetWork();
        EXPECT_LE(work.elements, test.elements);
        EXPECT_LE(work.attributeBytes, SkinLimits::kMaxExpandedTextBytes + SkinLimits::kMaxValueBytes);
        EXPECT_LE(work.fileBytes, SkinLimits::kMaxBytesReadPerParse + SkinLimits::kMaxFileBytes);
    }
}

TEST(HostileSkins, TheElementBoundStopsAReplayThatNoCountForetold)
{
    // The counts come from a variable: nothing tells before the replay how much it yields.
    TempFolder folder;
    const std::string path =
        folder.Write("skin.xml", "<SKIN><VARIABLE id=\"n\" value=\"1000\"/>"
                                 "<REPEAT count=\"$n$\"><REPEAT count=\"$n$\"><K/></REPEAT></REPEAT></SKIN>");
    CSampledParser sampled;

    EXPECT_FALSE(sampled.parser.Parse(path.c_str()));

    const std::string messages = CElementStreamRecorder::FormatLog(sampled.log);
    EXPECT_NE(std::string::npos,
              messages.find("K: more than the 250000 elements one parse may produce, the rest is not read"));
    // Every element start counts (the SKIN, VARIABLE and REPEATs too): fewer Ks than the bound.
    EXPECT_GT(sampled.sampler.count, 240000);
    EXPECT_LT(sampled.sampler.count, 250000);
}

TEST(HostileSkins, AFileIncludedAgainAndAgainCountsEachTimeAgainstTheBytesOneParseMayRead)
{
    // Sixteen reads of the 4 MiB file fit the 64 MiB bound, the seventeenth does not.
    TempFolder folder;
    folder.Write("big.xml", "<SKIN><K/><!--" + Repeated("x", 4 * 1024 * 1024 - 1024) + "--></SKIN>");
    const std::string path =
        folder.Write("skin.xml", "<SKIN><REPEAT count=\"1000\"><INCLUDE file=\"big.xml\"/></REPEAT></SKIN>");
    CSampledParser sampled;
    sampled.parser.SetRootElementName("SKIN");

    EXPECT_FALSE(sampled.parser.Parse(path.c_str()));

    const std::string messages = CElementStreamRecorder::FormatLog(sampled.log);
    EXPECT_NE(std::string::npos,
              messages.find("big.xml: more than the 64 MiB of skin files one parse may read, the rest is not read"))
        << messages.substr(0, 2000);
    EXPECT_EQ(16, sampled.sampler.count);
    // The file that went past the bound was read, and no other after it.
    EXPECT_LE(sampled.parser.GetWork().fileBytes, SkinLimits::kMaxBytesReadPerParse + 4 * 1024 * 1024);
}
