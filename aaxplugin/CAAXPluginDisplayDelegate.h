#pragma once

#include "platform/aax/AAX_IDisplayDelegate.h"

namespace Orvex::DataModel::Objects {
class IParamValueToText;
}

namespace OrvexExt::AAXPlugin {

/// The display delegate of the plug-in's parameters: values become text through the
/// framework converter of the parameter's description, text becomes a value by reading the
/// number at its start.
class CAAXPluginDisplayDelegate : public AAX_IDisplayDelegate<float>
{
public:
    /// Keeps a clone of the converter; null leaves the delegate without one.
    explicit CAAXPluginDisplayDelegate(const Orvex::DataModel::Objects::IParamValueToText* converter);
    CAAXPluginDisplayDelegate(const CAAXPluginDisplayDelegate&) = delete;
    CAAXPluginDisplayDelegate& operator=(const CAAXPluginDisplayDelegate&) = delete;
    ~CAAXPluginDisplayDelegate() override;

    CAAXPluginDisplayDelegate* Clone() const override;
    /// Without a converter or an out string, writes nothing. Always true.
    bool ValueToString(float value, AAX_IString* out) const override;
    /// The text cut to maxChars characters (empty below 1). Always true.
    bool ValueToString(float value, int32_t maxChars, AAX_IString* out) const override;
    bool StringToValue(const AAX_IString& text, float* out) const override;

private:
    Orvex::DataModel::Objects::IParamValueToText* m_converter;
};

} // namespace OrvexExt::AAXPlugin
