#pragma once

#include "core/CStepGrowthStrategy.h"
#include "core/TDynamicVector.h"
#include "core/TMemoryCopier.h"

#include <cstdint>

namespace Orvex {
namespace Serialization {
class IReadDataStream;
class IWriteDataStream;
} // namespace Serialization

namespace Math {

/// The time side of a swept history: a ring of N time slots (N a power of two), the slot of
/// the newest point, how many points are valid, the history's duration and the measured
/// recording rate. `CSweptValues` and `CSweptCurvesFunction` keep their values in a second
/// vector of N slots, indexed by the slots this ring hands out.
///
/// The point k places older than the newest lies in slot (currentIndex - k) AND mask; the
/// valid points' times increase strictly from the oldest to the newest. Not synchronised.
class CSweptRing
{
public:
    /// Where an evaluation at x falls.
    struct SPosition
    {
        enum EKind
        {
            eDefault, ///< no recorded point applies
            eNewest,  ///< the newest point, in `slot`
            eBetween  ///< ratio * (point `next` - point `slot`) + point `slot`
        };
        EKind kind;
        int slot;
        int next;
        float ratio;
    };

    typedef Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier<float>> CFloats;

    /// No slots, nothing recorded, duration and rate 0.
    CSweptRing();

    // Setup

    /// The slot count for a requested point count n: n itself when it is a power of two of
    /// at least 2, 1 for 0, otherwise the next power of two above n. n is clamped to
    /// 0 ... 2^30 first.
    static int SlotCountFor(int n);
    /// `slots` time slots (set to 0), mask = slots - 1, nothing recorded. Duration and rate
    /// stay.
    void MakeSlots(int slots);
    /// No slots; the indexes, duration and rate stay.
    void DropSlots();
    void SetDuration(float seconds) { m_fDuration = seconds; }
    float GetDuration() const { return m_fDuration; }

    // Recording

    /// The slot that takes a point recorded at `time`, the ring advanced and the rate updated;
    /// -1, changing nothing, when there are no slots or time does not exceed the newest time.
    int Record(float time);

    // Queries

    int GetSlotCount() const { return m_Times.GetCount(); }
    /// How many recorded points are valid.
    int GetPointsCount() const { return m_nPointsCount; }
    /// The slot of the point `age` places older than the newest (0 ... points count - 1).
    int GetSlotOfPoint(int age) const
    {
        return static_cast<int>((static_cast<std::int64_t>(m_nCurrentIndex) - age) & m_nMask);
    }
    /// Where f(x) falls: x seconds before the newest point (x <= 0).
    SPosition Locate(float x) const;

    // Persistence

    /// Writes "times" (item "time"), "currentIndex", "mask", "pointsCount", "duration" and
    /// "pointsPerSecond"; attempts every write.
    bool Serialize(Serialization::IWriteDataStream& stream) const;
    /// Starts from no slots and nothing recorded, then reads what Serialize writes; true when
    /// every read succeeded. Call IsValidFor before using what was read.
    bool Deserialize(const Serialization::IReadDataStream& stream);
    /// Whether what was read is a usable ring over `valueSlots` value slots: as many time
    /// slots, a power of two of at least 2, mask = slots - 1, the newest slot within the ring
    /// (-1 only with no points), at most one point per slot, a finite rate of at least 0 and
    /// strictly increasing times of the valid points.
    bool IsValidFor(int valueSlots) const;
    /// The state after an unusable stream: no slots, currentIndex 0, mask 0, no points; the
    /// duration read is kept, and the rate read unless it is not a finite number of at least 0.
    void MakeEmptyAfterInvalidRead();

    /// Writes `floats` as the list `name` with the item name `item`.
    static bool WriteFloats(Serialization::IWriteDataStream& stream, const char* name, const char* item,
                            const CFloats& floats);
    /// Reads the list `name` into `floats`, sized by its count; elements that cannot be read
    /// are 0. A missing or implausible count leaves `floats` unchanged and gives false.
    static bool ReadFloats(const Serialization::IReadDataStream& stream, const char* name, const char* item,
                           CFloats& floats);

private:
    // Time of an unreduced index.
    float TimeAt(std::int64_t index) const { return m_Times.GetData()[index & m_nMask]; }
    bool HasUsableRate() const;

    CFloats m_Times;
    std::int32_t m_nCurrentIndex;
    std::int32_t m_nMask;
    std::int32_t m_nPointsCount;
    float m_fDuration;
    float m_fPointsPerSecond;
};

} // namespace Math
} // namespace Orvex
