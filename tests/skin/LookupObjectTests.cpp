/*
 * Checks LookupObject, which finds an id in a set of model objects and returns it as the requested
 * kind, or null. A failed lookup is reported to the log of that set if the caller asks for it,
 * with one text for an absent id and another for a wrong kind. The fixture fills a model with
 * differing kinds, and the tests compare both the returned pointers and the collected messages.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/ICollection.h"
#include "SkinEngine/LookupObject.h"
#include "SkinModelTestSupport.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CConstCaptureString.h"
#include "datamodel/IConstAction.h"

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace Orvex::DataModel::Objects;
using namespace SkinModelTest;

namespace {

/// A model with one object of each kind the lookup tells apart.
class LookupObjectTest : public ::testing::Test
{
protected:
    LookupObjectTest() : model(nullptr, nullptr, &log)
    {
        model.AddParam("volume", new CCaptureParam, ISkinModelExposure::kObject, true);
        // The object is a CCaptureParam, the same class as "volume", but it is added through its
        // read-only interface. Lookups go by how an object was added, so asking for it as a
        // writable parameter fails.
        model.AddConstParam("meter", static_cast<TConstParamObject*>(new CCaptureParam), ISkinModelExposure::kObject,
                            true);
        model.AddString("title", new CCaptureString, ISkinModelExposure::kObject, true);
        model.AddCollection("rows", new CTestCollection, true);
    }

    // T appears only in the return type and cannot be deduced, so each call has to name the kind
    // it wants.
    template <class T>
    T* Lookup(const char* id, bool report = true)
    {
        return LookupObject<T>(model.GetConstAllObjects(), id, report);
    }

    // Declared before the model, which holds its address: members are destroyed in reverse order,
    // so the log is still there while the model goes away.
    CoreUtilities::CMemMessageLog log;
    CSkinModel model;
};

} // namespace

TEST_F(LookupObjectTest, NamesAnUnknownIdAndAnIdOfTheWrongKind)
{
    EXPECT_EQ(Lookup<TParamObject>("missing"), nullptr);
    EXPECT_EQ(Lookup<TParamObject>("title"), nullptr);
    EXPECT_EQ(Lookup<TParamObject>("meter"), nullptr);
    EXPECT_EQ(Lookup<DataModel::ICollection>("volume"), nullptr);
    EXPECT_EQ(Lookup<TConstCurveObject>("volume"), nullptr);
    // The messages come in the order of the calls above. The word before "identifier" is the kind
    // that was asked for, not the kind the object has.
    EXPECT_EQ(Errors(log), (std::vector<std::string>{
                               "missing: Unknown identifier (object does not exist).",
                               "title: Unknown parameter identifier (wrong object type).",
                               "meter: Unknown parameter identifier (wrong object type).",
                               "volume: Unknown collection identifier (wrong object type).",
                               "volume: Unknown read only curve identifier (wrong object type).",
                           }));
}

TEST_F(LookupObjectTest, ReportsNothingWhenNotAsked)
{
    EXPECT_EQ(Lookup<TParamObject>("missing", false), nullptr);
    EXPECT_EQ(Lookup<TParamObject>("title", false), nullptr);
    EXPECT_EQ(log.GetCount(), 0);
}

TEST_F(LookupObjectTest, FindsEachObjectUnderEveryKindItOffers)
{
    // A writable object is also found under its read-only kind, but not the other way round:
    // "volume" answers to both parameter kinds, "meter" to one.
    struct
    {
        const char* id;
        bool param;
        bool constParam;
        bool info;
        bool string;
        bool constString;
        bool collection;
        bool constCollection;
    } const cases[] = {
        {"volume", true, true, false, false, false, false, false},
        {"meter", false, true, false, false, false, false, false},
        {"title", false, false, false, true, true, false, false},
        {"rows", false, false, false, false, false, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Reporting is off because most of these lookups are meant to fail.
        EXPECT_EQ(Lookup<TParamObject>(c.id, false) != nullptr, c.param);
        EXPECT_EQ(Lookup<TConstParamObject>(c.id, false) != nullptr, c.constParam);
        EXPECT_EQ(Lookup<IConstParamInfo>(c.id, false) != nullptr, c.info);
        EXPECT_EQ(Lookup<TStringObject>(c.id, false) != nullptr, c.string);
        EXPECT_EQ(Lookup<TConstStringObject>(c.id, false) != nullptr, c.constString);
        EXPECT_EQ(Lookup<DataModel::ICollection>(c.id, false) != nullptr, c.collection);
        EXPECT_EQ(Lookup<DataModel::IConstCollection>(c.id, false) != nullptr, c.constCollection);
    }
}

TEST_F(LookupObjectTest, NeverReportsInTheSubsetsWhichHaveNoLog)
{
    // Puts "title" into the persistent subset, so the first lookup below fails on the kind and the
    // second on an absent id. Both ask for a report, and the model's own log must still stay
    // empty.
    ASSERT_TRUE(model.MakePersistent("title", false));
    EXPECT_EQ(LookupObject<TParamObject>(model.GetConstPersistentObjects(), "title", true), nullptr);
    EXPECT_EQ(LookupObject<TParamObject>(model.GetConstExposedObjects(), "missing", true), nullptr);
    EXPECT_EQ(log.GetCount(), 0);
}

TEST(LookupObject, NamesEachKindWithItsOwnWord)
{
    // These words become part of the log text: "parameter" yields "title: Unknown parameter
    // identifier (wrong object type).", so changing one changes the messages. The read-only
    // variants carry the prefix "read only", whereas parameter info and action do not.
    struct
    {
        const char* word;
        const char* expected;
    } const cases[] = {
        {IConstParamInfo::KindWord, "parameter info"},
        {TParamObject::KindWord, "parameter"},
        {TCurveObject::KindWord, "curve"},
        {TSurfaceObject::KindWord, "surface"},
        {TStringObject::KindWord, "string"},
        {DataModel::ICollection::KindWord, "collection"},
        {TConstParamObject::KindWord, "read only parameter"},
        {TConstCurveObject::KindWord, "read only curve"},
        {TConstSurfaceObject::KindWord, "read only surface"},
        {TConstStringObject::KindWord, "read only string"},
        {DataModel::IConstCollection::KindWord, "read only collection"},
        {IConstAction::KindWord, "action"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_STREQ(c.word, c.expected);
    }
}
