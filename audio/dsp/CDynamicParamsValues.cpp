/*
 * Keeps parameter values in a growable float vector and passes reads and writes straight to its
 * storage.
 */
#include "audio/dsp/CDynamicParamsValues.h"

namespace Orvex::Audio::DSP {

// A negative count is taken as 0.
CDynamicParamsValues::CDynamicParamsValues(int count, const float* values) : m_Values(count > 0 ? count : 0, values) {}

CDynamicParamsValues::CDynamicParamsValues(const CDynamicParamsValues& source) : m_Values(source.m_Values) {}

CDynamicParamsValues& CDynamicParamsValues::operator=(const CDynamicParamsValues& source)
{
    if (this != &source)
    {
        const int count = source.m_Values.GetCount();
        // The count is set before the copy so that the storage can hold the values. Assigning 3
        // values to a list of 8 leaves a count of 3 and, through the false flag, the capacity of
        // the larger list.
        m_Values.Resize(count, false);
        Core::TMemoryCopier<float>::Copy(m_Values.GetData(), source.m_Values.GetData(), count);
    }
    return *this;
}

CDynamicParamsValues::~CDynamicParamsValues() = default;

void CDynamicParamsValues::Resize(int count, bool allowShrink) { m_Values.Resize(count, allowShrink); }

int CDynamicParamsValues::GetCapacity() const { return m_Values.GetCapacity(); }

int CDynamicParamsValues::GetCount() const { return m_Values.GetCount(); }

float CDynamicParamsValues::GetValueAt(int index) const { return m_Values.GetData()[index]; }

void CDynamicParamsValues::SetValueAt(int index, float value) { m_Values.GetData()[index] = value; }

} // namespace Orvex::Audio::DSP
