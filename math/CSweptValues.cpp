/*
 * Stores one value per time slot in a vector that runs parallel to the ring's times. The ring
 * picks the slot for a new point and works out where an evaluation falls; the code here reads or
 * writes m_Values at the slots it hands back, without a bounds check. SetPointsCount and
 * Deserialize therefore have to leave both with the same slot count.
 */
#include "math/CSweptValues.h"

#include "core/TObjectRegistration.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex {
namespace Math {

const char* const CSweptValues::ClassID = "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}";

static const Runtime::TObjectRegistration<CSweptValues, IFunction> registration;

CSweptValues::CSweptValues() : m_fDefaultValue(0.0f) {}

void CSweptValues::SetPointsCount(int n)
{
    // n = 5 gives 8 slots, so m_Values and the ring both get 8.
    const int slots = CSweptRing::SlotCountFor(n);
    m_Values.Resize(0, true);
    m_Values.Resize(slots, true);
    for (int i = 0; i < slots; ++i)
        m_Values.GetData()[i] = 0.0f;
    m_Ring.MakeSlots(slots);
}

void CSweptValues::SetDuration(float seconds)
{
    if (seconds != m_Ring.GetDuration())
        m_Ring.SetDuration(seconds);
}

bool CSweptValues::AddValue(float time, float value)
{
    const int slot = m_Ring.Record(time);
    // Record has refused the point and left the ring as it was, so no value may be written.
    if (slot < 0)
        return false;
    m_Values.GetData()[slot] = value;
    return true;
}

float CSweptValues::Evaluate(float x) const
{
    const CSweptRing::SPosition position = m_Ring.Locate(x);
    const float* values = m_Values.GetData();
    switch (position.kind)
    {
        case CSweptRing::SPosition::eNewest:
            return values[position.slot];
        case CSweptRing::SPosition::eBetween:
            // With ratio 0.25, 2 in `slot` and 6 in `next`, the result is 0.25 * 4 + 2 = 3.
            return position.ratio * (values[position.next] - values[position.slot]) + values[position.slot];
        case CSweptRing::SPosition::eDefault:
            break;
    }
    return m_fDefaultValue;
}

bool CSweptValues::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("version", 1);
    // The call stands before `&& ok`, so a failed write does not skip the later ones.
    ok = CSweptRing::WriteFloats(stream, "values", "value", m_Values) && ok;
    ok = m_Ring.Serialize(stream) && ok;
    ok = stream.WriteFloat("defaultValue", m_fDefaultValue) && ok;
    return ok;
}

bool CSweptValues::Deserialize(const Serialization::IReadDataStream& stream)
{
    // ReadFloats leaves its vector unchanged when the count is missing, so old values would
    // otherwise survive beside the new ring.
    m_Values.Resize(0, true);
    int version = 0;
    bool ok = stream.ReadInt("version", version);
    ok = CSweptRing::ReadFloats(stream, "values", "value", m_Values) && ok;
    ok = m_Ring.Deserialize(stream) && ok;
    ok = stream.ReadFloat("defaultValue", m_fDefaultValue) && ok;
    // Tested whatever `ok` says: an unreadable element alone leaves a usable ring, which is kept
    // while the result is false.
    if (!m_Ring.IsValidFor(m_Values.GetCount()))
    {
        m_Values.Resize(0, true);
        m_Ring.MakeEmptyAfterInvalidRead();
        m_fDefaultValue = 0.0f;
        return false;
    }
    return ok;
}

} // namespace Math
} // namespace Orvex
