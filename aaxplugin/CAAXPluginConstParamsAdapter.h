#pragma once

#include "aaxplugin/TAAXPluginParamAdapterCollection.h"

namespace OrvexExt::AAXPlugin {

/// The output adapters of an instance (the filter's outputs), presented as read-only capture
/// objects.
class CAAXPluginConstParamsAdapter
    : public TAAXPluginParamAdapterCollection<
          Orvex::DataModel::TIConstCaptureObject<float, Orvex::DataModel::Objects::IConstParamInfo>>
{
};

} // namespace OrvexExt::AAXPlugin
