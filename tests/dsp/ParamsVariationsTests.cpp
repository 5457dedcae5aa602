/*
 * Tests the containers that carry parameter values into filters: plain value vectors, joined and
 * windowed views of them, and per-block variations. In variations, entry 0 holds each parameter's
 * start value and entry 1 its slope per sample. CRampSource plays the host: it compares new values
 * with the last ones, fills both entries and lets TrimParamsVariations drop the slopes when
 * nothing moves. Several tests also check capacity, since lowering a count has to keep the storage
 * and contents for later blocks.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "audio/dsp/CConstParamsValuesDeMux.h"
#include "audio/dsp/CConstParamsValuesMux.h"
#include "audio/dsp/CDynamicParamsVariations.h"
#include "audio/dsp/CParamsValues.h"

using namespace Orvex::Audio::DSP;

namespace {

// Reads through the common interface, so stored vectors, joined ones and windows are all compared
// in the same way.
std::vector<float> Values(const Orvex::Containers::IConstValueVector<float>& vector)
{
    std::vector<float> values;
    for (int i = 0; i < vector.GetCount(); ++i)
        values.push_back(vector.GetValueAt(i));
    return values;
}

/// The host side of the ramps: the value store and the flag, filled for one block as the
/// filters expect it.
class CRampSource
{
public:
    explicit CRampSource(std::vector<float> start)
        : m_last(int(start.size()), start.data()), variations(2, int(start.size())), m_rampPending(false)
    {
    }

    // Turns a change of value into a ramp across the block. From -6 to 0 in 64 samples, entry 0
    // gets -6 and entry 1 gets 6 / 64 = 0.09375. Once the values stop changing, one more block
    // carries the final value alone, and later ones carry no entry, so the counts run 2, 1, 0.
    void Block(const std::vector<float>& current, int sampleCount)
    {
        // The previous block may have left one entry or none, so both are brought back before they
        // are written.
        variations.Resize(2, false);
        for (int i = 0; i < int(current.size()); ++i)
        {
            const float now = current[i];
            const float old = m_last.GetValueAt(i);
            variations.GetAtMutable(0).SetValueAt(i, now);
            variations.GetAtMutable(1).SetValueAt(i, 0.0f);
            // A block of 0 samples cannot ramp and would divide by zero. It carries the new value
            // directly and leaves m_last alone, so the next block with samples still ramps from
            // the old value.
            if (now != old && sampleCount != 0)
            {
                variations.GetAtMutable(0).SetValueAt(i, old);
                m_last.SetValueAt(i, now);
                // The difference is taken in double and rounded to float only once, after the
                // division.
                variations.GetAtMutable(1).SetValueAt(i, float((double(now) - double(old)) / sampleCount));
            }
        }
        TrimParamsVariations(variations);
        // Two entries are left only if at least one parameter has a slope; otherwise the trim
        // stops at entry 0.
        if (variations.GetCount() == 2)
        {
            m_rampPending = true;
        }
        else
        {
            // A ramp covers its steps but does not state the value it ends on, so the block after
            // it sends that value once. Without a ramp before, there is nothing to send.
            variations.Resize(m_rampPending ? 1 : 0, false);
            m_rampPending = false;
        }
    }

    // The values that the last ramp led to, and so the start of the next one.
    CParamsValues m_last;
    CDynamicParamsVariations variations;
    // True when the latest block carried a ramp whose final value has not been sent yet.
    bool m_rampPending;
};

CDynamicParamsVariations Variations(const std::vector<std::vector<float>>& entries)
{
    // The first entry sets the value count for all entries, so the lists in a test have equal
    // lengths. The check for an empty list avoids reading an entry that does not exist.
    CDynamicParamsVariations variations(int(entries.size()), entries.empty() ? 0 : int(entries[0].size()));
    for (int j = 0; j < int(entries.size()); ++j)
        for (int i = 0; i < int(entries[j].size()); ++i)
            variations.GetAtMutable(j).SetValueAt(i, entries[j][i]);
    return variations;
}

} // namespace

// A null source gives zeros, reads out of range give 0, and writes out of range change nothing.
// Both kinds of copy own their values, so writing 7 into `given` leaves them at {1, 2}.
TEST(CParamsValues, ReadsZeroAndIgnoresWritesOutsideItsRange)
{
    CParamsValues zeros(3, nullptr);
    EXPECT_EQ((std::vector<float>{0, 0, 0}), Values(zeros));
    EXPECT_EQ(0.0f, zeros.GetValueAt(3));
    EXPECT_EQ(0.0f, zeros.GetValueAt(-1));
    zeros.SetValueAt(5, 1.0f);
    zeros.SetValueAt(-1, 1.0f);
    EXPECT_EQ((std::vector<float>{0, 0, 0}), Values(zeros));

    const float source[] = {1, 2};
    CParamsValues given(2, source);
    CParamsValues copy(given);
    // The cast picks the constructor that takes the interface; without it the copy constructor
    // would be tested twice.
    CParamsValues fromVector(static_cast<const Orvex::Containers::IConstValueVector<float>&>(given));
    given.SetValueAt(0, 7);
    EXPECT_EQ((std::vector<float>{1, 2}), Values(copy));
    EXPECT_EQ((std::vector<float>{1, 2}), Values(fromVector));

    CParamsValues none(0, source);
    EXPECT_EQ(0, none.GetCount());
    EXPECT_EQ(0.0f, none.GetValueAt(0));
}

// Assigning one value to a vector of four lowers its count to 1 but keeps a capacity of 4. Growing
// to 3 afterwards fits in that storage and keeps the 9.
TEST(CDynamicParamsValues, AssignmentCopiesEveryValueAndKeepsItsStorage)
{
    const float big[] = {1, 2, 3, 4};
    const float small[] = {9};
    CDynamicParamsValues target(4, big);
    CDynamicParamsValues source(1, small);
    target = source;
    EXPECT_EQ((std::vector<float>{9}), Values(target));
    EXPECT_EQ(4, target.GetCapacity());
    target.Resize(3, false);
    EXPECT_EQ(9.0f, target.GetValueAt(0));
}

// The cases pin down what counts as zero. A plain `!= 0` would keep the NaN entry, and a plain `>
// 0` would lose the slope of -0.25. An all-zero entry stays when a later one moves, because the
// position of an entry gives its order in the ramp.
TEST(TrimParamsVariations, DropsTrailingAllZeroEntriesButNeverEntryZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<std::vector<float>> entries;
        int expected;
    };
    const Case cases[] = {
        {"entries 1 and 2 all zero", {{1, 2}, {0, 0}, {0, 0}}, 1},
        {"only entry 2 moves", {{1, 2}, {0, 0}, {0, 0.5f}}, 3},
        {"one parameter of two moves", {{1, 2}, {0, 0.1f}}, 2},
        {"a single zero entry stays", {{0, 0}}, 1},
        {"no entry", {}, 0},
        {"a NaN counts as zero", {{1}, {nan}}, 1},
        {"a negative slope counts", {{1}, {-0.25f}}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDynamicParamsVariations variations = Variations(c.entries);
        // Taken before the trim, to show that only the count is lowered.
        const int capacity = variations.GetCapacity();
        TrimParamsVariations(variations);
        EXPECT_EQ(c.expected, variations.GetCount());
        EXPECT_EQ(capacity, variations.GetCapacity());
    }
}

TEST(CDynamicParamsVariations, ARampCarriesTwoEntriesThenTheFinalValueOnceThenNothing)
{
    CRampSource source({-6.0f});
    source.Block({0.0f}, 64);
    ASSERT_EQ(2, source.variations.GetCount());
    EXPECT_EQ(-6.0f, source.variations.GetAt(0).GetValueAt(0));
    // 6 / 64 is exact in binary, so the slope can be compared without a tolerance.
    EXPECT_EQ(0.09375f, source.variations.GetAt(1).GetValueAt(0));

    source.Block({0.0f}, 64);
    ASSERT_EQ(1, source.variations.GetCount());
    EXPECT_EQ(0.0f, source.variations.GetAt(0).GetValueAt(0));

    source.Block({0.0f}, 64);
    EXPECT_EQ(0, source.variations.GetCount());
}

// A single moving parameter keeps entry 1 for both, so the resting one carries its value of 1 with
// a slope of 0.
TEST(CDynamicParamsVariations, OnlyTheMovingParameterGetsASlope)
{
    CRampSource source({1.0f, -6.0f});
    source.Block({1.0f, 0.0f}, 64);
    ASSERT_EQ(2, source.variations.GetCount());
    EXPECT_EQ((std::vector<float>{1.0f, -6.0f}), Values(source.variations.GetAt(0)));
    EXPECT_EQ((std::vector<float>{0.0f, 0.09375f}), Values(source.variations.GetAt(1)));
}

// Resize changes only how many entries are visible: {5, 6} is still there after the count went to
// 0 and back to 3.
TEST(CDynamicParamsVariations, LoweringAndRaisingTheCountKeepsEntriesAndStorage)
{
    CDynamicParamsVariations variations = Variations({{1, 2}, {3, 4}, {5, 6}});
    const int capacity = variations.GetCapacity();
    variations.Resize(0, true);
    EXPECT_EQ(0, variations.GetCount());
    EXPECT_EQ(capacity, variations.GetCapacity());
    variations.Resize(3, false);
    EXPECT_EQ((std::vector<float>{5, 6}), Values(variations.GetAt(2)));

    // Value counts set while entries are out of the count still apply when they come back.
    variations.Resize(1, true);
    variations.SetParamsCount(1, true);
    variations.Resize(3, false);
    EXPECT_EQ((std::vector<float>{5}), Values(variations.GetAt(2)));
    // Widening again from one value to two brings back the count and keeps value 0 of entry 1,
    // which is 3.
    variations.SetParamsCount(2, true);
    EXPECT_EQ(2, variations.GetAt(1).GetCount());
    EXPECT_EQ(3.0f, variations.GetAt(1).GetValueAt(0));
}

// From each source entry, two values starting at index 1 are taken. The target follows the
// source's entry count, from 3 down to 2, while its capacity stays 3. A null source leaves the
// target as it was.
TEST(CDynamicParamsVariations, CopyRangeTakesTheSliceOfEveryEntry)
{
    CDynamicParamsVariations source = Variations({{1, 2, 3}, {4, 5, 6}});
    CDynamicParamsVariations target = Variations({{9}, {9}, {9}});
    target.CopyRange(&source, 1, 2, true);
    ASSERT_EQ(2, target.GetCount());
    EXPECT_EQ((std::vector<float>{2, 3}), Values(target.GetAt(0)));
    EXPECT_EQ((std::vector<float>{5, 6}), Values(target.GetAt(1)));
    EXPECT_EQ(3, target.GetCapacity());

    target.CopyRange(nullptr, 0, 1, true);
    EXPECT_EQ(2, target.GetCount());
    EXPECT_EQ((std::vector<float>{2, 3}), Values(target.GetAt(0)));
}

// An index past the first vector continues in the second: index 2, less the two values of `first`,
// is value 0 of `second`. After the sources are swapped, the boundary lies at 3.
TEST(CConstParamsValuesMux, ConcatenatesTwoVectors)
{
    const float a[] = {1, 2};
    const float b[] = {3, 4, 5};
    CParamsValues first(2, a);
    CParamsValues second(3, b);
    CConstParamsValuesMux mux(&first, &second);
    EXPECT_EQ(5, mux.GetCount());
    EXPECT_EQ(3.0f, mux.GetValueAt(2));
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4, 5}), Values(mux));
    mux.SetSources(&second, &first);
    EXPECT_EQ((std::vector<float>{3, 4, 5, 1, 2}), Values(mux));
}

// Index i of the window reads value i + 1 of the source. A write through it is dropped, so the
// source still holds 1.
TEST(CConstParamsValuesDeMux, IsAReadOnlyWindow)
{
    const float values[] = {0, 1, 2, 3};
    CParamsValues source(4, values);
    CConstParamsValuesDeMux window(&source, 1, 3);
    EXPECT_EQ((std::vector<float>{1, 2, 3}), Values(window));
    window.SetValueAt(0, 9.0f);
    EXPECT_EQ(1.0f, source.GetValueAt(1));
}
