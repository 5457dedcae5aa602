#pragma once

#include "aaxplugin/AAXExtParameter.h"

namespace OrvexExt::AAXPlugin {

class CAAXPluginParamAdapter;

/// The AAX parameter of one framework parameter, built over its adapter: ID, range, default,
/// steps, type, name and text conversion all come from the adapter's description. Every value
/// the host decides on is reported back to the adapter.
class CAAXPluginParameter : public AAXExtParameter<float>
{
public:
    /// adapter is borrowed and outlives the parameter (or is left alone by its destruction);
    /// the full name is prefix followed by the description's name.
    CAAXPluginParameter(CAAXPluginParamAdapter& adapter, const char* prefix);

    void UpdateNormalizedValue(double value) override;

private:
    CAAXPluginParamAdapter* m_adapter;
};

} // namespace OrvexExt::AAXPlugin
