#pragma once

#include "core/IConstValueVector.h"

namespace Orvex::Audio::DSP {

/// A read-only view of two value vectors one after the other, first then second. Owns
/// nothing; a null vector counts as empty.
class CConstParamsValuesMux : public Containers::IConstValueVector<float>
{
public:
    CConstParamsValuesMux(const Containers::IConstValueVector<float>* first,
                          const Containers::IConstValueVector<float>* second);

    void SetSources(const Containers::IConstValueVector<float>* first,
                    const Containers::IConstValueVector<float>* second);

    int GetCount() const override;
    /// Not bounds-checked.
    float GetValueAt(int index) const override;

private:
    const Containers::IConstValueVector<float>* m_pFirst;
    const Containers::IConstValueVector<float>* m_pSecond;
};

} // namespace Orvex::Audio::DSP
