/*
 * Reduces a sequence of floats to one float and finds such a reduction by its text name. Two
 * templates do the extreme and order walks, taking their comparison as a template argument, so the
 * functions built on them fit the plain pointer type of the lookup table. No state survives a
 * call, and every walk rewinds the iterator first.
 */
#include "datamodel/MuxFunctions.h"

#include <cstring>

namespace Orvex::DataModel::Objects::MuxFunctions {

namespace {

using TValues = Containers::IConstIterator<Core::TIConstValue<float>>;

template <bool (*Keep)(float candidate, float best)>
float Extreme(TValues& values)
{
    values.First();
    if (values.IsDone())
        return 0.0f;
    // Seeding with the first value rather than 0 keeps the maximum of -3 and -5 at -3. A NaN here
    // stays the result, since no comparison with it holds; a later NaN is skipped.
    float best = values.GetCurrent().GetValue();
    for (values.Next(); !values.IsDone(); values.Next())
    {
        const float value = values.GetCurrent().GetValue();
        if (Keep(value, best))
            best = value;
    }
    return best;
}

bool Greater(float candidate, float best) { return candidate > best; }
bool Less(float candidate, float best) { return candidate < best; }

template <bool (*Holds)(float previous, float next)>
float Ordered(TValues& values)
{
    values.First();
    // An empty sequence has no failing pair, so it counts as ordered.
    if (values.IsDone())
        return 1.0f;
    float previous = values.GetCurrent().GetValue();
    for (values.Next(); !values.IsDone(); values.Next())
    {
        const float next = values.GetCurrent().GetValue();
        // With 1, 2, 2 the last pair fails a strict test and gives 0, while the non-strict one
        // gives 1.
        if (!Holds(previous, next))
            return 0.0f;
        previous = next;
    }
    return 1.0f;
}

bool IsLess(float a, float b) { return a < b; }
bool IsLessEqual(float a, float b) { return a <= b; }
bool IsGreater(float a, float b) { return a > b; }
bool IsGreaterEqual(float a, float b) { return a >= b; }
bool IsEqual(float a, float b) { return a == b; }

} // namespace

float Max(TValues& values) { return Extreme<&Greater>(values); }
float Min(TValues& values) { return Extreme<&Less>(values); }

float Mean(TValues& values)
{
    float sum = 0.0f;
    int count = 0;
    for (values.First(); !values.IsDone(); values.Next())
    {
        sum += values.GetCurrent().GetValue();
        ++count;
    }
    // The count test keeps an empty sequence from dividing 0 by 0, which would give NaN.
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

float NegatedMax(TValues& values) { return -Max(values); }
float NegatedMin(TValues& values) { return -Min(values); }
float NegatedMean(TValues& values) { return -Mean(values); }
float Increasing(TValues& values) { return Ordered<&IsLess>(values); }
float NonDecreasing(TValues& values) { return Ordered<&IsLessEqual>(values); }
float Decreasing(TValues& values) { return Ordered<&IsGreater>(values); }
float NonIncreasing(TValues& values) { return Ordered<&IsGreaterEqual>(values); }
float AllEqual(TValues& values) { return Ordered<&IsEqual>(values); }

float MuxZero(Containers::IConstIterator<Core::TIConstValue<float>>&) { return 0.0f; }

TMuxFunction Find(char const* name)
{
    // strcmp requires a non-null string, so null must leave before the search.
    if (name == nullptr)
        return nullptr;
    struct SEntry
    {
        char const* name;
        TMuxFunction function;
    };
    static const SEntry entries[] = {
        {"max", &Max},         {"min", &Min},           {"mean", &Mean},    {"-max", &NegatedMax},
        {"-min", &NegatedMin}, {"-mean", &NegatedMean}, {"<", &Increasing}, {"<=", &NonDecreasing},
        {">", &Decreasing},    {">=", &NonIncreasing},  {"=", &AllEqual},
    };
    for (const SEntry& entry : entries)
        if (std::strcmp(entry.name, name) == 0)
            return entry.function;
    return nullptr;
}

} // namespace Orvex::DataModel::Objects::MuxFunctions
