#pragma once

#include "audio/dsp/CDynamicParamsValues.h"
#include "audio/dsp/IParamsVariations.h"
#include "core/TDynamicVector.h"

namespace Orvex::Audio::DSP {

/// The variations of one block, reused for every block. Entries keep their values and sizes
/// when the entry count is lowered and raised again.
///
/// [audio-thread] Nothing here gives storage back: a lower entry or value count keeps the
/// capacity, whatever a shrink flag says, so that once the largest block shape has been seen
/// no resize allocates.
class CDynamicParamsVariations final : public IParamsVariations
{
public:
    typedef Core::TDynamicVector<CDynamicParamsValues, Core::CStepGrowthStrategy,
                                 Core::TEqualOperatorCopier<CDynamicParamsValues>>
        CEntries;

    /// `entryCount` entries of `paramCount` values each (values not initialised).
    explicit CDynamicParamsVariations(int entryCount = 0, int paramCount = 0);

    int GetCount() const override { return m_Entries.GetCount(); }
    const Containers::IConstValueVector<float>& GetAt(int entry) const override;
    /// The same entry, writable. Not bounds-checked.
    CDynamicParamsValues& GetAtMutable(int entry);

    /// Sets the entry count. Growing past the capacity allocates; everything else only
    /// changes the count. `allowShrink` is accepted but storage is kept (see above).
    void Resize(int entryCount, bool /*allowShrink*/ = false)
    {
        m_Entries.Resize(entryCount > 0 ? entryCount : 0, false);
    }
    int GetCapacity() const;

    /// Takes the source's entry count and, in every entry, `count` values of the source
    /// entry starting at `first`. A null source changes nothing. Storage is kept as in Resize.
    void CopyRange(const IParamsVariations* source, int first, int count, bool allowShrink = false);
    /// Gives every entry `count` values, keeping those that fit, also the entries kept beyond
    /// the count. Storage is kept as in Resize.
    void SetParamsCount(int count, bool allowShrink = false);

private:
    CEntries m_Entries;
};

/// Drops trailing entries whose values are all 0 (a NaN counts as 0), keeping entry 0, and
/// keeps the storage. [audio-thread]
void TrimParamsVariations(CDynamicParamsVariations& variations);

} // namespace Orvex::Audio::DSP
