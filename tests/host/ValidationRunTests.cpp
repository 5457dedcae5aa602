/*
 * Runs checks in child processes and through whole validation runs, then compares the reasons and
 * the printed lines with exact expected text. The first tests drive the child process runner
 * alone, with checks that return, throw, abort, exit or hang. The later ones hand a list of
 * checks, options and a fake bundle loader to a run, which prints into a string stream that is
 * split into lines for comparison. Changing the wording of a reason or of an output line therefore
 * means changing the expectations here too.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "host/validate/CCheckProcess.h"
#include "host/validate/CValidationRun.h"
#include "tests/host/CFakeGainBundle.h"

using namespace Orvex::Host::Validation;
using Testing::CFakeGainBundle;

namespace {

// getline drops the newline and gives no extra entry for a trailing one, so "a\nb\n" becomes two
// lines and an empty text an empty vector.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// With once set, the check runs a single time for all bundles together instead of once per bundle.
CCheck Named(std::string name, std::function<CCheckResult(CCheckContext&)> run, bool once = false)
{
    return {std::move(name), std::move(run), once};
}

} // namespace

TEST(CCheckProcess, ReportsHowAChildEndsAndGoesOnAfterIt)
{
    // The limit also stands in the text expected of the hung row, so both change together. It has
    // to leave the other rows time to finish.
    const CCheckProcess process(std::chrono::milliseconds(500));
    struct SCase
    {
        const char* what;
        std::function<CCheckResult()> check;
        bool passed;
        std::string reason;
    };
    // Each check ends its child in another way, and the parent has to survive every row to reach
    // the next. The line break in the failure text comes back as a space, which keeps a reason on
    // one line of output.
    const SCase cases[] = {
        {"a pass", [] { return CCheckResult::Pass("fine"); }, true, "fine"},
        {"a failure", [] { return CCheckResult::Fail("broken\non two lines"); }, false, "broken on two lines"},
        {"an exception", []() -> CCheckResult { throw std::runtime_error("bad"); }, false, "threw an exception: bad"},
        {"an abort", []() -> CCheckResult { std::abort(); }, false, "crashed with signal 6 (Aborted)"},
        {"an exit", []() -> CCheckResult { _exit(3); }, false, "exited with status 3 without a result"},
        {"a hang",
         []() -> CCheckResult {
             // pause() returns when a handler has dealt with a signal, so the loop is what keeps
             // this child from ever ending by itself.
             for (;;)
                 pause();
         },
         false, "hung: no result within 500 ms"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The reason says how each row ended: the hung row by its limit, not by its end.
        const CCheckResult result = process.Run(c.check);
        EXPECT_EQ(result.passed, c.passed);
        EXPECT_EQ(result.reason, c.reason);
    }
}

TEST(CCheckProcess, AChildsChangesStayInTheChild)
{
    // Static, so that the lambda can write to it without a capture.
    static int touched = 0;
    const CCheckProcess process(std::chrono::seconds(5));
    // A pass shows that the lambda ran to its return after setting touched. Without it, the zero
    // below would prove nothing.
    EXPECT_TRUE(process
                    .Run([] {
                        touched = 1;
                        return CCheckResult::Pass("");
                    })
                    .passed);
    EXPECT_EQ(touched, 0);
}

TEST(CValidationRun, PrintsTheSeedFirstThenOneLinePerCheckAndBundleThenASummary)
{
    // The first three checks run for each bundle and the last once, so two bundles give 2 * 3 + 1
    // = 7 checks.
    const std::vector<CCheck> checks = {
        Named("good", [](CCheckContext&) { return CCheckResult::Pass("all fine"); }),
        Named("crash", [](CCheckContext&) -> CCheckResult { std::abort(); }),
        Named("bad", [](CCheckContext& c) { return CCheckResult::Fail("no good in " + c.GetBundlePath()); }),
        Named(
            "together", [](CCheckContext& c) { return CCheckResult::Pass(std::to_string(c.GetAllBundles().size())); },
            true),
    };
    CValidationRun::SOptions options;
    options.seed = 42;
    options.limit = std::chrono::seconds(10);
    const CValidationRun run(CFakeGainBundle::MakeLoader(CFakeGainBundle::EFault::None), checks, options);
    std::ostringstream out;
    // Run returns the number of failed checks: crash and bad fail for both bundles, so 4. Checks
    // see the path as it was passed in, with its trailing slash, while the printed name has
    // neither slash nor extension.
    EXPECT_EQ(run.Run({"build/bundles/Ambrel.aaxplugin", "/x/Festor.aaxplugin/"}, out), 4);
    const std::vector<std::string> expected = {
        "seed: 42",
        "PASS Ambrel good: all fine",
        "FAIL Ambrel crash: crashed with signal 6 (Aborted)",
        "FAIL Ambrel bad: no good in build/bundles/Ambrel.aaxplugin",
        "PASS Festor good: all fine",
        "FAIL Festor crash: crashed with signal 6 (Aborted)",
        "FAIL Festor bad: no good in /x/Festor.aaxplugin/",
        "PASS all bundles together: 2",
        "validate: 7 checks, 4 failed",
    };
    EXPECT_EQ(Lines(out.str()), expected);
}

TEST(CValidationRun, RunsTheChecksNamedOnlyAndEachNamedFullWithEveryRate)
{
    // Passes with its mode as the reason, so that the output shows which mode each check was
    // given.
    auto says = [](CCheckContext& c) { return CCheckResult::Pass(c.IsQuick() ? "quick" : "full"); };
    const std::vector<CCheck> checks = {Named("first", says), Named("second", says), Named("together", says, true)};
    struct SRow
    {
        const char* what;
        bool quick;
        // An empty only selects every check. The names in full lift single checks out of quick
        // mode and select nothing by themselves.
        std::vector<std::string> only, full;
        std::vector<std::string> lines; // between the seed and the summary
    };
    const SRow rows[] = {
        {"everything in full", false, {}, {}, {"A first: full", "A second: full", "all bundles together: full"}},
        {"everything quick", true, {}, {}, {"A first: quick", "A second: quick", "all bundles together: quick"}},
        {"one check in full, the others quick",
         true,
         {},
         {"second"},
         {"A first: quick", "A second: full", "all bundles together: quick"}},
        {"a check run once in full",
         true,
         {},
         {"together"},
         {"A first: quick", "A second: quick", "all bundles together: full"}},
        {"a full name without quick changes nothing",
         false,
         {},
         {"first"},
         {"A first: full", "A second: full", "all bundles together: full"}},
        {"only one check", false, {"second"}, {}, {"A second: full"}},
        {"only the check run once", true, {"together"}, {}, {"all bundles together: quick"}},
        {"only two, one of them in full",
         true,
         {"first", "together"},
         {"together"},
         {"A first: quick", "all bundles together: full"}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        CValidationRun::SOptions options;
        options.seed = 1;
        options.quick = row.quick;
        options.only = row.only;
        options.full = row.full;
        std::ostringstream out;
        EXPECT_EQ(CValidationRun(CFakeGainBundle::MakeLoader(CFakeGainBundle::EFault::None), checks, options)
                      .Run({"A.aaxplugin"}, out),
                  0);
        std::vector<std::string> expected{"seed: 1"};
        for (const std::string& line : row.lines)
            expected.push_back("PASS " + line);
        // Checks left out by only are not counted: the row with "second" alone expects "validate:
        // 1 checks, 0 failed".
        expected.push_back("validate: " + std::to_string(row.lines.size()) + " checks, 0 failed");
        EXPECT_EQ(Lines(out.str()), expected);
    }
}

TEST(CValidationRun, TheSameSeedReplaysTheSameRandomNumbersPerCheck)
{
    const std::vector<CCheck> checks = {
        Named("first", [](CCheckContext& c) { return CCheckResult::Pass(std::to_string(c.GetRandom()())); }),
        Named("second", [](CCheckContext& c) { return CCheckResult::Pass(std::to_string(c.GetRandom()())); }),
    };
    // Builds a new run for every call, so equal output can only come from the seed and not from
    // state kept in a run.
    auto runWith = [&](uint32_t seed) {
        CValidationRun::SOptions options;
        options.seed = seed;
        std::ostringstream out;
        CValidationRun(CFakeGainBundle::MakeLoader(CFakeGainBundle::EFault::None), checks, options)
            .Run({"a", "b"}, out);
        return Lines(out.str());
    };
    const std::vector<std::string> first = runWith(7);
    EXPECT_EQ(runWith(7), first);
    // The seed line, two checks for each of two bundles and the summary make six. This one is an
    // ASSERT because the lines below index into the vector.
    ASSERT_EQ(first.size(), 6u);
    // Each check has numbers of its own, the same for every bundle.
    EXPECT_NE(first[1].substr(first[1].find(':')), first[2].substr(first[2].find(':')));
    EXPECT_EQ(first[1].substr(first[1].find(':')), first[3].substr(first[3].find(':')));
    // Both are the first check on bundle a, so the whole lines differ only if the numbers do.
    EXPECT_NE(runWith(8)[1], first[1]);
}

TEST(CValidationRun, NamesBundlesAfterTheirFolderWithoutTheExtension)
{
    // Folders, any number of trailing slashes and the extension go, and a name without an
    // extension stays as it is.
    EXPECT_EQ(CValidationRun::GetBundleName("build/release/bundles/Dessip.aaxplugin"), "Dessip");
    EXPECT_EQ(CValidationRun::GetBundleName("Corvane.aaxplugin///"), "Corvane");
    EXPECT_EQ(CValidationRun::GetBundleName("/tmp/plain"), "plain");
}
