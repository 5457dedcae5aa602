/*
 * Two threads parse one skin file repeatedly while a third keeps reading its own character set,
 * which shows whether the parser's switch to the C locale stays within the parsing thread. A start
 * handler for PROBE samples the locale from inside the parse, the only time the switch can be
 * seen. Each parsing thread fills its own result slot, and the main thread reads the slots after
 * the joins, so only the stop flag and the watcher's counter are atomic.
 */
#include "SkinTestSupport.h"

#include "core/TArgReturnCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <string>
#include <thread>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace Orvex::SkinEngine::Testing;

namespace {

// Notes the character set that the parsing thread is in when a PROBE element is handled.
class CLocaleProbe
{
public:
    explicit CLocaleProbe(CSkinParser& parser)
    {
        parser.AddElementStartHandler(
            "PROBE", new Core::TArgReturnCommand<CLocaleProbe, bool, const Containers::IConstNamedAttributes&>(
                         this, &CLocaleProbe::OnProbe));
    }

    int probes = 0;
    int outsideC = 0;

private:
    bool OnProbe(const Containers::IConstNamedAttributes&)
    {
        ++probes;
        // This is glibc's name for plain ASCII, its codeset in the C locale; another C library may
        // name it differently.
        if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") != 0)
            ++outsideC;
        return true;
    }
};

} // namespace

TEST(CSkinParserThreads, ParsesOnTwoThreadsPutOnlyTheirOwnThreadInTheCLocale)
{
    // The process must start in a UTF-8 locale, or the watcher could not tell a leaked switch from
    // its normal state.
    ASSERT_NE(nullptr, std::setlocale(LC_ALL, "C.UTF-8"));
    TempFolder folder;
    folder.Write("inc.xml", "<ROW unit=\"\xC2\xB5s\"><PROBE/></ROW>");
    const std::string path =
        folder.Write("skin.xml", "<SKIN><REPEAT count=\"20\"><PROBE/></REPEAT><INCLUDE file=\"inc.xml\"/></SKIN>");

    // Another thread of the process watches its own locale all along.
    std::atomic<bool> stop(false);
    std::atomic<int> watcherChanges(0);
    std::thread watcher([&] {
        while (!stop.load())
            if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
                ++watcherChanges;
    });

    const int kParses = 25;
    struct CResult
    {
        int failures = 0;
        int probes = 0;
        int outsideC = 0;
        int wrongStreams = 0;
    } results[2];
    auto parse = [&](CResult& result) {
        for (int i = 0; i < kParses; ++i)
        {
            CRecordingParser recording("SKIN ROW");
            CLocaleProbe probe(recording.parser);
            const CExpansion expansion = recording.Parse(path);
            result.failures += expansion.result ? 0 : 1;
            result.probes += probe.probes;
            result.outsideC += probe.outsideC;
            // PROBE is missing here because the recorder accepts only SKIN and ROW.
            if (expansion.stream != "SKIN\n  ROW unit=\"\xC2\xB5s\"\n  /ROW\n/SKIN\n")
                ++result.wrongStreams;
        }
    };
    std::thread first(parse, std::ref(results[0]));
    std::thread second(parse, std::ref(results[1]));
    first.join();
    second.join();
    stop = true;
    watcher.join();

    for (const CResult& result : results)
    {
        EXPECT_EQ(0, result.failures);
        // Each parse meets 20 repeated probes plus one in the included file, so 25 parses give
        // 525.
        EXPECT_EQ(kParses * 21, result.probes);
        EXPECT_EQ(0, result.outsideC);
        EXPECT_EQ(0, result.wrongStreams);
    }
    EXPECT_EQ(0, watcherChanges.load());
    EXPECT_STREQ("UTF-8", nl_langinfo(CODESET));
    EXPECT_STREQ("C.UTF-8", std::setlocale(LC_ALL, nullptr));
    std::setlocale(LC_ALL, "C");
}
