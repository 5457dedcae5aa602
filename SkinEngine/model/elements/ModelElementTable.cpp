/*
 * Binds the names of the MODEL vocabulary to their handler functions for the pre-parse and the
 * parse pass. RegisterHandlers walks the table, picks the start and end function of the requested
 * pass and wraps each one that is not null in a command object for the factory's parser. When the
 * parser meets such an element it executes the command, which calls the function with the factory
 * and, for a start tag, the attributes, and hands back its result. The commands hold nothing but
 * the factory reference and the function pointer, so what one element leaves for another has to
 * live outside them.
 */
#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/SkinElementNames.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"

namespace Orvex::SkinEngine::ModelElements {

namespace Element = ElementNames;

using Containers::IConstNamedAttributes;

namespace {

// Gives the factory's member function the plain function signature of TStart, which the table
// needs; the factory's result is returned unchanged.
bool StartModel(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    return factory.OnModelElementStart(attributes);
}

bool EndModel(CSkinModelFactory& factory) { return factory.OnModelElementEnd(); }

// The MODEL vocabulary, each name once, in the order of the element-name table. MODEL has
// no pre-parse handler: the parser skips it as an element without handler in that pass.
const SElement kElements[] = {
    {Element::kModel, nullptr, nullptr, &StartModel, &EndModel},
    {Element::kParamLink, &PreParseLinkEnds, nullptr, &BuildParamLink, nullptr},
    {Element::kParamToStringLink, &PreParseLinkEnds, nullptr, &BuildParamToStringLink, nullptr},
    {Element::kParamMultiLink, &PreParseMultiLinkEnds, nullptr, &BuildParamMultiLink, nullptr},
    {Element::kParamConnection, &PreParseConnectionEnds, nullptr, &BuildParamConnection, nullptr},
    {Element::kCurveLink, &PreParseLinkEnds, nullptr, &BuildCurveLink, nullptr},
    {Element::kCurveMultiLink, &PreParseMultiLinkEnds, nullptr, &BuildCurveMultiLink, nullptr},
    {Element::kStringLink, &PreParseLinkEnds, nullptr, &BuildStringLink, nullptr},
    {Element::kStringMultiLink, &PreParseMultiLinkEnds, nullptr, &BuildStringMultiLink, nullptr},
    {Element::kParamAnimatedLink, &PreParseLinkEnds, nullptr, &BuildParamAnimatedLink, nullptr},
    {Element::kParam, &PreParsePlainObject, nullptr, &BuildParam, nullptr},
    {Element::kCurve, &PreParsePlainObject, nullptr, &BuildCurve, nullptr},
    {Element::kString, &PreParsePlainObject, nullptr, &BuildString, nullptr},
    {Element::kFunctionInvokeAction, &PreParseFunctionInvokeAction, nullptr, &BuildFunctionInvokeAction, nullptr},
    {Element::kParamAnimator, &PreParseParamAnimator, nullptr, &BuildParamAnimator, nullptr},
    {Element::kCurveFromParamOverTime, &PreParseCurveFromParamOverTime, nullptr, &BuildCurveFromParamOverTime, nullptr},
    {Element::kCurveValueParam, &PreParseCurveValueParam, nullptr, &BuildCurveValueParam, nullptr},
    {Element::kSurfaceFromCurveOverTime, &PreParseSurfaceFromCurveOverTime, nullptr, &BuildSurfaceFromCurveOverTime,
     nullptr},
    {Element::kSurfaceValueParam, &PreParseSurfaceValueParam, nullptr, &BuildSurfaceValueParam, nullptr},
    {Element::kFormulaParam, &PreParseFormulaParam, nullptr, &BuildFormulaParam, nullptr},
    {Element::kFormulaCurve, &PreParseFormulaCurve, nullptr, &BuildFormulaCurve, nullptr},
    {Element::kFormulaSurface, &PreParseFormulaSurface, nullptr, &BuildFormulaSurface, nullptr},
    {Element::kPersistentParams, &PreParseIdLists, nullptr, &BuildPersistentIds, nullptr},
    {Element::kPersistentObjects, &PreParseIdLists, nullptr, &BuildPersistentIds, nullptr},
    {Element::kExposedObjects, &PreParseIdLists, nullptr, &BuildExposedIds, nullptr},
    {Element::kCollection, &PreParseCollectionStart, &PreParseCollectionEnd, &StartCollection, &EndCollection},
    {Element::kForeach, &PreParseCollectionStart, &PreParseForEachEnd, &StartForEach, &EndForEach},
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
    // Not null: RegisterHandlers creates a command only after checking the pointer, and Execute
    // calls it without a check of its own.
    TStart start;
};

// The counterpart for end tags. An end function receives no attributes, so whatever it needs from
// the start tag has to be kept where the factory can reach it.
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

// Only adds handlers; nothing registered before is removed here, so the caller has to reset the
// parser between the passes. For kPreParse, PARAM gets one start handler, COLLECTION a start and
// an end handler, and MODEL none; for kParse, MODEL gets both.
void RegisterHandlers(CSkinModelFactory& factory, EPass pass)
{
    CSkinParser& parser = factory.GetParser();
    for (SElement const& element : kElements)
    {
        // The pass is resolved now, at registration. A command keeps the chosen function and knows
        // nothing of passes when it runs.
        const TStart start = pass == EPass::kPreParse ? element.preParseStart : element.parseStart;
        const TEnd end = pass == EPass::kPreParse ? element.preParseEnd : element.parseEnd;
        // A null entry registers nothing, which leaves the element without a handler for that tag
        // in this pass. The new command is handed to the parser and is not deleted here.
        if (start != nullptr)
            parser.AddElementStartHandler(element.name, new CStartCommand(factory, start));
        if (end != nullptr)
            parser.AddElementEndHandler(element.name, new CEndCommand(factory, end));
    }
}

} // namespace Orvex::SkinEngine::ModelElements
