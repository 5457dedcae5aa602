#pragma once

// The element names of the skin language, each text once. Names compare whole and
// case-sensitively.
namespace Orvex::SkinEngine::ElementNames {

// Reserved elements, expanded by the parser before any handler sees an element.
inline constexpr char kInclude[] = "INCLUDE";
inline constexpr char kIncludeOnce[] = "INCLUDE_ONCE";
inline constexpr char kVariable[] = "VARIABLE";
inline constexpr char kLocalVariable[] = "LOCAL_VARIABLE";
inline constexpr char kScript[] = "SCRIPT";
inline constexpr char kDefine[] = "DEFINE";
inline constexpr char kUndefine[] = "UNDEFINE";
inline constexpr char kTemplate[] = "TEMPLATE";
inline constexpr char kTemplateInnerContent[] = "TEMPLATE_INNER_CONTENT";
inline constexpr char kRepeat[] = "REPEAT";

// Root elements of a skin file and of a model file.
inline constexpr char kSkin[] = "SKIN";
inline constexpr char kModel[] = "MODEL";

// The MODEL vocabulary, in the order of the element-name table.
inline constexpr char kParamLink[] = "PARAM_LINK";
inline constexpr char kParamToStringLink[] = "PARAM_TO_STRING_LINK";
inline constexpr char kParamMultiLink[] = "PARAM_MULTI_LINK";
inline constexpr char kParamConnection[] = "PARAM_CONNECTION";
inline constexpr char kCurveLink[] = "CURVE_LINK";
inline constexpr char kCurveMultiLink[] = "CURVE_MULTI_LINK";
inline constexpr char kStringLink[] = "STRING_LINK";
inline constexpr char kStringMultiLink[] = "STRING_MULTI_LINK";
inline constexpr char kParamAnimatedLink[] = "PARAM_ANIMATED_LINK";
inline constexpr char kParam[] = "PARAM";
inline constexpr char kCurve[] = "CURVE";
inline constexpr char kString[] = "STRING";
inline constexpr char kFunctionInvokeAction[] = "FUNCTION_INVOKE_ACTION";
inline constexpr char kParamAnimator[] = "PARAM_ANIMATOR";
inline constexpr char kCurveFromParamOverTime[] = "CURVE_FROM_PARAM_OVER_TIME";
inline constexpr char kCurveValueParam[] = "CURVE_VALUE_PARAM";
inline constexpr char kSurfaceFromCurveOverTime[] = "SURFACE_FROM_CURVE_OVER_TIME";
inline constexpr char kSurfaceValueParam[] = "SURFACE_VALUE_PARAM";
inline constexpr char kFormulaParam[] = "FORMULA_PARAM";
inline constexpr char kFormulaCurve[] = "FORMULA_CURVE";
inline constexpr char kFormulaSurface[] = "FORMULA_SURFACE";
inline constexpr char kPersistentParams[] = "PERSISTENT_PARAMS";
inline constexpr char kPersistentObjects[] = "PERSISTENT_OBJECTS";
inline constexpr char kExposedObjects[] = "EXPOSED_OBJECTS";
inline constexpr char kCollection[] = "COLLECTION";
inline constexpr char kForeach[] = "FOREACH";

} // namespace Orvex::SkinEngine::ElementNames
