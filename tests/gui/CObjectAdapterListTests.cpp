#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/osx/CObjectAdapterList.h"

using namespace Orvex::GUI;

namespace {

/// An adapter that records what happens to it and, as real adapters do, leaves its list when
/// it is deleted.
class CRecordingAdapter : public IObjectAdapter
{
public:
    CRecordingAdapter(char const* name, CObjectAdapterList& list, std::vector<std::string>& journal)
        : name(name), list(list), journal(journal)
    {
    }
    ~CRecordingAdapter() override
    {
        list.Remove(this);
        journal.push_back(name + " deleted");
    }
    void Detach() override { journal.push_back(name + " detached"); }

private:
    std::string name;
    CObjectAdapterList& list;
    std::vector<std::string>& journal;
};

TEST(CObjectAdapterList, DetachesAndDeletesEveryAdapterOnceInOrderAtTheEnd)
{
    std::vector<std::string> journal;
    auto list = std::make_unique<CObjectAdapterList>();
    auto* a = new CRecordingAdapter("a", *list, journal);
    auto* b = new CRecordingAdapter("b", *list, journal);
    list->Add(a);
    list->Add(b);
    list->Add(a); // twice: still one adapter to hand back
    list.reset(); // as at unload: each adapter removes itself while it goes
    EXPECT_EQ(journal, (std::vector<std::string>{"a detached", "a deleted", "b detached", "b deleted"}));
}

TEST(CObjectAdapterList, OneRemoveDropsEveryEntryOfAnAdapterAndAStrangerChangesNothing)
{
    std::vector<std::string> journal;
    CObjectAdapterList list;
    auto twice = std::make_unique<CRecordingAdapter>("twice", list, journal);
    auto stranger = std::make_unique<CRecordingAdapter>("stranger", list, journal);
    auto* kept = new CRecordingAdapter("kept", list, journal);
    list.Add(twice.get());
    list.Add(kept);
    list.Add(twice.get());
    list.Remove(twice.get());
    list.Remove(stranger.get());
    list.Remove(nullptr);
    list.DetachAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"kept detached", "kept deleted"}));
    journal.clear();
    list.DetachAll();
    EXPECT_TRUE(journal.empty()) << "the list was emptied";
}

} // namespace
