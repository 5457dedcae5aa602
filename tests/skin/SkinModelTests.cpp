/*
 * The tests drive a CSkinModel through its add, lookup, persistence, exposure and teardown calls,
 * then check its dictionaries, events and log. An object goes in under an id with a mask that
 * picks which entries appear, such as "volume" itself or a derived "volume.max", and a flag that
 * says whether the model takes ownership. The fixture gives every test a fresh model with a memory
 * log and a timer provider that never fires. Helpers that write to a shared journal when they die
 * or are disconnected make the order of a teardown visible as a list of strings.
 */
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/LookupObject.h"
#include "SkinModelTestSupport.h"
#include "core/CEnable.h"
#include "core/IRefreshTime.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CCaptureSurface.h"
#include "datamodel/CConstCaptureParamTimerProxy.h"
#include "datamodel/DataModelValueWrappers.h"
#include "datamodel/IConstAction.h"

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace Orvex::DataModel::Objects;
using namespace SkinModelTest;

namespace {

// Short names for the mask bits that the Add calls take. They combine with |, and a mask of 0 asks
// for no entry at all.
enum
{
    kObject = ISkinModelExposure::kObject,
    kDescriptions = ISkinModelExposure::kDescriptions,
    kDefault = ISkinModelExposure::kDefault,
    kMin = ISkinModelExposure::kMin,
    kMax = ISkinModelExposure::kMax,
};

class SkinModelTest : public ::testing::Test
{
protected:
    // The model gets the addresses of timer and log, so both must be constructed before it.
    SkinModelTest() : model(&timer, nullptr, &log) {}

    // An unknown id gives false instead of a call through null, so a test can ask about an object
    // that was never registered.
    bool Offers(const char* id, const char* interfaceId)
    {
        Runtime::IDynamicObject* object = model.GetAllObjects().Find(id);
        return object != nullptr && object->GetInterface(interfaceId) != nullptr;
    }
    // The iterator is created for the caller, so a unique_ptr deletes it when the list is
    // complete.
    std::vector<std::string> Ids()
    {
        std::vector<std::string> ids;
        std::unique_ptr<Containers::IConstValueIterator<const char*>> it(model.GetAllObjects().CreateIdIterator());
        for (it->First(); !it->IsDone(); it->Next())
            ids.push_back(it->GetValue());
        // Sorted so that the comparisons don't depend on the order in which the dictionary hands
        // out its ids.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    /// A parameter from 0 to 10, default 5, named "Volume".
    static CCaptureParam* NewVolume()
    {
        auto* param = new CCaptureParam;
        // The range goes in before the value because SetValue clamps to the range in force: with a
        // minimum of 2, setting 1 gives 2.
        param->GetParamInfo().CopyFrom(CParamInfo(2, 0.0f, 10.0f, 5.0f, "Volume", "dB", "", nullptr, true));
        param->SetValue(5.0f);
        return param;
    }
    // Gives null when the object under the id doesn't offer T, for example when "volume.info" is
    // asked for as a parameter. Tests use that to prove that an entry is read-only or a mere
    // description.
    template <class T>
    T* Find(const char* id)
    {
        return LookupObject<T>(model.GetConstAllObjects(), id, false);
    }

    // Members are built in this order and destroyed in reverse, so the timer, the log and the
    // proxy source exist for as long as the model does. Keep them above it.
    CIdleTimerProvider timer;
    CoreUtilities::CMemMessageLog log;
    CCaptureParam proxySource; // outlives the model's proxies
    CSkinModel model;
    std::vector<std::string> journal;
};

} // namespace

// A mask of 0 is a successful add that registers nothing. Ownership still counts: the object
// handed over with true is deleted inside AddParam, which is why the journal already holds its
// entry on the next line.
TEST_F(SkinModelTest, AnObjectNobodyAskedForIsDeletedAtOnce)
{
    EXPECT_TRUE(model.AddParam("volume", new CTrackedParam(journal, "volume"), 0, true));
    EXPECT_EQ(journal, std::vector<std::string>{"volume deleted"});
    EXPECT_TRUE(Ids().empty());

    // This one lives on the stack and is passed with false, so the model must leave it alone;
    // deleting it would destroy it a second time at the end of the test.
    CTrackedParam kept(journal, "kept");
    EXPECT_TRUE(model.AddParam("kept", &kept, 0, false));
    EXPECT_TRUE(Ids().empty());
}

// One object of each form is added with kObject, then asked for each interface in the table. The
// const form is registered through a timer proxy, the one object here that also offers
// IRefreshTime.
TEST_F(SkinModelTest, RegistersEachFormUnderTheInterfacesItOffers)
{
    auto* proxy = new CConstCaptureParamTimerProxy(&proxySource, &timer);
    ASSERT_TRUE(model.AddConstParam("meter", proxy, kObject, true));
    ASSERT_TRUE(model.AddParam("volume", new CCaptureParam, kObject, true));
    ASSERT_TRUE(model.AddCurve("shape", new CCaptureCurve, kObject, true));
    ASSERT_TRUE(model.AddString("title", new CCaptureString, kObject, true));

    // Each row gives the expected answers for one id. A writable parameter counts as a const one
    // too, so "volume" is true in both columns, while "meter" is true in the const column alone.
    struct
    {
        const char* id;
        bool refresh, changed, constParam, param, curve, string;
    } const cases[] = {
        {"meter", true, true, true, false, false, false},
        {"volume", false, true, true, true, false, false},
        {"shape", false, true, false, false, true, false},
        {"title", false, true, false, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Offers(c.id, Core::IRefreshTime::InterfaceID), c.refresh);
        EXPECT_EQ(Offers(c.id, Core::IValueChangedEventProvider::InterfaceID), c.changed);
        EXPECT_EQ(Offers(c.id, TConstParamObject::InterfaceID), c.constParam);
        EXPECT_EQ(Offers(c.id, TParamObject::InterfaceID), c.param);
        EXPECT_EQ(Offers(c.id, TCurveObject::InterfaceID), c.curve);
        // The const and the writable curve interface share one column, since a curve added as
        // writable must offer both.
        EXPECT_EQ(Offers(c.id, TConstCurveObject::InterfaceID), c.curve);
        EXPECT_EQ(Offers(c.id, TStringObject::InterfaceID), c.string);
    }
    // Beyond being offered, the interface must lead to the proxy itself. Both sides are converted
    // to IRefreshTime pointers, so the comparison is between addresses of the same base.
    auto* refresh = static_cast<Core::IRefreshTime*>(
        model.GetAllObjects().Find("meter")->GetInterfaceMutable(Core::IRefreshTime::InterfaceID));
    EXPECT_EQ(refresh, static_cast<Core::IRefreshTime*>(proxy));
}

// A refused object still belongs to the model. The caller must not delete it after the false
// result, and it stays alive until Clear along with the registered ones.
TEST_F(SkinModelTest, ADuplicateIdFailsAndItsObjectDiesInClearInArrivalOrder)
{
    ASSERT_TRUE(model.AddParam("gain", new CTrackedParam(journal, "first"), kObject, true));
    EXPECT_FALSE(model.AddParam("gain", new CTrackedParam(journal, "second"), kObject, true));
    ASSERT_TRUE(model.AddParam("pan", new CTrackedParam(journal, "third"), kObject, true));

    EXPECT_EQ(Errors(log),
              std::vector<std::string>{"'gain' : this object identifier already exists, use another identifier."});
    EXPECT_TRUE(journal.empty()) << "kept until Clear";
    // The first object keeps the id; the refused one doesn't replace it.
    EXPECT_EQ(Find<TParamObject>("gain")->GetInfo().GetName(), std::string(""));

    model.Clear();
    // Deletion runs newest first and the refused object takes its turn by arrival: "third", then
    // "second", then "first".
    EXPECT_EQ(journal, (std::vector<std::string>{"third deleted", "second deleted", "first deleted"}));
    EXPECT_TRUE(Ids().empty());
    EXPECT_TRUE(model.AddParam("gain", new CCaptureParam, kObject, true)) << "the model can be filled again";
}

// Teardown has two phases. Connectors and then links are disconnected while the objects they may
// refer to still exist, and the objects are deleted after that.
TEST_F(SkinModelTest, ClearDisconnectsConnectorsThenLinksBeforeDeletingAnything)
{
    ASSERT_TRUE(model.AddParam("a", new CTrackedParam(journal, "a"), kObject, true));
    model.AddLink(new CJournalLink(journal, "link 1"), true);
    model.AddConnector(new CJournalLink(journal, "connector"), true);
    // Borrowed with false: it is disconnected like an owned link, but its memory stays with the
    // test.
    CJournalLink borrowed(journal, "link 2");
    model.AddLink(&borrowed, false);
    ASSERT_TRUE(model.AddParam("b", new CTrackedParam(journal, "b"), kObject, true));

    model.Clear();
    // The connector comes first although it was added after "link 1". Links follow in the order
    // they were added, parameters in reverse order.
    EXPECT_EQ(journal, (std::vector<std::string>{"connector disconnected", "link 1 disconnected", "link 2 disconnected",
                                                 "b deleted", "a deleted"}));
    journal.clear();
    model.Clear();
    EXPECT_TRUE(journal.empty()) << "links and connectors are forgotten after a teardown";
}

// DisconnectAll cuts the ties to the outside without deleting, so the raw wrapper and collection
// pointers can still be used after it.
TEST_F(SkinModelTest, WrappersAndCollectionsAreDisconnectedAtTeardown)
{
    // A local that is destroyed before the fixture's model, which owns the wrapper bound to it.
    // The wrapper therefore has to be cut off from it before the test returns.
    Core::CEnable enable;
    auto* wrapper =
        new DataModel::CEnableValueWrapper(&enable, &Core::IEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr,
                                           nullptr, &enable.GetEnabledChangedEvent(), nullptr, nullptr);
    ASSERT_TRUE(model.AddParam("enabled", wrapper, kObject, true));
    auto* collection = new CTestCollection;
    ASSERT_TRUE(model.AddCollection("rows", collection, true));
    CListening changes(wrapper->GetValueChangedEvent());

    model.DisconnectAll();
    enable.SetEnabled(false);
    EXPECT_EQ(changes.count, 0) << "the wrapper no longer follows its target";
    EXPECT_EQ(collection->disconnects, 1);
}

// The second argument of MakePersistent decides whether a change also raises the notify event. The
// changed event is raised in both cases, so the two counters drift apart as the test goes on.
TEST_F(SkinModelTest, PersistentObjectsReportTheirChanges)
{
    auto* volume = NewVolume();
    auto* pan = NewVolume();
    auto* rows = new CTestCollection;
    ASSERT_TRUE(model.AddParam("volume", volume, kObject, true));
    ASSERT_TRUE(model.AddParam("pan", pan, kObject, true));
    ASSERT_TRUE(model.AddCollection("rows", rows, true));
    // The fallback action belongs to the model already, so it is passed as borrowed; true would
    // give it a second owner.
    ASSERT_TRUE(model.AddAction("go", &model.GetFallbackAction(), false));
    CListening changed(model.GetPersistentChangedEvent());
    CListening notified(model.GetPersistentNotifyEvent());

    EXPECT_TRUE(model.MakePersistent("volume", true));
    EXPECT_FALSE(model.MakePersistent("volume", true)) << "already persistent";
    EXPECT_TRUE(model.MakePersistent("pan", false));
    EXPECT_TRUE(model.MakePersistent("rows", false));
    EXPECT_TRUE(model.MakePersistent("go", false)) << "persistent, following nothing";
    EXPECT_FALSE(model.MakePersistent("missing", false));

    // "volume" was made persistent with true, so moving it from 5 to 1 raises both events once.
    volume->SetValue(1.0f);
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(notified.count, 1);
    pan->SetValue(1.0f);
    rows->SetCount(3);
    // "pan" and "rows" were made persistent with false: they bring the changed count from 1 to 3
    // and leave the notified count at 1.
    EXPECT_EQ(changed.count, 3);
    EXPECT_EQ(notified.count, 1);

    // RemoveObject takes the id out of the dictionaries and stops following the object but doesn't
    // delete it, so the volume pointer stays valid for the lines below.
    model.RemoveObject("volume");
    volume->SetValue(2.0f);
    EXPECT_EQ(changed.count, 3) << "a removed object is no longer followed";
    EXPECT_EQ(model.GetAllObjects().Find("volume"), nullptr);
    EXPECT_EQ(model.GetPersistentObjects().Find("volume"), nullptr);
    EXPECT_EQ(volume->GetValue(), 2.0f) << "but lives until Clear";
}

// Expose returns false for an id that is already exposed and for one that isn't registered, so its
// result tells whether this call added the entry.
TEST_F(SkinModelTest, ExposesOnlyRegisteredObjectsOnce)
{
    ASSERT_TRUE(model.AddParam("volume", new CCaptureParam, kObject, true));
    EXPECT_TRUE(model.Expose("volume"));
    EXPECT_FALSE(model.Expose("volume"));
    EXPECT_FALSE(model.Expose("missing"));
    // Both dictionaries hold the same dynamic object, not two wrappers around one parameter.
    // Removing the id therefore has to clear both.
    EXPECT_EQ(model.GetExposedObjects().Find("volume"), model.GetAllObjects().Find("volume"));
    model.RemoveObject("volume");
    EXPECT_EQ(model.GetExposedObjects().Find("volume"), nullptr);
}

// A new model starts disabled, so SetEnabled(false) is no change and stays silent. Two calls with
// true count as one change.
TEST_F(SkinModelTest, NotifiesItsEnabledStateOnlyOnAChange)
{
    CListening enabled(model.GetEnabledChangedEvent());
    EXPECT_FALSE(model.IsEnabled());
    model.SetEnabled(false);
    EXPECT_EQ(enabled.count, 0);
    model.SetEnabled(true);
    model.SetEnabled(true);
    EXPECT_EQ(enabled.count, 1);
    // Tearing down an enabled model also disables it and says so, which brings the count from 1 to
    // 2.
    model.DisconnectAll();
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_EQ(enabled.count, 2);
}

// The model hands out a stand-by object of each form whose description carries "?" and a "not
// found" comment. They can be used like real ones: the parameter reads 0 and the curve returns its
// input.
TEST_F(SkinModelTest, OffersFallbacksThatSayWhatWasNotFound)
{
    CCaptureParam& param = model.GetFallbackParam();
    EXPECT_STREQ(param.GetInfo().GetName(), "?");
    EXPECT_STREQ(param.GetInfo().GetUnit(), "?");
    EXPECT_STREQ(param.GetInfo().GetComment(), "Parameter not found");
    EXPECT_EQ(param.GetInfo().GetType(), 2);
    EXPECT_EQ(param.GetInfo().GetMax(), 0.0f);
    EXPECT_EQ(param.GetValue(), 0.0f);
    EXPECT_STREQ(model.GetFallbackCurve().GetInfo().GetComment(), "Curve not found");
    EXPECT_STREQ(model.GetFallbackCurve().GetInfo().GetXInfo().GetName(), "?");
    EXPECT_EQ(model.GetFallbackCurve().GetValue().Evaluate(0.25f), 0.25f) << "the identity";
    EXPECT_STREQ(model.GetFallbackSurface().GetInfo().GetComment(), "Surface not found");
    EXPECT_STREQ(model.GetFallbackSurface().GetInfo().GetZInfo().GetUnit(), "?");
    EXPECT_STREQ(model.GetFallbackString().GetValue(), "?");
    EXPECT_STREQ(model.GetFallbackString().GetInfo().GetComment(), "String not found");
    EXPECT_STREQ(model.GetFallbackAction().GetInfo().GetName(), "?");
    EXPECT_STREQ(model.GetFallbackAction().GetInfo().GetComment(), "Action not found");
    EXPECT_TRUE(Ids().empty()) << "fallbacks are in no dictionary";
}

// Each mask bit adds its own entry, independent of the others: kMin alone gives "volume.min" and
// no "volume". A curve or surface gets one info entry per axis in place of the single ".info".
TEST_F(SkinModelTest, CreatesTheDerivedObjectsTheMaskAsksFor)
{
    struct
    {
        const char* what;
        int mask;
        std::vector<std::string> ids;
    } const cases[] = {
        {"the object only", kObject, {"volume"}},
        {"the object and its maximum", kObject | kMax, {"volume", "volume.max"}},
        {"the minimum alone", kMin, {"volume.min"}},
        {"everything", 31, {"volume", "volume.default", "volume.info", "volume.max", "volume.min"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Frees the ids of the previous case; without it the second round would fail on "volume"
        // as a duplicate.
        model.Clear();
        EXPECT_TRUE(model.AddParam("volume", NewVolume(), c.mask, true));
        EXPECT_EQ(Ids(), c.ids);
        // Added after the ids were compared, so "meter" isn't in the expected lists. It checks
        // that the const form accepts the same masks.
        EXPECT_TRUE(model.AddConstParam("meter", static_cast<TConstParamObject*>(NewVolume()), c.mask, true));
    }
    auto* curve = new CCaptureCurve;
    EXPECT_TRUE(model.AddCurve("shape", curve, kObject | kDescriptions, true));
    EXPECT_EQ(Find<IConstParamInfo>("shape.x_info"), &curve->GetInfo().GetXInfo());
    EXPECT_EQ(Find<IConstParamInfo>("shape.y_info"), &curve->GetInfo().GetYInfo());
    auto* surface = new CCaptureSurface;
    // Without kObject the surface has no entry of its own, yet it has to stay alive because the
    // registered axis descriptions are part of it.
    EXPECT_TRUE(model.AddConstSurface("field", surface, kDescriptions, true));
    EXPECT_EQ(Find<IConstParamInfo>("field.z_info"), &surface->GetInfo().GetZInfo());
    EXPECT_EQ(model.GetAllObjects().Find("field"), nullptr);
}

// The entry points at the description inside the parameter and not at a copy, so the addresses
// must be equal.
TEST_F(SkinModelTest, TheInfoObjectIsTheParametersOwnDescription)
{
    auto* volume = NewVolume();
    ASSERT_TRUE(model.AddParam("volume", volume, kObject | kDescriptions, true));
    IConstParamInfo* info = Find<IConstParamInfo>("volume.info");
    EXPECT_EQ(info, &volume->GetInfo());
    EXPECT_EQ(Find<TConstParamObject>("volume.info"), nullptr) << "a description only";
}

// Limits of a parameter added as const can be read but not set. They are computed from its
// description and follow later changes to it.
TEST_F(SkinModelTest, ReadOnlyLimitsFollowTheDescription)
{
    auto* meter = NewVolume();
    ASSERT_TRUE(model.AddConstParam("meter", static_cast<TConstParamObject*>(meter), kDefault | kMin | kMax, true));
    EXPECT_EQ(Find<TParamObject>("meter.max"), nullptr) << "read-only";

    // The default keeps the range of its parameter, 0 to 10. A minimum or maximum has a range that
    // shrinks to its own value, so "meter.max" reads 10 with limits 10 and 10. Names are the
    // parameter's name plus a suffix.
    struct
    {
        const char* id;
        float value, min, max, def;
        const char* name;
    } const cases[] = {
        {"meter.default", 5.0f, 0.0f, 10.0f, 5.0f, "Volume Default"},
        {"meter.min", 0.0f, 0.0f, 0.0f, 0.0f, "Volume Min"},
        {"meter.max", 10.0f, 10.0f, 10.0f, 10.0f, "Volume Max"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        TConstParamObject* limit = Find<TConstParamObject>(c.id);
        ASSERT_NE(limit, nullptr);
        EXPECT_EQ(limit->GetValue(), c.value);
        EXPECT_EQ(limit->GetInfo().GetMin(), c.min);
        EXPECT_EQ(limit->GetInfo().GetMax(), c.max);
        EXPECT_EQ(limit->GetInfo().GetDefault(), c.def);
        EXPECT_STREQ(limit->GetInfo().GetName(), c.name);
    }
    TConstParamObject* max = Find<TConstParamObject>("meter.max");
    CListening changes(max->GetValueChangedEvent());
    meter->GetParamInfo().SetMax(12.0f);
    EXPECT_EQ(max->GetValue(), 12.0f);
    // At least one notification is required; the exact number raised by one SetMax is left open.
    EXPECT_GE(changes.count, 1);
}

// For a parameter added as writable the limits are parameters too, and setting one edits the range
// of the original. Their own range is the whole float range, and their default is the limit at the
// time of the add, here 0 and 10.
TEST_F(SkinModelTest, WritableLimitsChangeTheParametersOwnRange)
{
    auto* volume = NewVolume();
    ASSERT_TRUE(model.AddParam("volume", volume, kObject | kMin | kMax, true));
    TParamObject* min = Find<TParamObject>("volume.min");
    ASSERT_NE(min, nullptr);
    EXPECT_EQ(min->GetInfo().GetMin(), -FLT_MAX);
    EXPECT_EQ(min->GetInfo().GetMax(), FLT_MAX);
    EXPECT_EQ(min->GetInfo().GetDefault(), 0.0f);
    EXPECT_EQ(Find<TParamObject>("volume.max")->GetInfo().GetDefault(), 10.0f);

    // Raising the minimum from 0 to 2 reaches the description of "volume", so the value 1 set
    // afterwards ends up as 2.
    min->SetValue(2.0f);
    EXPECT_EQ(volume->GetInfo().GetMin(), 2.0f);
    volume->SetValue(1.0f);
    EXPECT_EQ(volume->GetValue(), 2.0f) << "clamped to the new range";
}

// An add isn't undone when one of its derived ids is taken. It returns false, but the object and
// the entries that found a free id stay registered.
TEST_F(SkinModelTest, ATakenDerivedIdFailsTheAddButKeepsTheObject)
{
    ASSERT_TRUE(model.AddParam("volume.max", new CCaptureParam, kObject, true));
    // Empties the log so that the comparison below sees the messages of the failing add alone.
    log.Clear();
    EXPECT_FALSE(model.AddParam("volume", NewVolume(), kObject | kDescriptions | kMax, true));
    EXPECT_NE(Find<TParamObject>("volume"), nullptr);
    EXPECT_NE(Find<IConstParamInfo>("volume.info"), nullptr);
    EXPECT_EQ(Errors(log), std::vector<std::string>{
                               "'volume.max' : this object identifier already exists, use another identifier."});

    // An axis chain stops at its first failure.
    ASSERT_TRUE(model.AddParam("field.x_info", new CCaptureParam, kObject, true));
    // "field" itself gets in. "field.x_info" is taken, and "field.y_info" and "field.z_info" are
    // then not tried, although both ids are free.
    EXPECT_FALSE(model.AddConstSurface("field", new CCaptureSurface, kObject | kDescriptions, true));
    EXPECT_NE(model.GetAllObjects().Find("field"), nullptr);
    EXPECT_EQ(model.GetAllObjects().Find("field.y_info"), nullptr);
    EXPECT_EQ(model.GetAllObjects().Find("field.z_info"), nullptr);
}
