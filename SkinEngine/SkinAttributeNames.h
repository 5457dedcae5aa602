#pragma once

// The attribute names of the skin language, each text once. Names compare whole and
// case-sensitively.
namespace Orvex::SkinEngine::AttributeNames {

// Attributes that many elements share.
inline constexpr char kId[] = "id";
inline constexpr char kName[] = "name";
inline constexpr char kComment[] = "comment";
inline constexpr char kPersistent[] = "persistent";
inline constexpr char kExposed[] = "exposed";
inline constexpr char kFormula[] = "formula";
inline constexpr char kCount[] = "count";

// Attributes of the reserved elements.
inline constexpr char kFile[] = "file";
inline constexpr char kOverride[] = "override";
inline constexpr char kValue[] = "value";
inline constexpr char kSrc[] = "src";
inline constexpr char kStart[] = "start";
inline constexpr char kIndexList[] = "index_list";
inline constexpr char kIndexName[] = "index_name";
inline constexpr char kBaseType[] = "base_type";

// Descriptions and run-time settings of model objects (also read with an axis prefix
// such as "x_").
inline constexpr char kType[] = "type";
inline constexpr char kMin[] = "min";
inline constexpr char kMax[] = "max";
inline constexpr char kDefault[] = "default";
inline constexpr char kUnit[] = "unit";
inline constexpr char kEnumValues[] = "enum_values";
inline constexpr char kValueFormat[] = "value_format";
inline constexpr char kContent[] = "content";
inline constexpr char kValueSuffix[] = "value_suffix";
inline constexpr char kSignificantDigits[] = "significant_digits";
inline constexpr char kEnabled[] = "enabled";
inline constexpr char kReverse[] = "reverse";
inline constexpr char kRefreshTimeMs[] = "refresh_time_ms";
/// The axis prefixes of curve and surface descriptions (x_min, y_type, z_unit ...).
inline constexpr char kXPrefix[] = "x_";
inline constexpr char kYPrefix[] = "y_";
inline constexpr char kZPrefix[] = "z_";

// Links, connections and multiple links.
inline constexpr char kFrom[] = "from";
inline constexpr char kTo[] = "to";
inline constexpr char kId1[] = "id1";
inline constexpr char kId2[] = "id2";
inline constexpr char kTriggerCondition[] = "trigger_condition";
inline constexpr char kMode[] = "mode";
inline constexpr char kVariable[] = "variable";
inline constexpr char kResponseCurve[] = "response_curve";
inline constexpr char kNormalized[] = "normalized";
inline constexpr char kConstraint[] = "constraint";
inline constexpr char kDurationMs[] = "duration_ms";
inline constexpr char kMuxFunction[] = "mux_function";
inline constexpr char kTriggerMin[] = "trigger_min";
inline constexpr char kTriggerMax[] = "trigger_max";
inline constexpr char kSeparator[] = "separator";

// Object elements, actions and id lists.
inline constexpr char kParamId[] = "param_id";
inline constexpr char kCurveId[] = "curve_id";
inline constexpr char kSurfaceId[] = "surface_id";
inline constexpr char kXParamId[] = "x_param_id";
inline constexpr char kYParamId[] = "y_param_id";
inline constexpr char kXVariable[] = "x_variable";
inline constexpr char kYVariable[] = "y_variable";
inline constexpr char kPaused[] = "paused";
inline constexpr char kOnValueChangedScript[] = "on_value_changed_script";
inline constexpr char kFunction[] = "function";
inline constexpr char kArgUrl[] = "arg_url";
inline constexpr char kObjectIds[] = "object_ids";
inline constexpr char kParamIds[] = "param_ids";

// COLLECTION and FOREACH.
inline constexpr char kItemName[] = "item_name";
inline constexpr char kMinCount[] = "min_count";
inline constexpr char kMaxCount[] = "max_count";
inline constexpr char kCollectionId[] = "collection_id";
/// The item id name of a collection without "item_name".
inline constexpr char kItemId[] = "item_id";
/// What an element id is followed by to name the refresh time of that object on MODEL.
inline constexpr char kRefreshTimeSuffix[] = "_refresh_time";

} // namespace Orvex::SkinEngine::AttributeNames
