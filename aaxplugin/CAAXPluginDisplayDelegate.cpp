/*
 * Converts a parameter's value to text through a cloned converter, and typed text back to a
 * number. Each delegate owns its clone: Clone passes the converter to the constructor, which
 * clones it again, so the copies can be destroyed in any order.
 */
#include "aaxplugin/CAAXPluginDisplayDelegate.h"

#include <cfloat>

#include "aaxplugin/AAXExtString.h"
#include "core/CCharString.h"
#include "datamodel/IParamValueToText.h"

namespace OrvexExt::AAXPlugin {

CAAXPluginDisplayDelegate::CAAXPluginDisplayDelegate(const Orvex::DataModel::Objects::IParamValueToText* converter)
    : m_converter(converter ? converter->Clone() : nullptr)
{
}

CAAXPluginDisplayDelegate::~CAAXPluginDisplayDelegate() { delete m_converter; }

CAAXPluginDisplayDelegate* CAAXPluginDisplayDelegate::Clone() const
{
    return new CAAXPluginDisplayDelegate(m_converter);
}

bool CAAXPluginDisplayDelegate::ValueToString(float value, AAX_IString* out) const
{
    if (!m_converter || !out)
        return true;
    char* text = nullptr;
    m_converter->ValueToText(value, &text);
    out->Set(text);
    delete[] text;
    return true;
}

bool CAAXPluginDisplayDelegate::ValueToString(float value, int32_t maxChars, AAX_IString* out) const
{
    if (!m_converter || !out)
        return true;
    char* text = nullptr;
    m_converter->ValueToText(value, &text);
    Orvex::Core::CCharString cut;
    // The string takes over the converter's buffer and frees it, which is why there is no delete[]
    // here as in the overload above.
    cut.Attach(text);
    cut.Truncate(maxChars, false);
    out->Set(cut.GetString());
    return true;
}

bool CAAXPluginDisplayDelegate::StringToValue(const AAX_IString& text, float* out) const
{
    double value = 0.0;
    // Text without a readable number fails and leaves out untouched. A number such as 1e39 is
    // accepted and comes back as FLT_MAX.
    if (!AAXExtString(text).ToDouble(&value))
        return false;
    // Keep the narrowing defined for numbers beyond the float range; the taper clamps later.
    if (value > FLT_MAX)
        value = FLT_MAX;
    if (value < -FLT_MAX)
        value = -FLT_MAX;
    if (out)
        *out = static_cast<float>(value);
    return true;
}

} // namespace OrvexExt::AAXPlugin
