#pragma once

#include "aaxplugin/TAAXPluginParamAdapterCollection.h"

namespace OrvexExt::AAXPlugin {

/// The input adapters of an instance ("Bypass", then the filter's inputs), presented as
/// writable capture objects.
class CAAXPluginParamsAdapter
    : public TAAXPluginParamAdapterCollection<
          Orvex::DataModel::TICaptureObject<float, Orvex::DataModel::Objects::IConstParamInfo>>
{
};

} // namespace OrvexExt::AAXPlugin
