#pragma once

#include "aaxplugin/CAAXPluginParamAdapter.h"
#include "core/IVector.h"
#include "core/TDynamicCollection.h"

namespace OrvexExt::AAXPlugin {

/// The input adapters of an instance ("Bypass", then the filter's inputs), presented as
/// writable capture objects. Owns its adapters.
class CAAXPluginParamsAdapter
    : public Orvex::CoreUtilities::TDynamicCollection<
          CAAXPluginParamAdapter,
          Orvex::DataModel::TICaptureObject<float, Orvex::DataModel::Objects::IConstParamInfo>,
          Orvex::Containers::IVector<
              Orvex::DataModel::TICaptureObject<float, Orvex::DataModel::Objects::IConstParamInfo>>,
          TParamAdapterVector>
{
public:
    /// See BuildParamAdapters.
    void Build(const CAAXPluginParamAdapter::TDescriptions& descriptions, int firstNumber)
    {
        BuildParamAdapters(m_Elements, descriptions, firstNumber);
    }
    /// The adapter itself, index in [0, GetCount()).
    CAAXPluginParamAdapter& GetAdapter(int index) { return m_Elements.GetData()[index]; }
};

} // namespace OrvexExt::AAXPlugin
