/*
 * Holds one value list per variation and reshapes the lists in place from block to block. The
 * entry count and the values per entry are set separately, and both are resized without shrinking.
 * Trimming only lowers the entry count, so the dropped lists stay ready for reuse.
 */
#include "audio/dsp/CDynamicParamsVariations.h"

namespace Orvex::Audio::DSP {

CDynamicParamsVariations::CDynamicParamsVariations(int entryCount, int paramCount)
{
    m_Entries.Resize(entryCount > 0 ? entryCount : 0, false);
    // Has to follow the Resize, because it walks the entries that exist by then.
    SetParamsCount(paramCount > 0 ? paramCount : 0);
}

const Containers::IConstValueVector<float>& CDynamicParamsVariations::GetAt(int entry) const
{
    return m_Entries.GetData()[entry];
}

CDynamicParamsValues& CDynamicParamsVariations::GetAtMutable(int entry) { return m_Entries.GetData()[entry]; }

int CDynamicParamsVariations::GetCapacity() const { return m_Entries.GetCapacity(); }

void CDynamicParamsVariations::CopyRange(const IParamsVariations* source, int first, int count, bool allowShrink)
{
    if (!source)
        return;
    const int entries = source->GetCount();
    // Makes room for the entries before any is written; those beyond the new count keep their old
    // size.
    Resize(entries, allowShrink);
    if (count < 0)
        count = 0;
    for (int j = 0; j < entries; ++j)
    {
        const Containers::IConstValueVector<float>& from = source->GetAt(j);
        CDynamicParamsValues& to = m_Entries.GetData()[j];
        to.Resize(count, false);
        // With first 2 and count 3, source values 2, 3 and 4 land at 0, 1 and 2. The source
        // entries must reach that far.
        for (int i = 0; i < count; ++i)
            to.SetValueAt(i, from.GetValueAt(first + i));
    }
}

void CDynamicParamsVariations::SetParamsCount(int count, bool)
{
    // Entries kept beyond the count come back with a later Resize: size them too.
    const int entries = m_Entries.GetCapacity();
    for (int j = 0; j < entries; ++j)
        m_Entries.GetData()[j].Resize(count > 0 ? count : 0, false);
}

void TrimParamsVariations(CDynamicParamsVariations& variations)
{
    int n = variations.GetCount();
    // Walks back from the end and stops at the first entry that matters: {0}, {3}, {0} becomes
    // {0}, {3}. A count of 0 or 1 is left alone, and an entry without values is dropped like one
    // of zeros.
    while (n >= 2)
    {
        const Containers::IConstValueVector<float>& entry = variations.GetAt(n - 1);
        const int count = entry.GetCount();
        bool nonZero = false;
        for (int i = 0; i < count && !nonZero; ++i)
        {
            const float v = entry.GetValueAt(i);
            // Both comparisons fail for a NaN, which is why it passes for 0 here.
            nonZero = v < 0.0f || v > 0.0f;
        }
        if (nonZero)
            break;
        --n;
    }
    variations.Resize(n, false);
}

} // namespace Orvex::Audio::DSP
