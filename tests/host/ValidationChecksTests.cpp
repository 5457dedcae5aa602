/*
 * Runs the validation checks and the validate command against fake bundles, with no real plug-in
 * involved. A loader that builds a bundle with a chosen fault goes either straight into one check
 * through a context, or into a whole run whose printed report and exit status are compared. A
 * sound bundle has to pass, and a faulty one has to fail in the check meant for it with a reason
 * that names the fault. A second fake with a free choice of taper and a small drawn editor covers
 * the check that compares the editor with the host's values. Seeds are fixed wherever generated
 * input could alter a result that is compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

#include "host/validate/CValidationRun.h"
#include "host/validate/ValidateCommand.h"
#include "host/validate/ValidationChecks.h"
#include "tests/host/CFakeGainBundle.h"

using namespace Orvex::Host::Validation;
using Testing::CFakeGainBundle;
using EFault = CFakeGainBundle::EFault;

namespace {

// Runs one check outside a validation run, so a crash or a hang would hit the test itself; the
// faults that do so go through CValidationRun or the command instead.
CCheckResult RunCheck(const CCheck& check, EFault fault, bool quick = true)
{
    const BundleLoader loader = CFakeGainBundle::MakeLoader(fault);
    // The check is run for the first name; the second is there for checks that load several
    // bundles together.
    const std::vector<std::string> bundles = {"Fake.aaxplugin", "Other.aaxplugin"};
    // The check's seed is derived from 1234 and its name, so it does not depend on which checks
    // ran before.
    CCheckContext context(loader, bundles.front(), bundles, CValidationRun::GetCheckSeed(1234, check.name), quick);
    return check.run(context);
}

// Replaces out and err and does not append to them, so a test can use the same two strings for
// several commands.
int RunCommand(std::vector<const char*> argv, EFault fault, std::string& out, std::string& err)
{
    std::ostringstream o, e;
    const int status =
        RunValidateCommand(static_cast<int>(argv.size()), argv.data(), CFakeGainBundle::MakeLoader(fault), o, e);
    out = o.str();
    err = e.str();
    return status;
}

// A bundle of one parameter of its own taper, with an editor: one control whose tool tip and
// value text below it show the value, or, when it names its default, "Default" at the default.
class CTaperedBundle : public IValidatedBundle
{
public:
    using Taper = std::function<std::string(double normalized)>;

    // The parameter carries the plain range and the default, the taper makes the texts; nothing
    // here compares the two, so a case has to supply a pair that agrees.
    CTaperedBundle(const CEffectDescription::CParameter& parameter, Taper taper, bool namesDefault)
        : m_taper(std::move(taper)), m_namesDefault(namesDefault)
    {
        m_description.names = {"Tapered", "Tprd"};
        m_description.inputChannels = m_description.outputChannels = 1;
        m_description.inputStemChannels = m_description.outputStemChannels = 1;
        m_description.parameters = {parameter};
    }
    const CEffectDescription& GetDescription() const override { return m_description; }
    std::unique_ptr<IValidatedInstance> CreateInstance(std::string&) override
    {
        // The instance keeps a reference to this bundle and reads the description and taper
        // through it, so the bundle must outlive it.
        return std::make_unique<CInstance>(*this);
    }

private:
    class CInstance : public IValidatedInstance
    {
    public:
        // Starts at the normalized default, so an editor opened before any change already shows
        // the default.
        explicit CInstance(const CTaperedBundle& bundle)
            : m_bundle(bundle), m_value(bundle.m_description.parameters[0].defaultNormalized)
        {
        }
        int32_t Initialize(double, int32_t) override { return 0; }
        // Passes the one channel through unchanged: the parameter has no effect on the sound, just
        // on texts and drawing.
        bool Process(const float* const* inputs, float* const* outputs, int32_t samples) override
        {
            std::copy(inputs[0], inputs[0] + samples, outputs[0]);
            return true;
        }
        void SetProbing(bool) override {}
        SProbeCounts GetProbeCounts() override { return {}; }
        void QueueMIDIInput(const std::vector<SMIDIMessage>&) override {}
        std::vector<SMIDIMessage> TakeMIDIOutput() override { return {}; }
        int32_t MapMIDIInput(int32_t, int32_t, int32_t) override { return -20001; }
        int32_t SetNormalizedValue(int32_t index, double value) override
        {
            if (index != 0)
                return -20001;
            // Stored as given, without clamping or rounding, so that the exact comparison with the
            // default in GetEditorTexts() can succeed.
            m_value = value;
            return 0;
        }
        int32_t GetNormalizedValue(int32_t index, double& value) override
        {
            // Written even for a wrong index; the returned code alone tells the caller whether the
            // value counts.
            value = m_value;
            return index == 0 ? 0 : -20001;
        }
        int32_t ValueToText(int32_t index, double normalized, std::string& text) override
        {
            // Converts the value passed in, not the stored one, so a caller can sample the whole
            // range without moving the parameter.
            text = m_bundle.m_taper(normalized);
            return index == 0 ? 0 : -20001;
        }
        // Refuses every text, so a check cannot get the normalized default by handing the
        // default's text back to this effect.
        int32_t TextToValue(int32_t, const std::string&, double&) override { return -20002; }
        int32_t SaveChunk(uint32_t, std::vector<unsigned char>&) override { return -20007; }
        int32_t LoadChunk(uint32_t, const std::vector<unsigned char>&) override { return -20007; }
        int32_t LoadChunkDirect(uint32_t, const std::vector<unsigned char>&) override { return -20007; }

        bool OpenEditor(int32_t& width, int32_t& height, std::string&) override
        {
            // The same 120 by 100 that DrawEditor() fills; the frames of the control and texts are
            // laid out for that size.
            width = 120;
            height = 100;
            return true;
        }
        std::vector<SToolTip> GetEditorToolTips() override
        {
            // Uses the taper even at the default, so with m_namesDefault set the tool tip and the
            // value text disagree there and nowhere else.
            return {{40, 40, 40, 40, m_bundle.m_description.parameters[0].name + ": " + m_bundle.m_taper(m_value)}};
        }
        std::vector<SShownText> GetEditorTexts() override
        {
            // An exact comparison on purpose: a value that merely rounds to the same text, such as
            // 1000.0 Hz, does not bring up "Default".
            const bool atDefault = m_value == m_bundle.m_description.parameters[0].defaultNormalized;
            // The parameter's name sits above the control and the value below it, as y grows
            // upwards here.
            return {{45, 85, 30, 12, m_bundle.m_description.parameters[0].name, 0, 0},
                    {45, 20, 30, 12, m_bundle.m_namesDefault && atDefault ? "Default" : m_bundle.m_taper(m_value), 1,
                     1}};
        }
        // The control a grey of its value, each text a pattern of its own.
        bool DrawEditor(const std::vector<int32_t>& leaveOutTexts, const std::vector<int32_t>&, SDrawing& drawing,
                        std::string&) override
        {
            // Clears what the caller's drawing held before, so no pixels or texts of an earlier
            // call remain.
            drawing = SDrawing();
            drawing.width = 120;
            drawing.height = 100;
            // An opaque dark background, different from the texts' light colour, so that a text
            // leaves a visible trace where it is drawn.
            drawing.pixels.assign(120 * 100, 0xFF202020u);
            drawing.texts = GetEditorTexts();
            // Fills a frame solid, or as a checkerboard that sets the pixels where x + y is even
            // and leaves the background between them.
            auto fill = [&](const SShownText& r, uint32_t colour, bool pattern) {
                // Rows are stored top first while y counts from the bottom, hence 99 - y: a text
                // at y = 20 with height 12 covers the rows 79 down to 68.
                for (int y = int(r.y); y < int(r.y + r.height); ++y)
                    for (int x = int(r.x); x < int(r.x + r.width); ++x)
                        if (!pattern || (x + y) % 2 == 0)
                            drawing.pixels[size_t(99 - y) * 120 + size_t(x)] = colour;
            };
            // The cast cuts off the fraction, so 0.75 gives 191 from 191.25. The value must lie in
            // 0 to 1, or the shifted copies would run into their neighbours.
            const uint32_t grey = uint32_t(m_value * 255);
            fill({40, 40, 40, 40, "", -1, -1}, 0xFF000000u | grey << 16 | grey << 8 | grey, false);
            // A text left out is missing from the pixels but stays in drawing.texts, so the caller
            // still learns its frame and can compare pictures with and without it.
            for (const SShownText& text : drawing.texts)
                if (std::find(leaveOutTexts.begin(), leaveOutTexts.end(), text.drawn) == leaveOutTexts.end())
                    fill(text, 0xFFE0E0E0u, true);
            return true;
        }

    private:
        const CTaperedBundle& m_bundle;
        double m_value;
    };

    // Fixed at construction and read by the instances through their reference to the bundle.
    const Taper m_taper;
    const bool m_namesDefault;
    CEffectDescription m_description;
};

// One decimal and the unit, so 1000 with "Hz" gives "1000.0 Hz". The expected default texts below
// have to match this form exactly.
std::string Fixed(double value, const char* unit)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, unit);
    return text;
}

} // namespace

// The one test here that runs the whole list of checks directly and not in quick mode, so a check
// that rejects correct behaviour at its full extent shows up.
TEST(ValidationChecks, ASoundGainPassesEveryCheck)
{
    for (const CCheck& check : GetValidationChecks())
    {
        SCOPED_TRACE(check.name);
        const CCheckResult result = RunCheck(check, EFault::None, false);
        EXPECT_TRUE(result.passed) << result.reason;
    }
}

// Pairs a fault with the check that must report it. A fault may appear twice, as NaN output does,
// when two checks have to find it independently.
TEST(ValidationChecks, EachBuiltInFaultIsCaughtByItsCheck)
{
    struct SCase
    {
        EFault fault;
        const char* check;
        /// Every part appears in the reason, in this order: together they name the fault.
        std::vector<std::string> parts;
    };
    const SCase cases[] = {
        {EFault::AllocatesInProcess,
         "real-time safety",
         {" heap allocations on the process thread, in "}},
        {EFault::LosesGainOnRestore, "state", {"\"P1\" restored as"}},
        {EFault::WritesNaN, "audio processing", {"NaN in the output"}},
        {EFault::WritesNaN, "threading", {"NaN in the output"}},
        {EFault::BypassFadesAtAFixedRate,
         "audio processing",
         {"the bypass fade takes ", " ms at 8000 Hz but ",
          " ms at 384000 Hz: the effect does not follow the sample rate"}},
        {EFault::ChangeReachesLate,
         "output follows parameters",
         {"a change of \"P1\" (Gain)", "did not reach the output within the block after it was set"}},
        {EFault::RunsAwayOnFastChanges, "automation", {"beyond the gain's bound", "with changes every 1 samples"}},
        {EFault::NaNAtAllMaximum, "parameter fuzz", {"NaN in the output", "with every parameter at its maximum"}},
        {EFault::BreaksWhenLoadedTwice, "loaded together", {"NaN in the output", "with every bundle loaded"}},
        // The save that runs while the editor opens counts, not only the one while it is open.
        {EFault::FailsFirstSaveFromAThread,
         "editor state",
         {"a state save from another thread failed while the editor opened"}},
    };
    const std::vector<CCheck> checks = GetValidationChecks();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.check);
        // Looks the check up by its name, and the assertion after it stops the test if none has
        // that name, before the iterator is used.
        const auto check =
            std::find_if(checks.begin(), checks.end(), [&](const CCheck& k) { return k.name == c.check; });
        ASSERT_NE(check, checks.end());
        const CCheckResult result = RunCheck(*check, c.fault);
        EXPECT_FALSE(result.passed);
        // The search for a part starts where the one before it was found, so parts in the wrong
        // order fail even when all of them occur.
        size_t at = 0;
        for (const std::string& part : c.parts)
        {
            at = result.reason.find(part, at);
            ASSERT_NE(at, std::string::npos) << "no \"" << part << "\" in: " << result.reason;
        }
    }
    // The allocating fault allocates in every buffer, and the count says so.
    const auto realTime =
        std::find_if(checks.begin(), checks.end(), [](const CCheck& k) { return k.name == "real-time safety"; });
    const std::string reason = RunCheck(*realTime, EFault::AllocatesInProcess).reason;
    long allocations = -1, offending = -1, buffers = -2;
    // The reason has to begin with the count for the first %ld to match; three conversions mean
    // that all three numbers were read.
    ASSERT_EQ(std::sscanf(reason.c_str(), "%ld heap allocations on the process thread, in %ld of %ld buffers",
                          &allocations, &offending, &buffers),
              3)
        << reason;
    // Equal numbers here mean that no buffer was free of allocations, and the next line that there
    // was one for each: 40 buffers need 40 allocations in 40 of 40.
    EXPECT_EQ(offending, buffers);
    EXPECT_EQ(allocations, buffers);
}

// Runs one check against two tapers, each with an editor that shows the value and with one that
// names its default. The second editor serves as a detector for the exact default being set.
TEST(ValidationChecks, TheEditorFollowsHostCheckSetsTheExactDefaultOfEveryTaper)
{
    // The plain range and default as the host reads them from the value texts (the ends of a
    // range that runs downwards swapped), and the effect's own normalized default, far from
    // where a straight line through the ends puts the plain default.
    struct SCase
    {
        const char* name;
        CEffectDescription::CParameter parameter;
        CTaperedBundle::Taper taper;
        const char* defaultText;
    };
    // Solves 20 * 1000^v = 1000 for v, about 0.566. A straight line from 20 to 20000 would put
    // 1000 near 0.049, where this taper gives about 28 Hz.
    const double logDefault = std::log(1000.0 / 20) / std::log(1000.0);
    // In the downwards case 100 - 100 * 0.75 = 25 ms, while a straight line through 0 and 100
    // would give 0.25 and the text "75.0 ms".
    const SCase cases[] = {
        {"logarithmic",
         {"P1", "Cutoff", 20, 20000, 1000, logDefault, 0, false},
         [](double v) { return Fixed(20 * std::pow(1000.0, v), "Hz"); },
         "1000.0 Hz"},
        {"downwards",
         {"P1", "Release", 0, 100, 25, 0.75, 0, false},
         [](double v) { return Fixed(100 - 100 * v, "ms"); },
         "25.0 ms"},
    };
    const std::vector<CCheck> checks = GetValidationChecks();
    const auto check =
        std::find_if(checks.begin(), checks.end(), [](const CCheck& k) { return k.name == "editor follows host"; });
    ASSERT_NE(check, checks.end());
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const bool namesDefault : {false, true})
        {
            // Captures the case and the flag by reference, which holds because the loader is used
            // just within this iteration. It ignores the path and builds a new bundle per call.
            const BundleLoader loader = [&](const std::string&, std::string&) -> std::unique_ptr<IValidatedBundle> {
                return std::make_unique<CTaperedBundle>(c.parameter, c.taper, namesDefault);
            };
            CCheckContext context(loader, "Tapered.aaxplugin", {"Tapered.aaxplugin"},
                                  CValidationRun::GetCheckSeed(1234, check->name), true);
            const CCheckResult result = check->run(context);
            // The plain editor shows that the taper alone causes no complaint, so the failure
            // expected below comes from the word "Default".
            if (!namesDefault)
            {
                EXPECT_TRUE(result.passed) << result.reason;
                continue;
            }
            // Only a check that sets the exact default sees an editor that names it.
            EXPECT_FALSE(result.passed);
            // Position 0 makes this a test of how the reason begins. The text it names is the
            // host's, "1000.0 Hz" or "25.0 ms", so it also shows at which value the check looked.
            EXPECT_EQ(result.reason.rfind("with the host's \"" + std::string(c.parameter.name) + "\" at \"" +
                                              c.defaultText + "\", the control of ",
                                          0),
                      0u)
                << result.reason;
            EXPECT_NE(result.reason.find("shows the value text \"Default\""), std::string::npos) << result.reason;
        }
    }
}

// Goes through CValidationRun, which has to survive an abort or an endless loop in a bundle and
// still report on the checks after it.
TEST(ValidationChecks, ACrashOrAHangInProcessingFailsThatCheckAndTheRunGoesOn)
{
    const std::vector<CCheck> checks = GetValidationChecks();
    // The check that processes audio comes first, so a PASS for the description can be printed
    // only if the run went on after the failure. The positions depend on the order of
    // GetValidationChecks().
    const std::vector<CCheck> two = {checks[1], checks[0]}; // audio processing, then description
    for (const auto& [fault, reason] :
         {std::pair<EFault, std::string>{EFault::CrashesInProcess, "crashed with signal 6"},
          {EFault::HangsInProcess, "hung: no result within 2 s"}})
    {
        SCOPED_TRACE(reason);
        CValidationRun::SOptions options;
        // Must agree with the "within 2 s" in the expected reason; it is also about how long the
        // hanging case takes.
        options.limit = std::chrono::seconds(2);
        options.quick = true;
        std::ostringstream out;
        EXPECT_EQ(CValidationRun(CFakeGainBundle::MakeLoader(fault), two, options).Run({"Fake.aaxplugin"}, out), 1);
        EXPECT_NE(out.str().find("FAIL Fake audio processing: " + reason), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("PASS Fake description"), std::string::npos) << out.str();
    }
}

// Compares all of stderr, so a second line would fail, and wants nothing on stdout: bad arguments
// are refused before the report begins.
TEST(ValidateCommand, RefusesBadArgumentsWithOneLine)
{
    struct SCase
    {
        std::vector<const char*> argv;
        const char* error;
    };
    // Picks values just past what is accepted: 4294967296 is one above the largest 32-bit number,
    // "12x" must not be read as 12, and "Description" shows that names are case-sensitive. An
    // option at the end without its value is an error too.
    const SCase cases[] = {
        {{"validate"}, "orvex-host validate: no bundle given (see --help)\n"},
        {{"validate", "--seed"}, "orvex-host validate: --seed needs a number\n"},
        {{"validate", "--seed", "12x", "B"},
         "orvex-host validate: the seed must be a number from 0 to 4294967295, not \"12x\"\n"},
        {{"validate", "--seed", "4294967296", "B"},
         "orvex-host validate: the seed must be a number from 0 to 4294967295, not \"4294967296\"\n"},
        {{"validate", "--fast", "B"}, "orvex-host validate: unknown option --fast (see --help)\n"},
        {{"validate", "--full", "speed", "B"},
         "orvex-host validate: --full: no check is named \"speed\" (see --help)\n"},
        {{"validate", "--check", "Description", "B"},
         "orvex-host validate: --check: no check is named \"Description\" (see --help)\n"},
        {{"validate", "B", "--check"}, "orvex-host validate: --check needs the name of a check (see --help)\n"},
        {{"validate", "--limit", "0", "B"},
         "orvex-host validate: --limit takes whole seconds from 1 to 3600, not \"0\"\n"},
        {{"validate", "--limit", "2.5", "B"},
         "orvex-host validate: --limit takes whole seconds from 1 to 3600, not \"2.5\"\n"},
        {{"validate", "B", "--limit"}, "orvex-host validate: --limit takes whole seconds from 1 to 3600, not \"\"\n"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.error);
        std::string out, err;
        EXPECT_EQ(RunCommand(c.argv, EFault::None, out, err), 2);
        EXPECT_EQ(err, c.error);
        EXPECT_EQ(out, "");
    }
    std::string out, err;
    EXPECT_EQ(RunCommand({"validate", "--help"}, EFault::None, out, err), 0);
    // Checks just the start of the usage line, so text after the named options may change freely.
    EXPECT_EQ(out.rfind("usage: orvex-host validate [--seed N] [--quick] [--full CHECK]... [--check CHECK]...", 0), 0u);
    // The names that --full and --check take, each on a line of its own.
    for (const CCheck& check : GetValidationChecks())
        EXPECT_NE(out.find("\n    " + check.name + (check.oncePerRun ? " (once, over all bundles)\n" : "\n")),
                  std::string::npos)
            << check.name;
}

// Covers how options combine: which checks run, in what order, how thoroughly and for how long.
TEST(ValidateCommand, RunsTheNamedChecksOnlyTheFullOneAtEveryRateAndEachWithinTheLimit)
{
    std::string out, err;
    // MIDI is asked for first but reported after state: the order of the report does not follow
    // the options, and the checks of one bundle stay together.
    EXPECT_EQ(
        RunCommand({"validate", "--check", "MIDI", "--check", "state", "--seed", "5", "A.aaxplugin", "B.aaxplugin"},
                   EFault::None, out, err),
        0)
        << out;
    // The whole output is compared, which needs the fixed seed; two checks on two bundles make the
    // 4 in the last line.
    EXPECT_EQ(out, "seed: 5\n"
                   "PASS A state: every parameter restored, bypass on, second save identical\n"
                   "PASS A MIDI: controller 7 moves \"P1\", only valid control changes sent\n"
                   "PASS B state: every parameter restored, bypass on, second save identical\n"
                   "PASS B MIDI: controller 7 moves \"P1\", only valid control changes sent\n"
                   "validate: 4 checks, 0 failed\n");
    // The full check runs at every rate while the others are quick.
    EXPECT_EQ(RunCommand({"validate", "--full", "audio processing", "--check", "audio processing", "--check",
                          "real-time safety", "--seed", "5", "A.aaxplugin"},
                         EFault::None, out, err),
              0)
        << out;
    EXPECT_NE(out.find("\nPASS A audio processing: 12 rates ran"), std::string::npos) << out;
    // The position is kept so that the count of rates is searched from this line on and cannot
    // match in a line printed before it.
    const std::size_t realTime = out.find("\nPASS A real-time safety: ");
    ASSERT_NE(realTime, std::string::npos) << out;
    EXPECT_NE(out.find(", at 5 rates\n", realTime), std::string::npos) << out;
    // A check that hangs fails at the limit given.
    EXPECT_EQ(RunCommand({"validate", "--limit", "2", "--check", "audio processing", "--seed", "5", "A.aaxplugin"},
                         EFault::HangsInProcess, out, err),
              1);
    EXPECT_NE(out.find("\nFAIL A audio processing: hung: no result within 2 s\n"), std::string::npos) << out;
}

// Runs the complete list in quick mode, once sound and once with a fault, and compares the exit
// status with the summary.
TEST(ValidateCommand, ExitsWithZeroOnlyWhenEveryCheckPassed)
{
    std::string out, err;
    // Takes the number from the list itself, so a new check does not break the test. With a single
    // bundle, a check made once per run and one made per bundle both count once.
    const std::string checks = "validate: " + std::to_string(GetValidationChecks().size()) + " checks, ";
    EXPECT_EQ(RunCommand({"validate", "--quick", "--seed", "5", "Fake.aaxplugin"}, EFault::None, out, err), 0) << out;
    EXPECT_EQ(out.rfind("seed: 5\n", 0), 0u);
    EXPECT_NE(out.find(checks + "0 failed"), std::string::npos) << out;

    // Two checks fail here, yet the status is 1: it tells that something failed, not how much.
    EXPECT_EQ(
        RunCommand({"validate", "--quick", "--seed", "5", "Fake.aaxplugin"}, EFault::LosesGainOnRestore, out, err), 1);
    EXPECT_NE(out.find("FAIL Fake state: \"P1\" restored as"), std::string::npos) << out;
    // The state saved beside the editor round-trips through the same restore.
    EXPECT_NE(out.find("FAIL Fake editor state: \"P1\" restored as"), std::string::npos) << out;
    // Exactly two failures: the lost gain may not make unrelated checks fail as well.
    EXPECT_NE(out.find(checks + "2 failed"), std::string::npos) << out;
}
