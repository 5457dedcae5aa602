#pragma once

#include "core/IValueVector.h"
#include "core/TDynamicVector.h"

namespace Orvex::Audio::DSP {

/// A resizable list of floats, one per parameter: an entry of CDynamicParamsVariations.
/// Indexes are not validated.
class CDynamicParamsValues : public Containers::IValueVector<float>
{
public:
    typedef Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier<float>> CValues;

    /// `count` values copied from `values`; without a source they are left uninitialised.
    explicit CDynamicParamsValues(int count = 0, const float* values = nullptr);
    CDynamicParamsValues(const CDynamicParamsValues& source);
    /// Takes the other's count and copies every value. The storage is kept when the other is
    /// smaller: the entries are copied on the audio thread when the variations grow.
    CDynamicParamsValues& operator=(const CDynamicParamsValues& source);
    ~CDynamicParamsValues() override;

    /// Sets the count, keeping the values that fit; the storage grows when needed and is given
    /// back only with `allowShrink`.
    void Resize(int count, bool allowShrink);
    int GetCapacity() const;

    int GetCount() const override;
    float GetValueAt(int index) const override;
    void SetValueAt(int index, float value) override;

private:
    CValues m_Values;
};

} // namespace Orvex::Audio::DSP
