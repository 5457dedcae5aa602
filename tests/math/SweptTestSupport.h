/*
 * Lets the swept history tests look at internal bookkeeping by serializing a history into memory
 * and reading the entries back by name. SavedState does this for any class that writes these
 * entries, using a small reader to fetch just the length of each nested list. WriteFloatList works
 * the other way and puts a list of chosen floats into a stream, which the tests use to spoil a
 * saved history.
 */
#pragma once

#include "serialization/CMemDataObject.h"
#include "serialization/IDeSerialize.h"
#include "serialization/ISerialize.h"
#include "serialization/TVectorSerializer.h"

#include "core/CStepGrowthStrategy.h"
#include "core/TDynamicVector.h"
#include "core/TMemoryCopier.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace Orvex {
namespace Math {
namespace Testing {

/// The bookkeeping a swept history writes, read back from its saved form.
struct SSweptState
{
    // The starting values differ from what the tests expect, so a field that was not filled cannot
    // pass for a real one. currentIndex starts at -2 because -1 is a genuine value, meaning no
    // newest slot.
    int valueSlots = -1;
    int timeSlots = -1;
    int currentIndex = -2;
    int mask = -2;
    int pointsCount = -2;
    float duration = -1.0f;
    float pointsPerSecond = -1.0f;
};

class CListCountReader : public virtual Serialization::IDeSerialize
{
public:
    // Keeps the name pointer and a reference to the caller's int, so both must outlive the reader.
    CListCountReader(const char* countName, int& count) : m_pName(countName), m_Count(count) {}
    bool Deserialize(const Serialization::IReadDataStream& stream) override { return stream.ReadInt(m_pName, m_Count); }

private:
    const char* m_pName;
    int& m_Count;
};

inline SSweptState SavedState(const Serialization::ISerialize& history)
{
    Serialization::CMemDataObject saved;
    // EXPECT is used throughout because ASSERT does not compile in a function that returns a
    // value.
    EXPECT_TRUE(history.Serialize(saved));
    SSweptState state;
    // Bound to the fields of state, so reading the nested list below fills them directly.
    CListCountReader values("valueCount", state.valueSlots);
    CListCountReader times("timeCount", state.timeSlots);
    EXPECT_TRUE(saved.ReadObject("values", values));
    EXPECT_TRUE(saved.ReadObject("times", times));
    EXPECT_TRUE(saved.ReadInt("currentIndex", state.currentIndex));
    EXPECT_TRUE(saved.ReadInt("mask", state.mask));
    EXPECT_TRUE(saved.ReadInt("pointsCount", state.pointsCount));
    EXPECT_TRUE(saved.ReadFloat("duration", state.duration));
    EXPECT_TRUE(saved.ReadFloat("pointsPerSecond", state.pointsPerSecond));
    return state;
}

typedef Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier<float>> CFloatList;

/// Writes a float list `name` with the item name `item` into `stream`.
inline void WriteFloatList(Serialization::IWriteDataStream& stream, const char* name, const char* item,
                           std::initializer_list<float> values)
{
    CFloatList list(static_cast<int>(values.size()), values.begin());
    EXPECT_TRUE(stream.WriteObject(name, Serialization::TVectorSerializer<CFloatList>(list, item)));
}

} // namespace Testing
} // namespace Math
} // namespace Orvex
