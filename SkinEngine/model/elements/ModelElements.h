#pragma once

#include <cstddef>

namespace Orvex::Containers {
class IConstNamedAttributes;
}

namespace Orvex::SkinEngine {
class CSkinModelFactory;
}

// The creators of the MODEL elements: one file per element family, each with what its
// elements request in the pre-parse pass beside what they build in the parse pass. Every
// handler returns false for an error of the element (the pass fails, the file is still read).
namespace Orvex::SkinEngine::ModelElements {

using TStart = bool (*)(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
using TEnd = bool (*)(CSkinModelFactory& factory);

/// One element of the MODEL vocabulary and its handlers in each pass (null: none).
struct SElement
{
    char const* name;
    TStart preParseStart;
    TEnd preParseEnd;
    TStart parseStart;
    TEnd parseEnd;
};

enum class EPass
{
    kPreParse,
    kParse
};

/// Registers the handlers of every element of the vocabulary for one pass on the factory's
/// parser (ModelElementTable.cpp).
void RegisterHandlers(CSkinModelFactory& factory, EPass pass);

// Single-end links: PARAM_LINK, PARAM_TO_STRING_LINK, CURVE_LINK, STRING_LINK and
// PARAM_ANIMATED_LINK (LinkElements.cpp).
bool PreParseLinkEnds(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildParamLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildParamToStringLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildCurveLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildStringLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildParamAnimatedLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);

// PARAM_CONNECTION (ConnectionElements.cpp).
bool PreParseConnectionEnds(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildParamConnection(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);

// PARAM_MULTI_LINK, CURVE_MULTI_LINK and STRING_MULTI_LINK (MultipleLinkElements.cpp).
bool PreParseMultiLinkEnds(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildParamMultiLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildCurveMultiLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildStringMultiLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);

// PARAM, CURVE and STRING (PlainObjectElements.cpp). The pre-parse of a plain object
// requests its own id when it is persistent or exposed; the other object elements request
// the objects they name first.
bool PreParsePlainObject(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildParam(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildCurve(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildString(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);

// FORMULA_PARAM, FORMULA_CURVE and FORMULA_SURFACE (FormulaElements.cpp). Their pre-parse
// fails for a formula that does not parse.
bool PreParseFormulaParam(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool PreParseFormulaCurve(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool PreParseFormulaSurface(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildFormulaParam(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildFormulaCurve(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildFormulaSurface(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);

// CURVE_VALUE_PARAM and SURFACE_VALUE_PARAM (ValueParamElements.cpp).
bool PreParseCurveValueParam(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool PreParseSurfaceValueParam(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildCurveValueParam(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildSurfaceValueParam(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);

// CURVE_FROM_PARAM_OVER_TIME and SURFACE_FROM_CURVE_OVER_TIME (HistoryElements.cpp).
bool PreParseCurveFromParamOverTime(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool PreParseSurfaceFromCurveOverTime(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildCurveFromParamOverTime(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildSurfaceFromCurveOverTime(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);

// PARAM_ANIMATOR (AnimatorElement.cpp).
bool PreParseParamAnimator(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildParamAnimator(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);

// FUNCTION_INVOKE_ACTION (ActionElements.cpp).
bool PreParseFunctionInvokeAction(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildFunctionInvokeAction(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);

// COLLECTION and FOREACH (CollectionElements.cpp). The pre-parse records the children and
// replays them once at the end with the item names bound to "<id>[*]" patterns; the parse
// pass records them for the collection's item factory.
bool PreParseCollectionStart(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool PreParseCollectionEnd(CSkinModelFactory& factory);
bool PreParseForEachEnd(CSkinModelFactory& factory);
bool StartCollection(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool EndCollection(CSkinModelFactory& factory);
bool StartForEach(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool EndForEach(CSkinModelFactory& factory);

// PERSISTENT_PARAMS, PERSISTENT_OBJECTS and EXPOSED_OBJECTS (IdListElements.cpp).
bool PreParseIdLists(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildPersistentIds(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);
bool BuildExposedIds(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes);

} // namespace Orvex::SkinEngine::ModelElements
