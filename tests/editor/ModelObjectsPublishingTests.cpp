/*
 * Checks how the objects of one CSkinModel reach another, either as the very same objects
 * (ShareModelObjects) or through proxies (MirrorModelObjects), and how UnpublishModelObjects takes
 * ids out again. Apart from the unpublishing test, which fills the target by hand, the tests build
 * a CModels, publish from its source into its target, and then look at the target's ids, the
 * objects found under them and the target's message count. The two models have separate queue
 * invokers, so a written value may reach the other side only after the test runs the queues. Tests
 * that hold for both ways of publishing loop over a mirror flag.
 */
#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/LookupObject.h"
#include "editor/ModelObjectsPublishing.h"
#include "core/CMemMessageLog.h"
#include "datamodel/CAction.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "tests/datamodel/MTProxyTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace Orvex;
using namespace Orvex::Audio::Plugin;
using namespace Orvex::SkinEngine;
using OrvexTest::CQueueInvoker;

namespace {

// Copies the ids into a set, so the order of the dictionary's walk does not matter and whole
// contents can be compared. An id given twice would count once here, which is why the tests look
// at the log to notice a repeated add.
std::set<std::string> Ids(ISkinDynamicObjectsDictionary& dictionary)
{
    std::set<std::string> ids;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> it(dictionary.CreateIdIterator());
    for (it->First(); !it->IsDone(); it->Next())
        ids.insert(it->GetValue());
    return ids;
}

/// A source model with an exposed writable parameter "gain", curve "curve1", string "title"
/// and an unexposed parameter "hidden", and a target model; both on the test's thread.
struct CModels
{
    // An empty sourceName stands for a model without a name: its ids are then published without a
    // prefix.
    explicit CModels(char const* sourceName)
        : source(nullptr, &sourceInvoker, &sourceLog), target(nullptr, &targetInvoker, &targetLog)
    {
        source.SetName(sourceName);
        gain = new DataModel::Objects::CCaptureParam;
        // Leaves room for the value 3 that a test writes, so this limit cannot cut it.
        gain->GetParamInfo().SetMax(10.0f);
        source.AddParam("gain", gain, 1, true);
        source.Expose("gain");
        curve = new DataModel::Objects::CCaptureCurve;
        source.AddCurve("curve1", curve, 1, true);
        source.Expose("curve1");
        title = new DataModel::Objects::CCaptureString;
        source.AddString("title", title, 1, true);
        source.Expose("title");
        source.AddParam("hidden", new DataModel::Objects::CCaptureParam, 1, true);
    }
    // Members are destroyed after this body, so whatever is still queued runs here while both
    // models exist. The target is emptied first, since the objects it was given come from the
    // source.
    ~CModels()
    {
        // The target may hold the source's objects or proxies of them.
        target.Clear();
        targetInvoker.Run();
        sourceInvoker.Run();
    }

    // Declared before the models, which receive the addresses of the invokers and logs: members
    // are destroyed in reverse order, so both models go before what they point to.
    CQueueInvoker sourceInvoker;
    CQueueInvoker targetInvoker;
    CoreUtilities::CMemMessageLog sourceLog;
    CoreUtilities::CMemMessageLog targetLog;
    CSkinModel source;
    CSkinModel target;
    // Borrowed pointers for the tests to compare with; the fixture does not delete these objects,
    // which it handed to the source.
    DataModel::Objects::CCaptureParam* gain;
    DataModel::Objects::CCaptureCurve* curve;
    DataModel::Objects::CCaptureString* title;
};

} // namespace

TEST(ModelObjectsPublishing, SharedAndMirroredIdsCarryTheSourceModelsNameWhenItHasOne)
{
    struct Row
    {
        char const* name;
        char const* sourceName;
        bool mirror;
        char const* prefix;
    };
    // The prefix is the model's name and a dot, so "shared" turns "gain" into "shared.gain", while
    // an empty name leaves "gain" as it is.
    const Row rows[] = {{"shared from a named model", "shared", false, "shared."},
                        {"shared from an unnamed model", "", false, ""},
                        {"mirrored from a named model", "shared", true, "shared."},
                        {"mirrored from an unnamed model", "", true, ""}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CModels models(row.sourceName);
        // A null exposure record means no choice by the target: whatever the source exposes is
        // published.
        const bool published = row.mirror ? MirrorModelObjects(models.target, models.source, nullptr)
                                          : ShareModelObjects(models.target, models.source, nullptr);
        EXPECT_TRUE(published);
        const std::string prefix = row.prefix;
        std::set<std::string> ids = Ids(models.target.GetAllObjects());
        for (std::string const id : {"gain", "curve1", "title"})
        {
            SCOPED_TRACE(id);
            EXPECT_EQ(1u, ids.count(prefix + id));
        }
        EXPECT_EQ(0u, ids.count(prefix + "hidden"));
        // An unnamed model must not leave a lone dot in front, as joining "" and "." and "gain"
        // would.
        EXPECT_EQ(0u, ids.count(".gain"));
        auto* gain = LookupObject<TParamObject>(models.target.GetAllObjects(), (prefix + "gain").c_str(), false);
        // The lines below use the object, so a failed lookup has to end the test here.
        ASSERT_NE(nullptr, gain);
        // Shared: the very object; mirrored: a proxy that writes through to it.
        EXPECT_EQ(!row.mirror, gain == static_cast<TParamObject*>(models.gain));
        gain->SetValue(3.0f);
        // The source's queue runs first so that a write posted by a proxy arrives at the real
        // object, then the target's for anything sent back. A shared object is the same on both
        // sides and needs neither.
        models.sourceInvoker.Run();
        models.targetInvoker.Run();
        EXPECT_EQ(3.0f, models.gain->GetValue());
        EXPECT_EQ(3.0f, gain->GetValue());
    }
}

TEST(ModelObjectsPublishing, AnObjectThatIsWritableAndReadableIsMirroredOnceAsWritable)
{
    CModels models("shared");
    EXPECT_TRUE(MirrorModelObjects(models.target, models.source, nullptr));
    for (char const* id : {"shared.gain", "shared.curve1", "shared.title"})
    {
        SCOPED_TRACE(id);
        Runtime::IDynamicObject* object = models.target.GetAllObjects().Find(id);
        ASSERT_NE(nullptr, object);
        const bool writable = object->GetInterface(TParamObject::InterfaceID) != nullptr ||
                              object->GetInterface(TCurveObject::InterfaceID) != nullptr ||
                              object->GetInterface(TStringObject::InterfaceID) != nullptr;
        EXPECT_TRUE(writable);
    }
    // Mask 7 gives the parameter its description objects, nothing of the source is added twice.
    EXPECT_NE(nullptr, models.target.GetAllObjects().Find("shared.gain.info"));
    EXPECT_EQ(nullptr, models.target.GetAllObjects().Find("shared.gain.min"));
    // A refused add leaves one message, as the taken-id tests show, so a count of 0 proves that no
    // id was added a second time through the readable interface.
    EXPECT_EQ(0, models.targetLog.GetCount());
}

TEST(ModelObjectsPublishing, TheTargetsExposureRecordChoosesWhatIsPublished)
{
    struct Row
    {
        char const* name;
        bool mirror;
    };
    for (Row row : {Row{"shared", false}, Row{"mirrored", true}})
    {
        SCOPED_TRACE(row.name);
        CModels models("shared");
        // A derived form of the curve alone is enough to publish the curve.
        models.target.GetExposure().AddRequestedName("shared.curve1.x_info");
        // Asked for by its plain id, the title appears under that id in both ways of publishing,
        // unlike the curve.
        models.target.GetExposure().AddRequestedName("shared.title");
        EXPECT_TRUE(row.mirror ? MirrorModelObjects(models.target, models.source, &models.target.GetExposure())
                               : ShareModelObjects(models.target, models.source, &models.target.GetExposure()));
        std::set<std::string> ids = Ids(models.target.GetAllObjects());
        // Sharing adds the object itself; a mirror is added with the mask, which asks for the
        // description objects only.
        EXPECT_EQ(!row.mirror, ids.count("shared.curve1") == 1);
        // For the shared row "shared.curve1" is present and the x_info form absent; for the
        // mirrored row it is the other way round.
        EXPECT_EQ(row.mirror, ids.count("shared.curve1.x_info") == 1);
        EXPECT_EQ(1u, ids.count("shared.title"));
        // The source exposes gain, but nobody asked the target's record for it, so it stays out.
        EXPECT_EQ(0u, ids.count("shared.gain"));
    }
}

TEST(ModelObjectsPublishing, ATakenIdFailsThatAddOnlyAndTheResultIsFalse)
{
    struct Row
    {
        char const* name;
        bool mirror;
    };
    for (Row row : {Row{"shared", false}, Row{"mirrored", true}})
    {
        SCOPED_TRACE(row.name);
        CModels models("shared");
        auto* taken = new DataModel::Objects::CCaptureParam;
        models.target.AddParam("shared.gain", taken, 1, true);
        EXPECT_FALSE(row.mirror ? MirrorModelObjects(models.target, models.source, nullptr)
                                : ShareModelObjects(models.target, models.source, nullptr));
        // The earlier object keeps its place; publishing neither replaces nor removes it.
        EXPECT_EQ(static_cast<TParamObject*>(taken),
                  LookupObject<TParamObject>(models.target.GetAllObjects(), "shared.gain", false));
        EXPECT_NE(nullptr, models.target.GetAllObjects().Find("shared.curve1"));
        EXPECT_NE(nullptr, models.target.GetAllObjects().Find("shared.title"));
        // One refused add gives one message, so the other two objects went in without complaint.
        EXPECT_EQ(1, models.targetLog.GetCount());
    }
}

TEST(ModelObjectsPublishing, WhereverTheTakenIdComesInTheWalkTheEntriesAfterItAreStillAdded)
{
    // The order of the walk is not assumed: with every id taken in turn, the clash falls once on
    // each position, the first included.
    const char* const ids[] = {"shared.gain", "shared.curve1", "shared.title"};
    for (const bool mirror : {false, true})
    {
        for (const char* takenId : ids)
        {
            SCOPED_TRACE(std::string(mirror ? "mirrored, " : "shared, ") + takenId + " taken");
            CModels models("shared");
            // The taken object is a parameter even under the curve's or the title's id, because
            // the clash is about the id and not the kind of object.
            auto* taken = new DataModel::Objects::CCaptureParam;
            models.target.AddParam(takenId, taken, 1, true);
            EXPECT_FALSE(mirror ? MirrorModelObjects(models.target, models.source, nullptr)
                                : ShareModelObjects(models.target, models.source, nullptr));
            EXPECT_EQ(static_cast<TParamObject*>(taken),
                      LookupObject<TParamObject>(models.target.GetAllObjects(), takenId, false));
            for (const char* id : ids)
            {
                SCOPED_TRACE(id);
                EXPECT_NE(nullptr, models.target.GetAllObjects().Find(id));
            }
            EXPECT_EQ(1, models.targetLog.GetCount());
        }
    }
}

TEST(ModelObjectsPublishing, ObjectsOfNoValueKindAreNotMirrored)
{
    CModels models("shared");
    models.source.AddAction("press", new DataModel::Objects::CAction(nullptr, false), true);
    // Exposed on purpose, so that its absence from the target comes from its kind. Leaving it out
    // is no failure, and the result stays true.
    models.source.Expose("press");
    EXPECT_TRUE(MirrorModelObjects(models.target, models.source, nullptr));
    EXPECT_EQ(nullptr, models.target.GetAllObjects().Find("shared.press"));
}

TEST(ModelObjectsPublishing, UnpublishingRemovesTheSourcesIdsAsWritten)
{
    CModels models("item");
    // Ids as the source holds them, unprefixed, are what is removed.
    models.target.AddParam("gain", new DataModel::Objects::CCaptureParam, 1, true);
    models.target.AddParam("hidden", new DataModel::Objects::CCaptureParam, 1, true);
    models.target.AddParam("item.gain", new DataModel::Objects::CCaptureParam, 1, true);
    models.target.AddParam("other", new DataModel::Objects::CCaptureParam, 1, true);
    // The source holds gain, curve1, title and hidden. The target loses gain and hidden, although
    // hidden was never exposed; curve1 and title are not there and are passed over; "item.gain"
    // stays in spite of the source's name.
    UnpublishModelObjects(models.target, models.source);
    EXPECT_EQ((std::set<std::string>{"item.gain", "other"}), Ids(models.target.GetAllObjects()));

    // A source without objects names nothing to remove, so the target must come through unchanged.
    CSkinModel empty(nullptr, nullptr, nullptr);
    UnpublishModelObjects(models.target, empty);
    EXPECT_EQ((std::set<std::string>{"item.gain", "other"}), Ids(models.target.GetAllObjects()));
}
