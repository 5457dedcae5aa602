#pragma once

#include "math/CSweptRing.h"
#include "math/IFunction.h"

namespace Orvex {
namespace Math {

/// The history of one value over the last seconds as a function: f(x) is the value x seconds
/// before the newest recorded point (x from -duration to 0), linearly interpolated between the
/// two points around that moment. At or before the oldest valid point, and with fewer than two
/// points for x < 0, it is the default value; at or after the newest it is the newest value.
///
/// Call SetPointsCount before the first AddValue. Recording allocates nothing. Not
/// synchronised: recording, SetPointsCount, the setters and Deserialize must not overlap
/// Evaluate, Serialize or Clone.
class CSweptValues : public virtual IFunction
{
public:
    static const char* const ClassID;

    /// No slots, nothing recorded, default value 0: the state the registry creates.
    CSweptValues();
    CSweptValues(const CSweptValues& other) = default;
    CSweptValues& operator=(const CSweptValues&) = delete;

    // Setup

    /// Drops the history and makes room for about n points: n slots when n is a power of two
    /// of at least 2, 1 slot for 0, otherwise the next power of two above n. n is clamped to
    /// 0 ... 2^30. Duration, rate and default value stay.
    void SetPointsCount(int n);
    /// The span of the history in seconds; stored and saved, not used by Evaluate.
    void SetDuration(float seconds);
    /// What Evaluate returns where no recorded point applies.
    void SetDefaultValue(float value) { m_fDefaultValue = value; }

    // Queries

    float GetDuration() const { return m_Ring.GetDuration(); }
    /// The ring size that the last SetPointsCount made.
    int GetSlotCount() const { return m_Ring.GetSlotCount(); }
    /// How many recorded points are kept (at most the slot count).
    int GetPointsCount() const { return m_Ring.GetPointsCount(); }

    // Recording

    /// Records `value` at `time` (seconds), overwriting the oldest point once every slot is
    /// used. False, changing nothing, when time does not exceed the newest point's time or
    /// when there are no slots.
    bool AddValue(float time, float value);

    // ITypeSerializable and IFunction

    /// "version" 1, "values" (item "value", slot order), "times" (item "time"),
    /// "currentIndex", "mask", "pointsCount", "duration", "pointsPerSecond", "defaultValue".
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CSweptValues() override {}
    const char* GetTypeID() const override { return ClassID; }
    /// [any-thread] while nothing records into the object.
    float Evaluate(float x) const override;
    IFunction* Clone() const override { return new CSweptValues(*this); }
    /// Replaces the history by the stored one. A stream that does not describe a usable ring
    /// (see CSweptRing::IsValidFor) leaves no slots and default value 0 and gives false; a
    /// usable one with an entry that cannot be read keeps what was read and gives false.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

private:
    float m_fDefaultValue;
    CSweptRing::CFloats m_Values;
    CSweptRing m_Ring;
};

} // namespace Math
} // namespace Orvex
