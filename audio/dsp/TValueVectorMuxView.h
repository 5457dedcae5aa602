#pragma once

#include <utility>

#include "core/IValueVector.h"

namespace Orvex::Audio::DSP {

/// A read-only concatenating mux of two value vectors (TMux: CConstParamsValuesMux,
/// TConstValueVectorMux, CConstFunctionValuesMux) presented as the writable vector that the
/// filter interface hands out: reads go through the mux, a write reaches the vector that
/// holds the index. Owns neither vector.
template <class V, class TMux>
class TValueVectorMuxView : public Containers::IValueVector<V>
{
public:
    /// `first` and `second` receive the writes; `muxArguments` build the mux over the same two.
    template <class... TArguments>
    TValueVectorMuxView(Containers::IValueVector<V>& first, Containers::IValueVector<V>& second,
                        TArguments&&... muxArguments)
        : m_Mux(std::forward<TArguments>(muxArguments)...), m_pFirst(&first), m_pSecond(&second)
    {
    }
    TValueVectorMuxView(const TValueVectorMuxView&) = delete;
    TValueVectorMuxView& operator=(const TValueVectorMuxView&) = delete;

    /// The mux, to re-point it; re-point the write targets alike with SetTargets.
    TMux& GetMux() { return m_Mux; }
    void SetTargets(Containers::IValueVector<V>& first, Containers::IValueVector<V>& second)
    {
        m_pFirst = &first;
        m_pSecond = &second;
    }

    int GetCount() const override { return m_Mux.GetCount(); }
    /// Not bounds-checked.
    V GetValueAt(int index) const override { return m_Mux.GetValueAt(index); }
    /// Not bounds-checked.
    void SetValueAt(int index, V value) override
    {
        const int n = m_pFirst->GetCount();
        if (index < n)
            m_pFirst->SetValueAt(index, value);
        else
            m_pSecond->SetValueAt(index - n, value);
    }

private:
    TMux m_Mux;
    Containers::IValueVector<V>* m_pFirst;
    Containers::IValueVector<V>* m_pSecond;
};

} // namespace Orvex::Audio::DSP
