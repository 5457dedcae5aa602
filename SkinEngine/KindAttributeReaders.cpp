/*
 * Turns attribute texts into numeric kinds by whole-text comparison and keeps no state; callers
 * get no sign that tells a misspelt text from an absent one.
 */
#include "SkinEngine/KindAttributeReaders.h"

#include "core/IConstNamedAttributes.h"
#include "datamodel/EParamValueCurve.h"

#include <cstring>

namespace Orvex::SkinEngine {

using namespace DataModel::Objects;

int ReadParamTypeAttribute(Containers::IConstNamedAttributes const& attributes, char const* name)
{
    char const* text = attributes.GetValue(name);
    // strcmp needs a real string, so an absent attribute has to leave before the comparisons.
    if (text == nullptr)
        return 2;
    if (std::strcmp(text, "boolean") == 0)
        return 0;
    // Both texts give 1, so a caller that must tell them apart compares the text itself, as
    // ApplyParamInfoAttributes does.
    if (std::strcmp(text, "integer") == 0 || std::strcmp(text, "enumeration") == 0)
        return 1;
    return 2;
}

int ReadResponseCurveAttribute(Containers::IConstNamedAttributes const& attributes, char const* name)
{
    // Log0 and Exp0 have no attribute text.
    static struct
    {
        char const* text;
        EParamValueCurve curve;
    } const curves[] = {
        {"log3", eParamValueCurveLog3},     {"log2", eParamValueCurveLog2},
        {"log1", eParamValueCurveLog1},     {"square_root", eParamValueCurveSquareRoot},
        {"log", eParamValueCurveLog},       {"exp", eParamValueCurveExp},
        {"square", eParamValueCurveSquare}, {"exp1", eParamValueCurveExp1},
        {"exp2", eParamValueCurveExp2},     {"exp3", eParamValueCurveExp3},
    };
    char const* text = attributes.GetValue(name);
    if (text != nullptr)
    {
        // The order of entries is free because whole texts are compared: "log" does not catch
        // "log1".
        for (auto const& entry : curves)
        {
            if (std::strcmp(text, entry.text) == 0)
                return entry.curve;
        }
    }
    return eParamValueCurveLinear;
}

} // namespace Orvex::SkinEngine
