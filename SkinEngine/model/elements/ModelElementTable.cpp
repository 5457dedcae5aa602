#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"

namespace Orvex::SkinEngine::ModelElements {

using Containers::IConstNamedAttributes;

namespace {

bool StartModel(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    return factory.OnModelElementStart(attributes);
}

bool EndModel(CSkinModelFactory& factory) { return factory.OnModelElementEnd(); }

// The MODEL vocabulary, each name once, in the order of the element-name table. MODEL has
// no pre-parse handler: the parser skips it as an element without handler in that pass.
const SElement kElements[] = {
    {"MODEL", nullptr, nullptr, &StartModel, &EndModel},
    {"PARAM_LINK", &PreParseLinkEnds, nullptr, &BuildParamLink, nullptr},
    {"PARAM_TO_STRING_LINK", &PreParseLinkEnds, nullptr, &BuildParamToStringLink, nullptr},
    {"PARAM_MULTI_LINK", &PreParseMultiLinkEnds, nullptr, &BuildParamMultiLink, nullptr},
    {"PARAM_CONNECTION", &PreParseConnectionEnds, nullptr, &BuildParamConnection, nullptr},
    {"CURVE_LINK", &PreParseLinkEnds, nullptr, &BuildCurveLink, nullptr},
    {"CURVE_MULTI_LINK", &PreParseMultiLinkEnds, nullptr, &BuildCurveMultiLink, nullptr},
    {"STRING_LINK", &PreParseLinkEnds, nullptr, &BuildStringLink, nullptr},
    {"STRING_MULTI_LINK", &PreParseMultiLinkEnds, nullptr, &BuildStringMultiLink, nullptr},
    {"PARAM_ANIMATED_LINK", &PreParseLinkEnds, nullptr, &BuildParamAnimatedLink, nullptr},
    {"PARAM", &PreParsePlainObject, nullptr, &BuildParam, nullptr},
    {"CURVE", &PreParsePlainObject, nullptr, &BuildCurve, nullptr},
    {"STRING", &PreParsePlainObject, nullptr, &BuildString, nullptr},
    {"FUNCTION_INVOKE_ACTION", &PreParseFunctionInvokeAction, nullptr, &BuildFunctionInvokeAction, nullptr},
    {"PARAM_ANIMATOR", &PreParseParamAnimator, nullptr, &BuildParamAnimator, nullptr},
    {"CURVE_FROM_PARAM_OVER_TIME", &PreParseCurveFromParamOverTime, nullptr, &BuildCurveFromParamOverTime, nullptr},
    {"CURVE_VALUE_PARAM", &PreParseCurveValueParam, nullptr, &BuildCurveValueParam, nullptr},
    {"SURFACE_FROM_CURVE_OVER_TIME", &PreParseSurfaceFromCurveOverTime, nullptr, &BuildSurfaceFromCurveOverTime,
     nullptr},
    {"SURFACE_VALUE_PARAM", &PreParseSurfaceValueParam, nullptr, &BuildSurfaceValueParam, nullptr},
    {"FORMULA_PARAM", &PreParseFormulaParam, nullptr, &BuildFormulaParam, nullptr},
    {"FORMULA_CURVE", &PreParseFormulaCurve, nullptr, &BuildFormulaCurve, nullptr},
    {"FORMULA_SURFACE", &PreParseFormulaSurface, nullptr, &BuildFormulaSurface, nullptr},
    {"PERSISTENT_PARAMS", &PreParseIdLists, nullptr, &BuildPersistentIds, nullptr},
    {"PERSISTENT_OBJECTS", &PreParseIdLists, nullptr, &BuildPersistentIds, nullptr},
    {"EXPOSED_OBJECTS", &PreParseIdLists, nullptr, &BuildExposedIds, nullptr},
    {"COLLECTION", &PreParseCollectionStart, &PreParseCollectionEnd, &StartCollection, &EndCollection},
    {"FOREACH", &PreParseCollectionStart, &PreParseForEachEnd, &StartForEach, &EndForEach},
};

// The parser's handler commands over a creator function; the factory is borrowed and
// outlives the parser's handlers (its owner resets them first).
class CStartCommand : public CSkinParser::IStartHandler
{
public:
    CStartCommand(CSkinModelFactory& factory, TStart start) : factory(factory), start(start) {}
    bool Execute(IConstNamedAttributes const& attributes) override { return start(factory, attributes); }

private:
    CSkinModelFactory& factory;
    TStart start;
};

class CEndCommand : public CSkinParser::IEndHandler
{
public:
    CEndCommand(CSkinModelFactory& factory, TEnd end) : factory(factory), end(end) {}
    bool Execute() override { return end(factory); }

private:
    CSkinModelFactory& factory;
    TEnd end;
};

} // namespace

void RegisterHandlers(CSkinModelFactory& factory, EPass pass)
{
    CSkinParser& parser = factory.GetParser();
    for (SElement const& element : kElements)
    {
        const TStart start = pass == EPass::kPreParse ? element.preParseStart : element.parseStart;
        const TEnd end = pass == EPass::kPreParse ? element.preParseEnd : element.parseEnd;
        if (start != nullptr)
            parser.AddElementStartHandler(element.name, new CStartCommand(factory, start));
        if (end != nullptr)
            parser.AddElementEndHandler(element.name, new CEndCommand(factory, end));
    }
}

} // namespace Orvex::SkinEngine::ModelElements
