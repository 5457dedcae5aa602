#pragma once

#include "core/IValueVector.h"

namespace Orvex::Audio::DSP {

/// A read-only window on the values `first` to `last` (inclusive) of another vector, which it
/// does not own. Writes are ignored.
class CConstParamsValuesDeMux : public Containers::IValueVector<float>
{
public:
    CConstParamsValuesDeMux(const Containers::IConstValueVector<float>* source, int first, int last);

    /// last - first + 1
    int GetCount() const override;
    /// The source's value index + first; not bounds-checked.
    float GetValueAt(int index) const override;
    /// Does nothing.
    void SetValueAt(int index, float value) override;

private:
    const Containers::IConstValueVector<float>* m_pSource;
    int m_nFirst;
    int m_nLast;
};

} // namespace Orvex::Audio::DSP
