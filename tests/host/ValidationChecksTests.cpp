#include <gtest/gtest.h>

#include <sstream>

#include "platform/host/validate/CValidationRun.h"
#include "platform/host/validate/ValidateCommand.h"
#include "platform/host/validate/ValidationChecks.h"
#include "tests/host/CFakeGainBundle.h"

using namespace Orvex::Host::Validation;
using Testing::CFakeGainBundle;
using EFault = CFakeGainBundle::EFault;

namespace {

CCheckResult RunCheck(const CCheck& check, EFault fault, bool quick = true)
{
    const BundleLoader loader = CFakeGainBundle::MakeLoader(fault);
    const std::vector<std::string> bundles = {"Fake.aaxplugin", "Other.aaxplugin"};
    CCheckContext context(loader, bundles.front(), bundles, CValidationRun::GetCheckSeed(1234, check.name), quick);
    return check.run(context);
}

int RunCommand(std::vector<const char*> argv, EFault fault, std::string& out, std::string& err)
{
    std::ostringstream o, e;
    const int status =
        RunValidateCommand(static_cast<int>(argv.size()), argv.data(), CFakeGainBundle::MakeLoader(fault), o, e);
    out = o.str();
    err = e.str();
    return status;
}

} // namespace

TEST(ValidationChecks, ASoundGainPassesEveryCheck)
{
    for (const CCheck& check : GetValidationChecks())
    {
        SCOPED_TRACE(check.name);
        const CCheckResult result = RunCheck(check, EFault::None, false);
        EXPECT_TRUE(result.passed) << result.reason;
    }
}

TEST(ValidationChecks, EachBuiltInFaultIsCaughtByItsCheck)
{
    struct SCase
    {
        EFault fault;
        const char* check;
        const char* reason;
    };
    const SCase cases[] = {
        {EFault::AllocatesInProcess, "real-time safety",
         "25 heap allocations and 0 blocking locks on the process thread, in 25 of 25 buffers"},
        {EFault::LosesGainOnRestore, "state", "\"P1\" restored as"},
        {EFault::WritesNaN, "audio processing", "NaN"},
        {EFault::WritesNaN, "threading", "NaN"},
    };
    const std::vector<CCheck> checks = GetValidationChecks();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.check);
        const auto check =
            std::find_if(checks.begin(), checks.end(), [&](const CCheck& k) { return k.name == c.check; });
        ASSERT_NE(check, checks.end());
        const CCheckResult result = RunCheck(*check, c.fault);
        EXPECT_FALSE(result.passed);
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    }
}

TEST(ValidationChecks, ACrashOrAHangInProcessingFailsThatCheckAndTheRunGoesOn)
{
    const std::vector<CCheck> checks = GetValidationChecks();
    const std::vector<CCheck> two = {checks[1], checks[0]}; // audio processing, then description
    for (const auto& [fault, reason] :
         {std::pair<EFault, std::string>{EFault::CrashesInProcess, "crashed with signal 6"},
          {EFault::HangsInProcess, "hung: no result within 2 s"}})
    {
        SCOPED_TRACE(reason);
        CValidationRun::SOptions options;
        options.limit = std::chrono::seconds(2);
        options.quick = true;
        std::ostringstream out;
        EXPECT_EQ(CValidationRun(CFakeGainBundle::MakeLoader(fault), two, options).Run({"Fake.aaxplugin"}, out), 1);
        EXPECT_NE(out.str().find("FAIL Fake audio processing: " + reason), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("PASS Fake description"), std::string::npos) << out.str();
    }
}

TEST(ValidateCommand, RefusesBadArgumentsWithOneLine)
{
    struct SCase
    {
        std::vector<const char*> argv;
        const char* error;
    };
    const SCase cases[] = {
        {{"validate"}, "orvex-host validate: no bundle given (see --help)\n"},
        {{"validate", "--seed"}, "orvex-host validate: --seed needs a number\n"},
        {{"validate", "--seed", "12x", "B"},
         "orvex-host validate: the seed must be a number from 0 to 4294967295, not \"12x\"\n"},
        {{"validate", "--seed", "4294967296", "B"},
         "orvex-host validate: the seed must be a number from 0 to 4294967295, not \"4294967296\"\n"},
        {{"validate", "--fast", "B"}, "orvex-host validate: unknown option --fast (see --help)\n"},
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
    EXPECT_EQ(out.rfind("usage: orvex-host validate [--seed N] [--quick] BUNDLE...", 0), 0u);
}

TEST(ValidateCommand, ExitsWithZeroOnlyWhenEveryCheckPassed)
{
    std::string out, err;
    EXPECT_EQ(RunCommand({"validate", "--quick", "--seed", "5", "Fake.aaxplugin"}, EFault::None, out, err), 0) << out;
    EXPECT_EQ(out.rfind("seed: 5\n", 0), 0u);
    EXPECT_NE(out.find("validate: 13 checks, 0 failed"), std::string::npos) << out;

    EXPECT_EQ(
        RunCommand({"validate", "--quick", "--seed", "5", "Fake.aaxplugin"}, EFault::LosesGainOnRestore, out, err), 1);
    EXPECT_NE(out.find("FAIL Fake state: \"P1\" restored as"), std::string::npos) << out;
    EXPECT_NE(out.find("validate: 13 checks, 1 failed"), std::string::npos) << out;
}
