/*
 * Parses whole model files through a factory and checks both what ends up in the model and what is
 * logged. Each test builds a new CFactoryFixture, calls Parse with a path and a flag for the
 * pre-parse pass, then compares messages by type and looks objects up by id. Where a link or
 * formula is involved, a source value is often changed after parsing, which tells a live
 * connection from a value copied once. Error lists are mostly compared whole and in order, so an
 * extra, lost or reordered message fails the test.
 */
#include <gtest/gtest.h>

#include "ModelFactoryTestSupport.h"
#include "math/IFunction.h"

#include <algorithm>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace ModelFactoryTest;

namespace {

// Returns a temporary string. Calling c_str() on it inside the Parse call is fine because the
// temporary lives until that full expression ends; keeping the pointer any longer would leave it
// dangling.
std::string ModelFile(const char* name) { return std::string(ORVEX_SKIN_TEST_DATA) + "/model/" + name; }

// Matches complete messages only: a text that merely contains the wanted words does not count.
bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

// With the pre-parse pass, Parse creates what something asked for and leaves "unused" out. Without
// the pass nothing is filtered. The third row shows that a PreParse call made beforehand changes
// the result: Parse still runs its own pass, yet "unused" is created.
TEST(ModelFactoryFiles, AnObjectNobodyAsksForIsCreatedOnlyWhenEverythingIs)
{
    struct Row
    {
        const char* name;
        bool preParseFirst;
        bool prePass;
        bool unusedCreated;
    };
    const Row rows[] = {
        {"only what was requested", false, true, false},
        {"without pre-parse pass", false, false, true},
        {"after the owner's own pre-parse", true, true, true},
    };
    for (const Row& row : rows)
    {
        // Adds the row name to a failure inside this iteration, since the line number alone would
        // not tell the rows apart.
        SCOPED_TRACE(row.name);
        CFactoryFixture fixture;
        const std::string path = ModelFile("lazy.xml");
        if (row.preParseFirst)
        {
            EXPECT_TRUE(fixture.factory.PreParse(path.c_str()));
        }
        EXPECT_TRUE(fixture.factory.Parse(path.c_str(), row.prePass));
        EXPECT_TRUE(Messages(fixture.log, 0).empty());
        // One comparison covers both outcomes: the object has to be there in the rows that expect
        // it and absent in the other.
        EXPECT_EQ(row.unusedCreated, fixture.Find<TParamObject>("unused") != nullptr);
        // The link's ends, declared after it, were requested, created and wired.
        auto* mean = fixture.Find<TParamObject>("mean");
        // ASSERT leaves the test here on null, whereas EXPECT would go on and dereference the
        // pointer below.
        ASSERT_NE(nullptr, mean);
        EXPECT_FLOAT_EQ(0.5f, mean->GetValue());
        // Only "right" is changed, and "mean" has to move from 0.5 to 0.25 by itself, so the link
        // is live and not just evaluated once.
        fixture.Find<TParamObject>("right")->SetValue(0.25f);
        EXPECT_FLOAT_EQ(0.25f, mean->GetValue());
        EXPECT_NE(nullptr, fixture.model.GetPersistentObjects().Find("gain"));
        EXPECT_STREQ("lazy", fixture.model.GetName());
        // A successful Parse ends with the model enabled; the failed pre-parse test below checks
        // the opposite.
        EXPECT_TRUE(fixture.model.IsEnabled());
        EXPECT_TRUE(Contains(Messages(fixture.log, 2), "Parsing the model..."));
    }
}

// Runs without the pre-parse pass, so the objects need no reference from elsewhere to be created.
// The checks then go through switches, enumerations, plain parameters, strings and curves in turn.
TEST(ModelFactoryFiles, ObjectElementsBuildTheirDescriptionsAndValues)
{
    CFactoryFixture fixture;
    // The variable has to be in place before Parse. The object "level" is later expected to hold
    // the same 0.5.
    fixture.factory.GetVariables().SetValue("LEVEL", "0.5");
    EXPECT_TRUE(fixture.factory.Parse(ModelFile("objects.xml").c_str(), false));
    EXPECT_TRUE(Messages(fixture.log, 0).empty());
    // A mismatch between enumeration texts and range is logged as type 1 only: Parse has returned
    // true and the type 0 list is empty.
    EXPECT_EQ((std::vector<std::string>{
                  "the number of values in the enumeration list is different from specified min/max range"}),
              Messages(fixture.log, 1));

    auto* flag = fixture.Find<TParamObject>("switch");
    ASSERT_NE(nullptr, flag);
    EXPECT_EQ(0, flag->GetInfo().GetType());
    EXPECT_EQ(1.0f, flag->GetInfo().GetMax());
    EXPECT_EQ(0.0f, flag->GetValue());

    auto* mode = fixture.Find<TParamObject>("mode");
    ASSERT_NE(nullptr, mode);
    EXPECT_EQ(2.0f, mode->GetInfo().GetMax());
    EXPECT_EQ(1.0f, mode->GetValue());
    // The range of "mode" ends at 2, and its current value 1 has to print as "mid", which shows
    // that the converter uses the enumeration texts and not the number.
    EXPECT_EQ("mid", Text(*mode->GetInfo().GetValueToText(), mode->GetValue()));
    // The enumeration also leaves a string object in the model, found under the parameter's id
    // plus ".enum_values".
    EXPECT_NE(nullptr, fixture.Find<TStringObject>("mode.enum_values"));

    auto* level = fixture.Find<TParamObject>("level");
    ASSERT_NE(nullptr, level);
    EXPECT_EQ(0.5f, level->GetValue());
    EXPECT_STREQ("Level", level->GetInfo().GetName());
    EXPECT_STREQ("output level", level->GetInfo().GetComment());

    auto* title = fixture.Find<TStringObject>("title");
    ASSERT_NE(nullptr, title);
    EXPECT_STREQ("Orvex", title->GetValue());
    // The initial text is stored as the default as well as the current value, so both getters have
    // to agree.
    EXPECT_STREQ("Orvex", title->GetInfo().GetDefaultValue());
    EXPECT_STREQ("Orvex++Orvex", fixture.Find<TStringObject>("joined")->GetValue());

    auto* shape = fixture.Find<TCurveObject>("shape");
    ASSERT_NE(nullptr, shape);
    // Curves are sampled at a point and compared with EXPECT_FLOAT_EQ, which allows a few units of
    // rounding; values that are merely stored are compared exactly with EXPECT_EQ.
    EXPECT_FLOAT_EQ(0.5f, shape->GetValue().Evaluate(0.3f));
    EXPECT_STREQ("Amount", shape->GetInfo().GetYInfo().GetName());
    EXPECT_EQ(-1.0f, shape->GetInfo().GetYInfo().GetMin());
    EXPECT_FLOAT_EQ(0.25f, fixture.Find<TCurveObject>("product")->GetValue().Evaluate(0.3f));
}

// Being listed counts as a request, so "b" is created even with the pre-parse pass on. What the
// link phase does with an id then depends on the list it came from: "a" becomes persistent, "c"
// becomes exposed.
TEST(ModelFactoryFiles, IdListsArePersistentOrExposedInTheLinkPhase)
{
    CFactoryFixture fixture;
    EXPECT_TRUE(fixture.factory.Parse(ModelFile("lists.xml").c_str(), true));
    // Both lists were requested, only "param_ids" was made persistent.
    EXPECT_NE(nullptr, fixture.Find<TParamObject>("b"));
    EXPECT_NE(nullptr, fixture.model.GetPersistentObjects().Find("a"));
    EXPECT_EQ(nullptr, fixture.model.GetPersistentObjects().Find("b"));
    EXPECT_NE(nullptr, fixture.model.GetExposedObjects().Find("c"));
    // An unknown id in a list costs one type 1 message and does not make Parse fail, unlike an
    // unknown end of a link.
    EXPECT_EQ((std::vector<std::string>{"ghost: cannot expose object (already exposed or unknown object)."}),
              Messages(fixture.log, 1));
}

// Errors in single elements make Parse return false but do not stop it. The object "after" has to
// be created and made persistent, so the link phase runs despite the earlier failures.
TEST(ModelFactoryFiles, AFailingElementFailsThePassButTheRestOfTheFileIsBuilt)
{
    struct Row
    {
        bool prePass;
        std::vector<std::string> errors;
    };
    // The two passes check different things. The link without a target is reported in both, so it
    // appears twice with the pre-parse pass, while the empty parameter id is reported only when
    // objects are built. The pre-parse message therefore comes first in the second row.
    const Row rows[] = {
        {false,
         {"Cannot create parameter, id field is empty.", "PARAM_MULTI_LINK: invalid link, missing to attribute.",
          "Fatal error: model parsing failed"}},
        {true,
         {"PARAM_MULTI_LINK: invalid link, missing to attribute.", "Cannot create parameter, id field is empty.",
          "PARAM_MULTI_LINK: invalid link, missing to attribute.", "Fatal error: model parsing failed"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.prePass ? "with pre-parse" : "without pre-parse");
        CFactoryFixture fixture;
        EXPECT_FALSE(fixture.factory.Parse(ModelFile("broken.xml").c_str(), row.prePass));
        // The closing "Fatal error" message is logged once per Parse call, after the messages of
        // both passes.
        EXPECT_EQ(row.errors, Messages(fixture.log, 0));
        EXPECT_NE(nullptr, fixture.model.GetPersistentObjects().Find("after"));
    }
}

// When the file cannot be read, the pre-parse pass ends the whole call: the message that announces
// the second pass is not logged and the model stays disabled. This differs from a broken element,
// after which the second pass still runs.
TEST(ModelFactoryFiles, AFailedPreParseBuildsNothing)
{
    CFactoryFixture fixture;
    EXPECT_FALSE(fixture.factory.Parse(ModelFile("absent.xml").c_str(), true));
    const std::vector<std::string> errors = Messages(fixture.log, 0);
    // back() on an empty vector is undefined behaviour, so the test has to stop here if nothing
    // was logged. Only the last message is compared; the ones before it are left open.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ("Fatal error: model parsing failed", errors.back());
    EXPECT_FALSE(Contains(Messages(fixture.log, 2), "Parsing the model..."));
    EXPECT_FALSE(fixture.model.IsEnabled());
}

// Covers links between parameters, strings and curves, two-way connections and the extra control
// parameters they publish. The file holds faulty links on purpose, so Parse returns false while
// the sound ones still have to work.
TEST(ModelFactoryFiles, LinksAndConnectionsAreWiredInTheLinkPhase)
{
    CFactoryFixture fixture;
    // Control parameters such as "double.mode" are asked for by name before Parse, because the
    // request has to be known when the link that publishes them is read.
    fixture.model.GetExposure().AddRequestedName("double.mode");
    fixture.model.GetExposure().AddRequestedName("pair.mode");
    fixture.model.GetExposure().AddRequestedName("glide.refresh_time_ms");
    EXPECT_FALSE(fixture.factory.Parse(ModelFile("links.xml").c_str(), true));
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ((std::vector<std::string>{
                  // pre-parse pass
                  "PARAM_LINK: invalid link, missing to attribute.",
                  // parse pass
                  "PARAM_LINK: invalid link, missing to attribute.",
                  "Cannot create curve for link, invalid formula.",
                  // link phase
                  "label: Unknown parameter identifier (wrong object type).",
                  "Fatal error: model parsing failed",
              }),
              Messages(fixture.log, 0));

    // "spare" follows the source through the identity function and reads 3, so "src" holds 3 and
    // "dst" is twice that, 6. Setting the source to 4 below has to give 8.
    auto* source = fixture.Find<TParamObject>("src");
    EXPECT_FLOAT_EQ(6.0f, fixture.Find<TParamObject>("dst")->GetValue());
    // The link with the invalid formula keeps its identity function.
    EXPECT_FLOAT_EQ(3.0f, fixture.Find<TParamObject>("spare")->GetValue());
    EXPECT_STREQ(fixture.Find<TStringObject>("label")->GetValue(), fixture.Find<TStringObject>("copy")->GetValue());
    // A find result of 0 means that the text begins with "3.00", so whatever follows the number,
    // such as a unit, does not matter here.
    EXPECT_EQ(0u, std::string(fixture.Find<TStringObject>("copy")->GetValue()).find("3.00"));
    source->SetValue(4.0f);
    EXPECT_FLOAT_EQ(8.0f, fixture.Find<TParamObject>("dst")->GetValue());
    EXPECT_EQ(0u, std::string(fixture.Find<TStringObject>("copy")->GetValue()).find("4.00"));

    // The two connections differ in mode: "double" reports 0 and "pair" reports 1, which its
    // converter prints as "diff".
    auto* diffMode = fixture.Find<TParamObject>("double.mode");
    ASSERT_NE(nullptr, diffMode);
    EXPECT_EQ(0.0f, diffMode->GetValue());
    auto* pairMode = fixture.Find<TParamObject>("pair.mode");
    ASSERT_NE(nullptr, pairMode);
    EXPECT_EQ(1.0f, pairMode->GetValue());
    EXPECT_EQ("diff", Text(*pairMode->GetInfo().GetValueToText(), 1));

    // A diff connection moves the other end by the change.
    fixture.Find<TParamObject>("a")->SetValue(0.5f);
    EXPECT_FLOAT_EQ(0.5f, fixture.Find<TParamObject>("b")->GetValue());

    auto* glide = fixture.Find<TParamObject>("glide.refresh_time_ms");
    ASSERT_NE(nullptr, glide);
    EXPECT_EQ(20.0f, glide->GetValue());

    // A modify-only link leaves its target alone until the source changes.
    EXPECT_FLOAT_EQ(0.0f, fixture.Find<TCurveObject>("curve2")->GetValue().Evaluate(0.3f));
}

// A formula may use names other than its own variable. Each such name has to be requested in the
// pre-parse pass, bound to the object with that id in the link phase, and followed when that
// object changes later.
TEST(ModelFactoryFiles, FormulasFollowTheObjectsTheirFreeNamesName)
{
    CFactoryFixture fixture;
    EXPECT_FALSE(fixture.factory.Parse(ModelFile("formulas.xml").c_str(), true));
    // These errors come from separate elements, and each is listed once although the pre-parse
    // pass is on. The first two are about missing ids, the next two are lookups that fail while
    // binding.
    EXPECT_EQ((std::vector<std::string>{
                  "Cannot create curve, an id field is missing.",
                  "Cannot create parameter animator, id field is empty.",
                  "wave: Unknown read only parameter identifier (wrong object type).",
                  "missing: Unknown identifier (object does not exist).",
                  "Fatal error: model parsing failed",
              }),
              Messages(fixture.log, 0));

    // The name of the default variable, with another variable chosen, was requested and bound.
    auto* shape = fixture.Find<TConstCurveObject>("shape");
    ASSERT_NE(nullptr, shape);
    EXPECT_FLOAT_EQ(6.0f, shape->GetValue().Evaluate(2.0f));
    EXPECT_EQ(10.0f, shape->GetInfo().GetYInfo().GetMax());
    // Results of formulas are looked up through the read-only types; asking for "double" as a
    // writable parameter gives null further down.
    auto* doubled = fixture.Find<TConstParamObject>("double");
    ASSERT_NE(nullptr, doubled);
    EXPECT_FLOAT_EQ(3.0f, doubled->GetValue());
    EXPECT_EQ(20.0f, doubled->GetInfo().GetMax());
    EXPECT_FLOAT_EQ(0.5f, fixture.Find<TConstParamObject>("fromcurve")->GetValue());
    EXPECT_FLOAT_EQ(7.5f, fixture.Find<TConstSurfaceObject>("plane")->GetValue().Evaluate(2.0f, 3.0f));
    EXPECT_FLOAT_EQ(4.5f, fixture.Find<TConstParamObject>("at")->GetValue());
    EXPECT_FLOAT_EQ(0.0f, fixture.Find<TConstParamObject>("half")->GetValue());
    EXPECT_FLOAT_EQ(6.0f, fixture.Find<TConstParamObject>("sat")->GetValue());
    // Read-only objects are not writable references.
    EXPECT_EQ(nullptr, fixture.Find<TParamObject>("double"));

    fixture.Find<TParamObject>("gain")->SetValue(2.0f);
    // "double" goes from 3 to 4 when gain becomes 2, so gain began at 1.5 with a factor of two.
    // "at" goes from 4.5 to 6, which is three times gain before and after.
    EXPECT_FLOAT_EQ(4.0f, doubled->GetValue());
    EXPECT_FLOAT_EQ(6.0f, fixture.Find<TConstParamObject>("at")->GetValue());
    fixture.Find<TParamObject>("x")->SetValue(1.0f);
    // Changing "x" has to reach a curve that was already evaluated: at 2 it gave 6 and now gives
    // 2, so the formula does not keep the old value.
    EXPECT_FLOAT_EQ(2.0f, shape->GetValue().Evaluate(2.0f));
}

// Shows a faulty formula ending the parse early. With the pre-parse pass the second pass is not
// reached, so "kept" does not exist and only the closing error is logged. Without it the curve
// itself reports the formula, and "kept" is still built.
TEST(ModelFactoryFiles, AnInvalidFormulaStopsTheParseBeforeTheSecondPass)
{
    struct Row
    {
        bool prePass;
        std::vector<std::string> errors;
        // Whether "kept", an object other than the faulty curve, is expected in the model
        // afterwards.
        bool built;
    };
    const Row rows[] = {
        {true, {"Fatal error: model parsing failed"}, false},
        {false, {"Cannot create curve, invalid formula.", "Fatal error: model parsing failed"}, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.prePass ? "with pre-parse" : "without pre-parse");
        CFactoryFixture fixture;
        EXPECT_FALSE(fixture.factory.Parse(ModelFile("invalid-formula.xml").c_str(), row.prePass));
        EXPECT_EQ(row.errors, Messages(fixture.log, 0));
        EXPECT_EQ(row.built, fixture.Find<TParamObject>("kept") != nullptr);
    }
}

// Uses one fixture for two Parse calls, so the second file sees the objects the first one left in
// the model. References are resolved at the end of each call, which is why the order of the files
// matters.
TEST(ModelFactoryFiles, AReferenceToAFileReadLaterFailsAndOneToAFileReadBeforeResolves)
{
    CFactoryFixture fixture;
    EXPECT_FALSE(fixture.factory.Parse(ModelFile("two-files/first.xml").c_str(), false));
    EXPECT_EQ((std::vector<std::string>{"b: Unknown identifier (object does not exist).",
                                        "Fatal error: model parsing failed"}),
              Messages(fixture.log, 0));
    // Without clearing, the errors of the first call would still be counted against the second,
    // which has to succeed without any.
    fixture.log.Clear();
    EXPECT_TRUE(fixture.factory.Parse(ModelFile("two-files/second.xml").c_str(), false));
    EXPECT_TRUE(Messages(fixture.log, 0).empty());
    EXPECT_FLOAT_EQ(0.5f, fixture.Find<TParamObject>("c")->GetValue());
    // "b" was unknown during the first call. It exists now and still holds 0.
    EXPECT_FLOAT_EQ(0.0f, fixture.Find<TParamObject>("b")->GetValue());
}
