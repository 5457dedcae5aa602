/*
 * Checks a dictionary that maps ids to dynamic objects, owned or borrowed, and announces changes
 * through two events. CTrackedObject instances put their name into a deaths list when they are
 * destroyed, which makes ownership visible, and CEntryRecorder listens to an event and looks the
 * entry up during the call, which makes the timing visible. The deaths list has to outlive the
 * dictionary, since owned objects still write to it from the dictionary's destructor.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SkinEngine/CDynamicObjectsDictionary.h"
#include "SkinModelTestSupport.h"
#include "core/TArgCommand.h"

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace SkinModelTest;

namespace {

using CEntry = ISkinDynamicObjectsDictionary::Entry;

/// Records every entry an event announces, and whether the dictionary still held it then.
class CEntryRecorder : public Core::TIArgCommand<CEntry&>
{
public:
    // Connects for its whole lifetime and disconnects in the destructor. It must be declared after
    // the dictionary, so that it is destroyed first and the event reference is still valid then.
    CEntryRecorder(CDynamicObjectsDictionary& dictionary, Core::TArgEventProvider<CEntry&>& event)
        : m_dictionary(dictionary), m_event(event)
    {
        m_event.Connect(this);
    }
    ~CEntryRecorder() override { m_event.Disconnect(this); }
    void Execute(CEntry& entry) override
    {
        ids.push_back(entry.id);
        // The lookup happens inside the callback, so true means the entry was in place at that
        // moment: already inserted for an addition, not yet erased for a removal.
        findable.push_back(m_dictionary.Find(entry.id) == entry.object);
    }

    std::vector<std::string> ids;
    std::vector<bool> findable;

private:
    CDynamicObjectsDictionary& m_dictionary;
    Core::TArgEventProvider<CEntry&>& m_event;
};

} // namespace

TEST(CDynamicObjectsDictionary, RefusesADuplicateIdAndKeepsTheFirstObject)
{
    struct
    {
        const char* what;
        bool owned;
        bool withLog;
    } const cases[] = {
        {"owned, with a log", true, true},
        {"borrowed, with a log", false, true},
        {"owned, without a log", true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> deaths;
        CoreUtilities::CMemMessageLog log;
        CDynamicObjectsDictionary dictionary(c.withLog ? &log : nullptr);
        auto* first = new CTrackedObject(deaths, "first");
        auto* second = new CTrackedObject(deaths, "second");
        ASSERT_TRUE(dictionary.Add("gain", first, true));
        // Connected only after the first Add, so an id in the recorder could come only from the
        // refused one.
        CEntryRecorder added(dictionary, dictionary.GetObjectAddedEvent());

        // With owned set, the dictionary takes the object over even when it refuses it, and
        // deletes it at once. A caller must not touch the pointer after such a failed Add.
        EXPECT_FALSE(dictionary.Add("gain", second, c.owned));

        EXPECT_EQ(dictionary.Find("gain"), first);
        EXPECT_TRUE(added.ids.empty());
        const std::vector<std::string> expected = {
            "'gain' : this object identifier already exists, use another identifier."};
        // In the case without a log this one was never handed to the dictionary, so it has to stay
        // empty.
        EXPECT_EQ(Errors(log), c.withLog ? expected : std::vector<std::string>{});
        EXPECT_EQ(deaths, c.owned ? std::vector<std::string>{"second"} : std::vector<std::string>{});
        // A refused borrowed object still belongs to the caller. In the owned cases second is
        // already gone, and deleting it here would be a double delete.
        if (!c.owned)
            delete second;
    }
}

TEST(CDynamicObjectsDictionary, AnnouncesAdditionsAfterAndRemovalsBeforeTheChange)
{
    std::vector<std::string> deaths;
    CDynamicObjectsDictionary dictionary(nullptr);
    CEntryRecorder added(dictionary, dictionary.GetObjectAddedEvent());
    CEntryRecorder removed(dictionary, dictionary.GetObjectRemovedEvent());

    auto* gain = new CTrackedObject(deaths, "gain");
    auto* pan = new CTrackedObject(deaths, "pan");
    ASSERT_TRUE(dictionary.Add("gain", gain, true));
    ASSERT_TRUE(dictionary.Add("pan", pan, true));
    EXPECT_EQ(added.ids, (std::vector<std::string>{"gain", "pan"}));
    EXPECT_EQ(added.findable, (std::vector<bool>{true, true}));

    dictionary.Remove("gain");
    EXPECT_EQ(deaths, std::vector<std::string>{"gain"}) << "an owned entry dies with its removal";

    // Starts as false so that the true checked below can come only from Detach.
    bool owned = false;
    // Detach takes the entry out without deleting the object and reports through the flag whether
    // the dictionary owned it; if so, that duty passes to the caller.
    EXPECT_EQ(dictionary.Detach("pan", &owned), pan);
    EXPECT_TRUE(owned);
    EXPECT_EQ(deaths, std::vector<std::string>{"gain"}) << "a detached object stays alive";
    EXPECT_EQ(dictionary.Find("pan"), nullptr);

    EXPECT_EQ(removed.ids, (std::vector<std::string>{"gain", "pan"}));
    EXPECT_EQ(removed.findable, (std::vector<bool>{true, true})) << "still in place while announced";

    // Absent and null ids change nothing and announce nothing.
    owned = false;
    EXPECT_EQ(dictionary.Detach("pan", &owned), nullptr);
    dictionary.Remove("pan");
    dictionary.Remove(nullptr);
    EXPECT_EQ(dictionary.Find(nullptr), nullptr);
    EXPECT_EQ(removed.ids.size(), 2u);
    // The duty to delete came back with the first Detach, so the dictionary's destructor will not
    // do it.
    delete pan;
}

TEST(CDynamicObjectsDictionary, ClearDeletesOnlyOwnedObjectsAndAnnouncesNothing)
{
    std::vector<std::string> deaths;
    // Lives on the stack and outside the inner block: it survives the dictionary, and a delete by
    // Clear or the destructor would be an error.
    CTrackedObject borrowed(deaths, "borrowed");
    {
        CDynamicObjectsDictionary dictionary(nullptr);
        ASSERT_TRUE(dictionary.Add("owned", new CTrackedObject(deaths, "owned"), true));
        ASSERT_TRUE(dictionary.Add("borrowed", &borrowed, false));
        CEntryRecorder removed(dictionary, dictionary.GetObjectRemovedEvent());

        dictionary.Clear();
        EXPECT_EQ(deaths, std::vector<std::string>{"owned"});
        EXPECT_TRUE(removed.ids.empty());
        EXPECT_EQ(dictionary.Find("borrowed"), nullptr);

        // The dictionary stays usable after Clear. This entry is left in place so that the end of
        // the block tests the destructor.
        ASSERT_TRUE(dictionary.Add("again", new CTrackedObject(deaths, "again"), true));
    }
    EXPECT_EQ(deaths, (std::vector<std::string>{"owned", "again"})) << "the destructor deletes owned entries";
}

TEST(CDynamicObjectsDictionary, IteratesObjectsAndIdsInTheSameOrder)
{
    std::vector<std::string> deaths;
    CDynamicObjectsDictionary dictionary(nullptr);

    // The caller owns the iterators that the Create methods return, hence the unique_ptr.
    std::unique_ptr<Containers::IConstIterator<Runtime::IDynamicObject>> none(dictionary.CreateConstIterator());
    none->First();
    EXPECT_TRUE(none->IsDone()) << "an empty dictionary has no first entry";

    std::vector<Runtime::IDynamicObject*> objects;
    for (const char* id : {"gain", "Gain", "pan", "mix"})
    {
        objects.push_back(new CTrackedObject(deaths, id));
        ASSERT_TRUE(dictionary.Add(id, objects.back(), true)) << "ids that differ by case are two entries";
    }

    std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> it(dictionary.CreateIterator());
    std::unique_ptr<Containers::IConstIterator<Runtime::IDynamicObject>> constIt(dictionary.CreateConstIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(dictionary.CreateIdIterator());
    EXPECT_TRUE(it->IsDone()) << "not positioned before First";
    // A set, because the test does not fix which order the entries come in, only that the three
    // iterators agree on it.
    std::set<std::string> seen;
    // The id iterator drives the loop and the other two move in step. The check at the top of the
    // body catches an object iterator that ends early, the one after the loop catches one that
    // runs on.
    for (it->First(), constIt->First(), ids->First(); !ids->IsDone(); it->Next(), constIt->Next(), ids->Next())
    {
        ASSERT_FALSE(it->IsDone());
        EXPECT_EQ(&it->GetCurrentMutable(), dictionary.Find(ids->GetValue()));
        EXPECT_EQ(&constIt->GetCurrent(), dictionary.Find(ids->GetValue()));
        seen.insert(ids->GetValue());
    }
    EXPECT_TRUE(it->IsDone());
    EXPECT_EQ(seen, (std::set<std::string>{"gain", "Gain", "pan", "mix"}));
}
