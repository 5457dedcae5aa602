/*
 * Checks how a skin model saves its persistent objects and takes a stored state back, both from
 * XML and from a state kept in memory. A shared fixture builds the model, and small helpers
 * compose state texts so that a test can vary one list and leave the others empty. A read from XML
 * that meets a bad state fails and leaves the model as it was, while restoring a kept state passes
 * over counts that do not fit. A successful restore leaves the model enabled.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/LookupObject.h"
#include "SkinModelTestSupport.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureParamLink.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CConstCaptureParamTimerProxy.h"
#include "datamodel/CConstCaptureString.h"
#include "math/CConstantFunction.h"
#include "serialization/CXmlDataObject.h"

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace Orvex::DataModel::Objects;
using namespace SkinModelTest;

namespace {

const int kObject = ISkinModelExposure::kObject;

/// One skin's model: a parameter "gain" (0 to 1, default 0.25), a curve "shape", a string
/// "title" and a collection "rows" (0 to 8 items), all persistent, and a parameter "other"
/// that is not.
struct CSkin
{
    CSkin() : model(nullptr, nullptr, &log)
    {
        gain = AddParam("gain", 0.25f, true);
        other = AddParam("other", 0.0f, false);
        // Objects are added before MakePersistent is called, because that call refers to them by
        // id alone.
        shape = new CCaptureCurve;
        model.AddCurve("shape", shape, kObject, true);
        model.MakePersistent("shape", false);
        title = new CCaptureString;
        title->GetStringInfo().SetDefault("Untitled");
        model.AddString("title", title, kObject, true);
        model.MakePersistent("title", false);
        rows = new CTestCollection(0, 8);
        model.AddCollection("rows", rows, true);
        model.MakePersistent("rows", false);
    }

    CCaptureParam* AddParam(const char* id, float defaultValue, bool persistent)
    {
        auto* param = new CCaptureParam;
        param->GetParamInfo().CopyFrom(CParamInfo(2, 0.0f, 1.0f, defaultValue, id, "", "", nullptr, true));
        model.AddParam(id, param, kObject, true);
        if (persistent)
            model.MakePersistent(id, false);
        return param;
    }

    /// Values that differ from every default.
    void Edit()
    {
        // 0.5 and 0.75 are exact in binary, so they are saved as the short texts that kGolden
        // expects.
        gain->SetValue(0.5f);
        shape->SetValue(Math::CConstantFunction(0.75f));
        title->SetValue("Hello");
        rows->SetCount(2);
    }

    std::string Saved() const
    {
        Serialization::CXmlDataObject document("Preset", 0);
        EXPECT_TRUE(model.Serialize(document));
        return Body(document);
    }

    // Returns the model's verdict on the state. A text that cannot be loaded is reported as a
    // failure of its own, so false means that the model refused the state.
    bool Restore(const std::string& body)
    {
        Serialization::CXmlDataObject document("Preset", 0);
        EXPECT_TRUE(Load(document, body));
        return model.Deserialize(document);
    }

    // Must stay declared before the model: members are built in this order and destroyed in
    // reverse, so the log exists for as long as the model holds its address.
    CoreUtilities::CMemMessageLog log;
    CSkinModel model;
    CCaptureParam* gain;
    CCaptureParam* other;
    CCaptureCurve* shape;
    CCaptureString* title;
    CTestCollection* rows;
};

// The expected save after Edit. The version comes first, then five lists in a fixed order, each
// with its count and with items numbered from 0; a list without items is still written, as for
// surfaces. A collection is stored as its id plus ".count", so rows with 2 items becomes
// rows.count with the value 2. A curve stores the type of its function along with the content. The
// parameter other is absent because it is not persistent.
const std::string kGolden =
    "<state><version>2</version>"
    "<paramStates><paramCount>1</paramCount><param0><name>gain</name><value>0.5</value></param0></paramStates>"
    "<curveStates><curveCount>1</curveCount><curve0><name>shape</name><value><isNull>0</isNull>"
    "<type>{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}</type><content><value>0.75</value></content></value></curve0>"
    "</curveStates>"
    "<surfaceStates><surfaceCount>0</surfaceCount></surfaceStates>"
    "<stringStates><stringCount>1</stringCount><string0><name>title</name><value>Hello</value></string0>"
    "</stringStates>"
    "<collectionCountStates><collectionCount>1</collectionCount><collection0><name>rows.count</name>"
    "<value>2</value></collection0></collectionCountStates>"
    "</state>";

/// A state body with the given lists (each a full list element), after "version" when given.
std::string State(const std::string& version, const std::string& lists)
{
    // An empty version leaves the element out altogether instead of writing an empty one.
    return "<state>" + (version.empty() ? "" : "<version>" + version + "</version>") + lists + "</state>";
}

// The count is passed separately and need not match the items, so a test can claim 2 entries and
// supply 1.
std::string Params(const std::string& items, int count)
{
    return "<paramStates><paramCount>" + std::to_string(count) + "</paramCount>" + items + "</paramStates>";
}

std::string Param(int index, const char* name, const char* value)
{
    const std::string tag = "param" + std::to_string(index);
    return "<" + tag + "><name>" + name + "</name><value>" + value + "</value></" + tag + ">";
}

// Here the count follows from the items. Values are text so that "many" can be written, and a list
// of pairs lets one name occur twice and keeps the order.
std::string Counts(const std::vector<std::pair<const char*, const char*>>& items)
{
    std::string text = "<collectionCountStates><collectionCount>" + std::to_string(items.size()) + "</collectionCount>";
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const std::string tag = "collection" + std::to_string(i);
        text += "<" + tag + "><name>" + items[i].first + "</name><value>" + items[i].second + "</value></" + tag + ">";
    }
    return text + "</collectionCountStates>";
}

const std::string kNoCurves = "<curveStates><curveCount>0</curveCount></curveStates>";
const std::string kNoSurfaces = "<surfaceStates><surfaceCount>0</surfaceCount></surfaceStates>";
const std::string kNoStrings = "<stringStates><stringCount>0</stringCount></stringStates>";
const std::string kNoCounts = "<collectionCountStates><collectionCount>0</collectionCount></collectionCountStates>";

} // namespace

TEST(CSkinModelState, SavesThePersistentObjectsInTheirLayout)
{
    CSkin skin;
    skin.Edit();
    skin.other->SetValue(1.0f);
    EXPECT_EQ(skin.Saved(), kGolden);

    CSkinModel empty(nullptr, nullptr, nullptr);
    Serialization::CXmlDataObject document("Preset", 0);
    ASSERT_TRUE(empty.Serialize(document));
    EXPECT_EQ(Body(document), "<state><version>2</version>" + Params("", 0) + kNoCurves + kNoSurfaces + kNoStrings +
                                  kNoCounts + "</state>");
}

TEST(CSkinModelState, RestoresValuesAndCountsIntoAFreshModel)
{
    CSkin skin;
    EXPECT_FALSE(skin.model.IsEnabled());
    ASSERT_TRUE(skin.Restore(kGolden));
    EXPECT_EQ(skin.gain->GetValue(), 0.5f);
    EXPECT_EQ(skin.shape->GetValue().Evaluate(0.1f), 0.75f);
    EXPECT_STREQ(skin.title->GetValue(), "Hello");
    EXPECT_EQ(skin.rows->GetCount(), 2);
    EXPECT_EQ(skin.other->GetValue(), 0.0f);
    EXPECT_TRUE(skin.model.IsEnabled());
    EXPECT_EQ(skin.Saved(), kGolden);
}

TEST(CSkinModelState, ReadsStatesWrittenBeforeCollectionCountsWereSaved)
{
    for (const std::string version : {"", "1"})
    {
        SCOPED_TRACE(version.empty() ? "no version" : "version 1");
        CSkin skin;
        // Differs from the 1 in the state, so a count that was applied by mistake would show.
        skin.rows->SetCount(3);
        ASSERT_TRUE(skin.Restore(State(version, Params(Param(0, "gain", "0.75"), 1) + kNoCurves + kNoSurfaces +
                                                    kNoStrings + Counts({{"rows.count", "1"}}))));
        EXPECT_EQ(skin.gain->GetValue(), 0.75f);
        EXPECT_EQ(skin.rows->GetCount(), 3) << "counts are read from version 2 on";
    }
}

TEST(CSkinModelState, ResetsThePersistentObjectsTheStateDoesNotName)
{
    CSkin skin;
    skin.Edit();
    // The state names gain alone, so title and shape lose what Edit gave them and return to their
    // defaults.
    ASSERT_TRUE(skin.Restore(
        State("2", Params(Param(0, "gain", "0.75"), 1) + kNoCurves + kNoSurfaces + kNoStrings + kNoCounts)));
    EXPECT_EQ(skin.gain->GetValue(), 0.75f);
    EXPECT_STREQ(skin.title->GetValue(), "Untitled");
    // Functions are compared by their value at one point, 0.3, where the constant from Edit would
    // give 0.75.
    const Math::IFunction& byDefault = skin.shape->GetInfo().GetDefaultFunction();
    EXPECT_EQ(skin.shape->GetValue().Evaluate(0.3f), byDefault.Evaluate(0.3f));
    EXPECT_EQ(skin.rows->GetCount(), 2) << "collections keep their counts";
}

TEST(CSkinModelState, SetsTheCountOfACollectionThatAnotherOneBuilds)
{
    // "cells" exists only while "rows" has items; the state lists it first.
    CSkin skin;
    CTestCollection* cells = nullptr;
    // Runs when the restore resizes rows. The entry cells.count comes first, while there is no
    // such collection; setting rows to 2 then calls this with 0 and 2, which adds it. The restore
    // has to return to the entry it could not place and set cells to 5.
    skin.rows->onResize = [&](int oldCount, int newCount) {
        // Tests for the step from empty, so that a later growth, such as 2 to 3, does not add the
        // same id again.
        if (oldCount == 0 && newCount > 0)
        {
            cells = new CTestCollection(0, 8);
            skin.model.AddCollection("cells", cells, true);
            skin.model.MakePersistent("cells", false);
        }
        else if (newCount == 0)
        {
            skin.model.RemoveObject("cells");
        }
    };
    ASSERT_TRUE(skin.Restore(State("2", Params("", 0) + kNoCurves + kNoSurfaces + kNoStrings +
                                            Counts({{"cells.count", "5"}, {"rows.count", "2"}}))));
    EXPECT_EQ(skin.rows->GetCount(), 2);
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->GetCount(), 5);
}

TEST(CSkinModelState, SavesAReadOnlyStringButDoesNotRestoreIt)
{
    CSkin skin;
    auto* label = new CConstCaptureString("Fixed");
    ASSERT_TRUE(skin.model.AddConstString("label", label, kObject, true));
    ASSERT_TRUE(skin.model.MakePersistent("label", false));
    CSkinModel::CState state;
    skin.model.SaveState(state);
    // These are title and label: being read-only does not keep a persistent string out of the
    // saved state.
    ASSERT_EQ(state.stringStates.size(), 2u);

    const std::string strings = "<stringStates><stringCount>1</stringCount><string0><name>label</name>"
                                "<value>Changed</value></string0></stringStates>";
    // The entry for label is passed over without an error, so the read as a whole still succeeds.
    ASSERT_TRUE(skin.Restore(State("2", Params("", 0) + kNoCurves + kNoSurfaces + strings + kNoCounts)));
    EXPECT_STREQ(label->GetValue(), "Fixed");
}

TEST(CSkinModelState, PausesLinksSoThatEachObjectGetsItsStoredValue)
{
    CSkin skin;
    CCaptureParam* follower = skin.AddParam("follower", 0.0f, true);
    auto* link = new CCaptureParamLink(skin.gain, follower);
    link->SetTriggerOnModify(true);
    link->SetEnabled(true);
    skin.model.AddLink(link, true);
    skin.gain->SetValue(0.2f);
    ASSERT_EQ(follower->GetValue(), 0.2f) << "the link works";

    // The order of the entries matters: follower gets 0.1 first, then gain gets 0.9. A running
    // link would copy that 0.9 over the 0.1 just restored.
    ASSERT_TRUE(skin.Restore(State("2", Params(Param(0, "follower", "0.1") + Param(1, "gain", "0.9"), 2) + kNoCurves +
                                            kNoSurfaces + kNoStrings + kNoCounts)));
    EXPECT_EQ(skin.gain->GetValue(), 0.9f);
    EXPECT_EQ(follower->GetValue(), 0.1f);
    skin.gain->SetValue(0.3f);
    EXPECT_EQ(follower->GetValue(), 0.3f) << "the link runs again afterwards";
}

TEST(CSkinModelState, ABadStateFailsTheReadAndKeepsTheModel)
{
    const std::string noValues = Params("", 0) + kNoCurves + kNoSurfaces + kNoStrings;
    struct
    {
        const char* what;
        std::string state;
    } const cases[] = {
        {"one collection twice with different counts",
         State("2", noValues + Counts({{"rows.count", "3"}, {"rows.count", "4"}}))},
        {"a negative count", State("2", noValues + Counts({{"rows.count", "-1"}}))},
        {"a count above the collection's maximum",
         State("2", Params(Param(0, "gain", "0.9"), 1) + kNoCurves + kNoSurfaces + kNoStrings +
                        Counts({{"rows.count", "5"}, {"rows.count", "5"}, {"rows.count", "9"}}))},
        {"a count that is no number", State("2", noValues + Counts({{"rows.count", "many"}}))},
        {"a list without its count", State("2", "<paramStates>" + Param(0, "gain", "0.9") + "</paramStates>" +
                                                    kNoCurves + kNoSurfaces + kNoStrings + kNoCounts)},
        {"a list shorter than its count",
         State("2", Params(Param(0, "gain", "0.9"), 2) + kNoCurves + kNoSurfaces + kNoStrings + kNoCounts)},
        {"a function of an unknown type",
         State("2", Params("", 0) +
                        "<curveStates><curveCount>1</curveCount><curve0><name>shape</name><value><isNull>0</isNull>"
                        "<type>{00000000-0000-0000-0000-000000000000}</type><content/></value></curve0></curveStates>" +
                        kNoSurfaces + kNoStrings + kNoCounts)},
        {"no state at all", "<other/>"},
    };
    // Each case starts from an edited model, so a reset to defaults would show as well as a partly
    // applied state. In the case with the count 9, the valid 0.9 for gain must not arrive either;
    // gain stays at 0.5.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSkin skin;
        skin.Edit();
        const std::string before = skin.Saved();

        EXPECT_FALSE(skin.Restore(c.state));
        EXPECT_EQ(skin.Saved(), before);
        EXPECT_FALSE(skin.model.IsEnabled()) << "the model is as it was, disabled";
    }
}

TEST(CSkinModelState, RestoringAKeptStateAppliesOnlyCountsTheCollectionTakes)
{
    CSkin skin;
    CSkinModel::CState state;
    state.paramStates.emplace_back("gain", 0.75f);
    // A kept state is not refused as a whole. The counts 3 and 4 for one collection, a conflict
    // that fails a read from XML, are both applied in turn, and 50 is dropped because rows takes
    // at most 8.
    state.collectionCountStates.emplace_back("rows.count", 3);
    state.collectionCountStates.emplace_back("rows.count", 4);
    state.collectionCountStates.emplace_back("rows.count", 50);
    // This name lacks the ".count" ending and matches no id in the fixture; the restore still
    // completes.
    state.collectionCountStates.emplace_back("s", 1);

    skin.model.RestoreState(state);
    EXPECT_EQ(skin.gain->GetValue(), 0.75f);
    EXPECT_EQ(skin.rows->setCounts, (std::vector<int>{3, 4})) << "each item once, the one above 8 not at all";
    EXPECT_TRUE(skin.model.IsEnabled());
}

TEST(CSkinModelState, PausesEveryLinkAndUpdatesEveryProxyAroundTheRestore)
{
    CSkin skin;
    std::vector<std::string> journal;
    skin.model.AddLink(new CJournalLink(journal, "first"), true);
    skin.model.AddLink(new CJournalLink(journal, "second"), true);
    CIdleTimerProvider timer;
    CCaptureParam source;
    auto* proxy = new DataModel::Objects::CConstCaptureParamTimerProxy(&source, &timer);
    ASSERT_TRUE(skin.model.AddConstParam("meter", proxy, kObject, true));
    {
        // The inner block ends the listening before the model is cleared, as the event belongs to
        // the proxy.
        CListening proxyChanges(proxy->GetValueChangedEvent());
        // The maximum is set first so that the value 1 lies within the range.
        source.GetParamInfo().SetMax(1.0f);
        source.SetValue(1.0f);
        ASSERT_EQ(proxyChanges.count, 0) << "the proxy waits for its timer";

        // The state is empty: pausing the links and updating the proxy do not depend on what is
        // restored.
        CSkinModel::CState state;
        skin.model.RestoreState(state);
        EXPECT_EQ(proxyChanges.count, 1) << "brought up to date by the restore";
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"first paused", "second paused", "first resumed", "second resumed"}));
    // source and timer are declared after skin and so are destroyed before it; without this call
    // the proxy would still hold their addresses by then.
    skin.model.Clear(); // the proxy goes before its source
}
