#pragma once

#include "aaxplugin/CAAXPluginParamAdapter.h"
#include "core/IVector.h"
#include "core/TDynamicCollection.h"

namespace OrvexExt::AAXPlugin {

/// The output adapters of an instance (the filter's outputs), presented as read-only capture
/// objects. Owns its adapters.
class CAAXPluginConstParamsAdapter
    : public Orvex::CoreUtilities::TDynamicCollection<
          CAAXPluginParamAdapter,
          Orvex::DataModel::TIConstCaptureObject<float, Orvex::DataModel::Objects::IConstParamInfo>,
          Orvex::Containers::IVector<
              Orvex::DataModel::TIConstCaptureObject<float, Orvex::DataModel::Objects::IConstParamInfo>>,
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
