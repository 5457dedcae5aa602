#pragma once

#include "aaxplugin/CAAXPluginParamAdapter.h"
#include "core/IVector.h"
#include "core/TDynamicCollection.h"

namespace OrvexExt::AAXPlugin {

/// Adapters held by value and presented as an `IVector` of the element interface I. Owns them.
template <class I>
class TAAXPluginParamAdapterCollection
    : public Orvex::CoreUtilities::TDynamicCollection<CAAXPluginParamAdapter, I, Orvex::Containers::IVector<I>,
                                                      TParamAdapterVector>
{
public:
    /// See BuildParamAdapters.
    void Build(const CAAXPluginParamAdapter::TDescriptions& descriptions, int firstNumber)
    {
        BuildParamAdapters(this->m_Elements, descriptions, firstNumber);
    }
    /// The adapter itself, index in [0, GetCount()).
    CAAXPluginParamAdapter& GetAdapter(int index) { return this->m_Elements.GetData()[index]; }
};

} // namespace OrvexExt::AAXPlugin
