/*
 * Builds an AAX parameter from its adapter's description and reports updates of its value back to
 * that adapter. The constructor attaches itself to the adapter before it sets the default, steps,
 * type and name.
 */
#include "aaxplugin/CAAXPluginParameter.h"

#include <cmath>

#include "aaxplugin/CAAXPluginDisplayDelegate.h"
#include "aaxplugin/CAAXPluginParamAdapter.h"
#include "platform/aax/AAX_CLinearTaperDelegate.h"

namespace OrvexExt::AAXPlugin {

namespace {

uint32_t StepsFor(const Orvex::DataModel::Objects::IConstParamInfo& info)
{
    switch (info.GetType())
    {
        case 1:
        {
            // Both ends of the range count as steps: 0 to 4 has a span of 4 and gives 5.
            const float span = std::fabs(std::trunc(info.GetMax() - info.GetMin()));
            // As a float the limit is 4294967296, and the largest float below it, 4294967040,
            // still has room for the added 1. The negated test also sends a NaN span to the cap.
            if (!(span < 4294967295.0f))
                return 4294967295u;
            return static_cast<uint32_t>(span) + 1u;
        }
        case 0:
        case 3:
            return 2;
        default:
            return 4294967295u;
    }
}

} // namespace

CAAXPluginParameter::CAAXPluginParameter(CAAXPluginParamAdapter& adapter, const char* prefix)
    : AAXExtParameter<float>(
          adapter.GetID(), AAXExtString(""), adapter.GetInfo().GetDefault(),
          AAX_CLinearTaperDelegate<float, -1>(adapter.GetInfo().GetMin(), adapter.GetInfo().GetMax()),
          CAAXPluginDisplayDelegate(adapter.GetInfo().GetValueToText()), true),
      m_adapter(&adapter)
{
    const Orvex::DataModel::Objects::IConstParamInfo& info = adapter.GetInfo();
    m_adapter->SetParameter(this);
    SetValueWithFloat(info.GetDefault());
    SetNumberOfSteps(StepsFor(info));
    SetType(info.GetType() == 2 ? AAX_eParameterType_Continuous : AAX_eParameterType_Discrete);
    AAXExtString name(prefix);
    name.Append(info.GetName());
    SetName(name);
}

void CAAXPluginParameter::UpdateNormalizedValue(double value)
{
    AAXExtParameter<float>::UpdateNormalizedValue(value);
    // The adapter's own output updates pass through here too; it already holds their value and
    // ignores them.
    m_adapter->OnHostValueChanged(value);
}

} // namespace OrvexExt::AAXPlugin
