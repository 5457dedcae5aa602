/*
 * Checks how links with several sources and targets are read and wired. ReadMultipleLink splits
 * the "from" and "to" lists and queues a command per id without looking anything up;
 * OnModelElementEnd then runs the commands, attaches the ends that resolve and logs an error for
 * each that does not. Several tests use this on purpose, leaving ids unknown so that the errors
 * show which lookups were made and in what order.
 */
#include <gtest/gtest.h>

#include "ModelFactoryTestSupport.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CMultipleCaptureCurveLink.h"
#include "datamodel/CMultipleCaptureParamLink.h"
#include "datamodel/CMultipleCaptureStringLink.h"
#include "datamodel/CParamInfo.h"

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace Orvex::DataModel::Objects;
using namespace ModelFactoryTest;

namespace {

// A model holding the link, as the element handlers leave it before reading the ends.
template <class Link>
struct CLinkFixture : CFactoryFixture
{
    // The link is declared below but is already created here, since member initialisers run before
    // the constructor body.
    CLinkFixture() { model.AddLink(link, true); }
    // Not deleted here: AddLink hands it to the model, and this pointer only gives the tests
    // access to it.
    Link* link = new Link;
};

CCaptureParam* NewParam(float value)
{
    auto* param = new CCaptureParam;
    // The description with its range from 0 to 1 is copied in before the value is set, so the
    // value is stored under the final range.
    param->GetParamInfo().CopyFrom(CParamInfo(2, 0.0f, 1.0f, 0.0f, "p", nullptr, nullptr, nullptr, true));
    param->SetValue(value);
    return param;
}

} // namespace

// The errors serve as a record of the lookups. Nothing is in the model, so each id yields one
// message, and their order is the order of the commands: the sources from left to right, then the
// targets.
TEST(MultipleLinkWiring, EveryTokenOfTheEndsBecomesOneCommandSourcesFirst)
{
    struct Row
    {
        const char* from;
        const char* to;
        std::vector<std::string> looked; // the ids the link phase looks up, in order
    };
    // Two separators in a row do not collapse: "a;;b" gives three tokens, and the one in the
    // middle, with no characters, is looked up like the others. Together with "x;y" that makes
    // five messages.
    const Row rows[] = {
        {"a;b;c", "x", {"a", "b", "c", "x"}},
        {"a;;b", "x;y", {"a", "", "b", "x", "y"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.from) + " -> " + row.to);
        CLinkFixture<CMultipleCaptureParamLink> fixture;
        EXPECT_TRUE(fixture.factory.ReadMultipleLink(Attributes({{"from", row.from}, {"to", row.to}}), *fixture.link));
        EXPECT_FALSE(fixture.factory.OnModelElementEnd());
        std::vector<std::string> expected;
        for (const std::string& id : row.looked)
            expected.push_back(id + ": Unknown identifier (object does not exist).");
        EXPECT_EQ(expected, Messages(fixture.log, 0));
    }
}

// Two independent results are checked. The condition has to be exactly "modify", so "Modify"
// leaves the flag off, and the link is read and enabled only if it has a target.
TEST(MultipleLinkWiring, OnlyTheExactModifyConditionTriggersOnSourceChangesOnly)
{
    struct Row
    {
        const char* condition; // null: absent
        const char* to;        // null: absent
        bool sourceChangesOnly;
        bool read;
    };
    const Row rows[] = {
        {nullptr, "x", false, true},      {"modify", "x", true, true}, {"Modify", "x", false, true},
        {"modify", nullptr, true, false}, {"modify", "", true, false}, {nullptr, nullptr, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.condition ? row.condition : "(absent)") + " / " + (row.to ? row.to : "(absent)"));
        CLinkFixture<CMultipleCaptureParamLink> fixture;
        Containers::CNamedAttributes attributes = Attributes({{"from", "a"}});
        if (row.condition)
            attributes.SetValue("trigger_condition", row.condition);
        if (row.to)
            attributes.SetValue("to", row.to);
        EXPECT_EQ(row.read, fixture.factory.ReadMultipleLink(attributes, *fixture.link));
        // The flag is set even in rows where reading fails for lack of a target, so the condition
        // is taken over before the ends are checked.
        EXPECT_EQ(row.sourceChangesOnly, fixture.link->IsSourceChangesOnly());
        EXPECT_EQ(row.read, fixture.link->IsEnabled());
        // Without ends, nothing was queued: the link phase looks nothing up.
        fixture.log.Clear();
        // A link that was read has queued "a" and "x", both unknown, which gives two errors and a
        // failed phase. One that was not read has queued nothing, so the phase succeeds. The log
        // is cleared first to keep errors from the reading out of this count.
        EXPECT_EQ(!row.read, fixture.factory.OnModelElementEnd());
        EXPECT_EQ(row.read ? 2u : 0u, Messages(fixture.log, 0).size());
    }
}

// Ends that cannot be resolved are reported and skipped while the others are still connected. The
// target takes the largest source: 0.7 from 0.2 and 0.7, then 0.2 once "high" drops to 0.1.
TEST(MultipleLinkWiring, TheLinkPhaseWiresSourcesAndTargetsAndKeepsWhatResolves)
{
    CLinkFixture<CMultipleCaptureParamLink> fixture;
    CCaptureParam* low = NewParam(0.2f);
    CCaptureParam* high = NewParam(0.7f);
    CCaptureParam* out = NewParam(0.0f);
    fixture.model.AddParam("low", low, 1, true);
    fixture.model.AddParam("high", high, 1, true);
    fixture.model.AddParam("out", out, 1, true);
    // Registered through its read-only base, so the id exists but cannot serve as a target. The
    // error is therefore about the type and not about an unknown id.
    fixture.model.AddConstParam("fixed", static_cast<TConstParamObject*>(NewParam(0.9f)), 1, true);
    EXPECT_TRUE(fixture.factory.ReadMultipleLink(Attributes({{"from", "low;high;nowhere"}, {"to", "fixed;out"}}),
                                                 *fixture.link));
    EXPECT_FALSE(fixture.factory.OnModelElementEnd());
    EXPECT_EQ((std::vector<std::string>{"nowhere: Unknown identifier (object does not exist).",
                                        "fixed: Unknown parameter identifier (wrong object type)."}),
              Messages(fixture.log, 0));
    EXPECT_FLOAT_EQ(0.7f, out->GetValue());
    high->SetValue(0.1f);
    EXPECT_FLOAT_EQ(0.2f, out->GetValue());
}

// The link is read with "enabled" set to false. Its ends are wired in the link phase, but nothing
// reaches "joined" until the published parameter switches the link on.
TEST(MultipleLinkWiring, TheEnabledFlagIsReadLastAndMayBePublished)
{
    CLinkFixture<CMultipleCaptureStringLink> fixture;
    // Requested before the link is read; otherwise the "names.enabled" parameter would not be
    // published.
    fixture.model.GetExposure().AddRequestedName("names.enabled");
    auto* first = new CCaptureString;
    auto* second = new CCaptureString;
    auto* joined = new CCaptureString;
    first->SetValue("left");
    second->SetValue("right");
    fixture.model.AddString("first", first, 1, true);
    fixture.model.AddString("second", second, 1, true);
    fixture.model.AddString("joined", joined, 1, true);
    EXPECT_TRUE(fixture.factory.ReadMultipleLink(
        Attributes({{"id", "names"}, {"from", "first;second"}, {"to", "joined"}, {"enabled", "false"}}),
        *fixture.link));
    EXPECT_TRUE(fixture.factory.OnModelElementEnd());
    EXPECT_STREQ("", joined->GetValue());
    auto* enabled = fixture.Find<TParamObject>("names.enabled");
    ASSERT_NE(nullptr, enabled);
    EXPECT_EQ(0.0f, enabled->GetValue());
    enabled->SetValue(1.0f);
    // Switching on updates the target at once, with the sources joined in the order of "from".
    EXPECT_STREQ("leftright", joined->GetValue());
}

// The type of the link decides the type of the lookup. "gain" exists, but as a parameter, so both
// ends fail: the source is sought as a read-only curve, the target as a writable one.
TEST(MultipleLinkWiring, ACurveLinkLooksItsEndsUpAsCurves)
{
    CLinkFixture<CMultipleCaptureCurveLink> fixture;
    fixture.model.AddParam("gain", NewParam(0.5f), 1, true);
    EXPECT_TRUE(fixture.factory.ReadMultipleLink(Attributes({{"from", "gain"}, {"to", "gain"}}), *fixture.link));
    EXPECT_FALSE(fixture.factory.OnModelElementEnd());
    EXPECT_EQ((std::vector<std::string>{"gain: Unknown read only curve identifier (wrong object type).",
                                        "gain: Unknown curve identifier (wrong object type)."}),
              Messages(fixture.log, 0));
}
