/*
 * Keeps the times of recorded points in a circular buffer and tells its user which slot to fill or
 * read; the values themselves live with the user. Slot counts are powers of two, so an index
 * reduces to a slot with a bit mask. MakeSlots comes first, Record then advances the newest index
 * and the average rate, and Locate uses that rate to guess where a moment lies before searching.
 * After Deserialize, IsValidFor must pass before Locate is used; otherwise
 * MakeEmptyAfterInvalidRead puts the ring in an empty state.
 */
#include "math/CSweptRing.h"

#include "serialization/IDeSerialize.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"
#include "serialization/ItemNames.h"
#include "serialization/TVectorDeSerializer.h"
#include "serialization/TVectorSerializer.h"

#include <cmath>

namespace Orvex {
namespace Math {

namespace {

// The largest power of two an int can hold, so the doubling in SlotCountFor cannot overflow.
const int kMaxSlots = 1 << 30;

// A float list sized by its stored count, with every element 0 before it is read, so that an
// element that cannot be read holds 0 rather than whatever the allocation left.
class CFloatsReader : public virtual Serialization::IDeSerialize
{
public:
    CFloatsReader(CSweptRing::CFloats& floats, const char* item) : m_Floats(floats), m_pItem(item) {}

    bool Deserialize(const Serialization::IReadDataStream& stream) override
    {
        int count = 0;
        if (!stream.ReadInt(Serialization::ItemCountName(m_pItem), count))
            return false;
        // Checked before the resize, so a negative or huge stored count allocates nothing.
        if (count < 0 || count > Serialization::MaxReadItemCount)
            return false;
        m_Floats.Resize(count, true);
        for (int i = 0; i < count; ++i)
            m_Floats.GetData()[i] = 0.0f;
        return Serialization::TVectorDeSerializer<CSweptRing::CFloats>(m_Floats, m_pItem).Deserialize(stream);
    }

private:
    CSweptRing::CFloats& m_Floats;
    const char* m_pItem;
};

} // namespace

CSweptRing::CSweptRing()
    : m_nCurrentIndex(-1), m_nMask(0), m_nPointsCount(0), m_fDuration(0.0f), m_fPointsPerSecond(0.0f)
{
}

// Powers of two from 2 up are kept and other positive counts rounded up, to at most kMaxSlots: 4
// gives 4, 5 gives 8 and 1 gives 2. Zero or less gives a single slot.
int CSweptRing::SlotCountFor(int n)
{
    if (n <= 0)
        return 1;
    if (n >= kMaxSlots)
        return kMaxSlots;
    if (n >= 2 && (n & (n - 1)) == 0)
        return n;
    int slots = 1;
    while (slots <= n)
        slots <<= 1;
    return slots;
}

// The argument must be a power of two: 8 slots give mask 7, which keeps the low three bits of an
// index. The rate of earlier points stays until Record has two points again.
void CSweptRing::MakeSlots(int slots)
{
    m_Times.Resize(0, true);
    m_Times.Resize(slots, true);
    for (int i = 0; i < slots; ++i)
        m_Times.GetData()[i] = 0.0f;
    m_nMask = slots - 1;
    m_nCurrentIndex = -1;
    m_nPointsCount = 0;
}

// Index and point count stay as they were; Record and Locate test the number of slots before
// reading a time.
void CSweptRing::DropSlots() { m_Times.Resize(0, true); }

int CSweptRing::Record(float time)
{
    const int slots = m_Times.GetCount();
    if (slots == 0)
        return -1;
    // Written as a negation so that a NaN time is refused along with equal and earlier ones; the
    // rate below would otherwise divide by zero or become NaN.
    if (m_nCurrentIndex != -1 && !(time > m_Times.GetData()[m_nCurrentIndex]))
        return -1;
    m_nCurrentIndex = (m_nCurrentIndex + 1) & m_nMask;
    m_nPointsCount = m_nPointsCount + 1 < slots ? m_nPointsCount + 1 : slots;
    m_Times.GetData()[m_nCurrentIndex] = time;
    if (m_nPointsCount > 1)
    {
        // Can be negative once the ring has wrapped: with 4 slots, index 0 and 4 points it is -3,
        // whose slot is -3 & 3 = 1. For the rate, times 0, 0.5 and 1 give 2 / 1 = 2 points per
        // second.
        const std::int64_t oldest = static_cast<std::int64_t>(m_nCurrentIndex) + 1 - m_nPointsCount;
        m_fPointsPerSecond =
            static_cast<float>(m_nPointsCount - 1) / (m_Times.GetData()[m_nCurrentIndex] - TimeAt(oldest));
    }
    return m_nCurrentIndex;
}

CSweptRing::SPosition CSweptRing::Locate(float x) const
{
    SPosition position = {SPosition::eDefault, 0, 0, 0.0f};
    const std::int64_t c = m_nCurrentIndex;
    const std::int64_t p = m_nPointsCount;
    // No slots with points left over happens after CSweptCurvesFunction::Clear.
    if (p == 0 || m_Times.GetCount() == 0)
        return position;
    if (x >= 0.0f)
    {
        position.kind = SPosition::eNewest;
        position.slot = static_cast<int>(c & m_nMask);
        return position;
    }
    if (p == 1)
        return position;

    // With times 0, 1, 2, 3 in slots 0 to 3, a rate of 1 and x = -1.5, t is 1.5, start is -1 and
    // the search begins at index 2. It steps back to 1, giving slots 1 and 2 with ratio 0.5.
    const float t = x + TimeAt(c);
    const std::int64_t oldest = c - p + 1;

    // The rate predicts the slot of t. Product in single precision, the half added in double,
    // truncated toward zero; a NaN or a value beyond the 32-bit range starts at the oldest or
    // the newest point instead of converting out of range.
    const double start = static_cast<double>(x * m_fPointsPerSecond) + 0.5;
    std::int64_t s;
    if (!(start > -2147483649.0))
        s = oldest;
    else if (start >= 2147483648.0)
        s = c;
    else
        s = c + static_cast<std::int32_t>(start);
    if (s < oldest)
        s = oldest;
    if (s > c)
        s = c;

    // Stops at c - 1, as the pair needs a recorded point after it.
    while (s < c - 1 && TimeAt(s) < t)
        ++s;

    std::int64_t k = s;
    // Walks back to the last point strictly before t. At or before the oldest time, or for a NaN
    // x, there is none and the default stays.
    if (!(TimeAt(s) < t))
    {
        for (std::int64_t j = s - 1;; --j)
        {
            if (j <= c - p)
                return position;
            if (TimeAt(j) < t)
            {
                k = j;
                break;
            }
        }
    }

    const float before = TimeAt(k);
    position.kind = SPosition::eBetween;
    position.slot = static_cast<int>(k & m_nMask);
    position.next = static_cast<int>((k + 1) & m_nMask);
    position.ratio = (t - before) / (TimeAt(k + 1) - before);
    return position;
}

bool CSweptRing::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = WriteFloats(stream, "times", "time", m_Times);
    ok = stream.WriteInt("currentIndex", m_nCurrentIndex) && ok;
    ok = stream.WriteInt("mask", m_nMask) && ok;
    ok = stream.WriteInt("pointsCount", m_nPointsCount) && ok;
    ok = stream.WriteFloat("duration", m_fDuration) && ok;
    ok = stream.WriteFloat("pointsPerSecond", m_fPointsPerSecond) && ok;
    return ok;
}

bool CSweptRing::Deserialize(const Serialization::IReadDataStream& stream)
{
    // An entry that cannot be read leaves the empty ring's value, never one of the history
    // being replaced.
    m_Times.Resize(0, true);
    m_nCurrentIndex = -1;
    m_nMask = 0;
    m_nPointsCount = 0;
    int currentIndex = -1;
    int mask = 0;
    int pointsCount = 0;
    bool ok = ReadFloats(stream, "times", "time", m_Times);
    ok = stream.ReadInt("currentIndex", currentIndex) && ok;
    ok = stream.ReadInt("mask", mask) && ok;
    ok = stream.ReadInt("pointsCount", pointsCount) && ok;
    ok = stream.ReadFloat("duration", m_fDuration) && ok;
    ok = stream.ReadFloat("pointsPerSecond", m_fPointsPerSecond) && ok;
    m_nCurrentIndex = currentIndex;
    m_nMask = mask;
    m_nPointsCount = pointsCount;
    return ok;
}

bool CSweptRing::HasUsableRate() const { return std::isfinite(m_fPointsPerSecond) && m_fPointsPerSecond >= 0.0f; }

// Lets Locate index without further checks: the mask must fit the slots, the index and count must
// lie inside them and times must rise strictly, since equal neighbours would make the ratio divide
// by zero.
bool CSweptRing::IsValidFor(int valueSlots) const
{
    const std::int64_t slots = m_Times.GetCount();
    if (slots != valueSlots || slots < 2 || (slots & (slots - 1)) != 0)
        return false;
    // Widened first, since adding 1 to the largest int would overflow.
    if (static_cast<std::int64_t>(m_nMask) + 1 != slots)
        return false;
    if (m_nCurrentIndex < -1 || m_nCurrentIndex > m_nMask)
        return false;
    if (m_nPointsCount < 0 || m_nPointsCount > slots)
        return false;
    if (m_nCurrentIndex == -1 && m_nPointsCount > 0)
        return false;
    if (!HasUsableRate())
        return false;
    const std::int64_t c = m_nCurrentIndex;
    // Runs zero times for fewer than two points; a NaN in a compared pair fails the test.
    for (std::int64_t k = c - m_nPointsCount + 1; k < c; ++k)
    {
        if (!(TimeAt(k) < TimeAt(k + 1)))
            return false;
    }
    return true;
}

void CSweptRing::MakeEmptyAfterInvalidRead()
{
    // With no slots, Record refuses and Locate gives the default until MakeSlots is called.
    m_Times.Resize(0, true);
    m_nCurrentIndex = 0;
    m_nMask = 0;
    m_nPointsCount = 0;
    if (!HasUsableRate())
        m_fPointsPerSecond = 0.0f;
}

bool CSweptRing::WriteFloats(Serialization::IWriteDataStream& stream, const char* name, const char* item,
                             const CFloats& floats)
{
    return stream.WriteObject(name, Serialization::TVectorSerializer<CFloats>(floats, item));
}

bool CSweptRing::ReadFloats(const Serialization::IReadDataStream& stream, const char* name, const char* item,
                            CFloats& floats)
{
    CFloatsReader reader(floats, item);
    return stream.ReadObject(name, reader);
}

} // namespace Math
} // namespace Orvex
