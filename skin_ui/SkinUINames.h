/*
 * Holds the vocabulary of the skin language as character arrays, split by the role a word plays:
 * element, attribute, attribute value, name part and axis prefix. Elements are upper case and the
 * other groups lower case, so the same word can serve in several roles, as with "ROW" and "row".
 * Handlers are registered under the element names, while image attributes are looked up by joining
 * a base name with parts. These texts are what skin files must contain: renaming a constant is
 * harmless to skins, but changing its text stops existing ones from matching.
 */
#pragma once

#include "SkinEngine/SkinAttributeNames.h"

// The element and attribute names of the user-interface part of a skin, each text once.
// Names compare whole and case-sensitively.
namespace Orvex::SkinEngine::UINames {

namespace Element {
// The element names are keys of the parser's handler table, where a later registration replaces an
// earlier one of the same name. Two constants with equal text would therefore leave just one
// working handler, so a new element needs a text of its own.
inline constexpr char kSkin[] = "SKIN";
inline constexpr char kLoadFont[] = "LOAD_FONT";
inline constexpr char kColumn[] = "COLUMN";
inline constexpr char kRow[] = "ROW";
inline constexpr char kCell[] = "CELL";
inline constexpr char kLayerStack[] = "LAYER_STACK";
inline constexpr char kTable[] = "TABLE";
// Several names begin with another full name: "TEXT" also starts "TEXT_FIELD" and "TEXT_EDIT_BOX".
// A comparison that stopped at the shorter length would send all three to one handler.
inline constexpr char kText[] = "TEXT";
inline constexpr char kTextField[] = "TEXT_FIELD";
inline constexpr char kTextEditBox[] = "TEXT_EDIT_BOX";
inline constexpr char kImageParamButton[] = "IMAGE_PARAM_BUTTON";
inline constexpr char kImageParamToggleSwitch[] = "IMAGE_PARAM_TOGGLE_SWITCH";
inline constexpr char kInvisibleParamToggleSwitch[] = "INVISIBLE_PARAM_TOGGLE_SWITCH";
inline constexpr char kImageParamSlider[] = "IMAGE_PARAM_SLIDER";
inline constexpr char kImageParamMeter[] = "IMAGE_PARAM_METER";
inline constexpr char kImageParamLinearMeter[] = "IMAGE_PARAM_LINEAR_METER";
inline constexpr char kImageParamKnob[] = "IMAGE_PARAM_KNOB";
inline constexpr char kImageParamMenuButton[] = "IMAGE_PARAM_MENU_BUTTON";
inline constexpr char kInvisibleParamMenuButton[] = "INVISIBLE_PARAM_MENU_BUTTON";
inline constexpr char kXyzParamScratchPad[] = "XYZ_PARAM_SCRATCH_PAD";
inline constexpr char kXyzImageParamJoystick[] = "XYZ_IMAGE_PARAM_JOYSTICK";
inline constexpr char kXyParamPad[] = "XY_PARAM_PAD";
inline constexpr char kXyZoomSelectPad[] = "XY_ZOOM_SELECT_PAD";
inline constexpr char kParamText[] = "PARAM_TEXT";
inline constexpr char kParamTextEditBox[] = "PARAM_TEXT_EDIT_BOX";
inline constexpr char kInvisibleParamButton[] = "INVISIBLE_PARAM_BUTTON";
inline constexpr char kParamTextControl[] = "PARAM_TEXT_CONTROL";
inline constexpr char kParamTooltip[] = "PARAM_TOOLTIP";
inline constexpr char kTooltip[] = "TOOLTIP";
inline constexpr char kRuler[] = "RULER";
inline constexpr char kColorScale[] = "COLOR_SCALE";
inline constexpr char kGrid[] = "GRID";
inline constexpr char kCurveGraph[] = "CURVE_GRAPH";
inline constexpr char kXyCurvesGraph[] = "XY_CURVES_GRAPH";
inline constexpr char kCurveGrid[] = "CURVE_GRID";
inline constexpr char kCurveXscale[] = "CURVE_XSCALE";
inline constexpr char kCurveYscale[] = "CURVE_YSCALE";
// The underscores don't follow the capitals of the constant: "2DPLOT" is one word here, while
// "VIEW_3D" and "GRID_3D" set the dimension apart. Copy the text, not the identifier, when writing
// a skin.
inline constexpr char kSurfaceColormap2DPlot[] = "SURFACE_COLORMAP_2DPLOT";
inline constexpr char kImage[] = "IMAGE";
inline constexpr char kImageGroupBox[] = "IMAGE_GROUP_BOX";
inline constexpr char kImageActionButton[] = "IMAGE_ACTION_BUTTON";
inline constexpr char kInvisibleActionButton[] = "INVISIBLE_ACTION_BUTTON";
inline constexpr char kView3D[] = "VIEW_3D";
inline constexpr char kXyCurves3D[] = "XY_CURVES_3D";
inline constexpr char kColorSurface3D[] = "COLOR_SURFACE_3D";
inline constexpr char kGrid3D[] = "GRID_3D";
// A separate element from "TABLE" and "ROW", with its own key; handlers registered for those two
// are not reached by it.
inline constexpr char kTableRow[] = "TABLE_ROW";
inline constexpr char kCollection[] = "COLLECTION";
inline constexpr char kForEach[] = "FOREACH";
} // namespace Element

namespace Attribute {
using AttributeNames::kCurveId;
using AttributeNames::kFile;
using AttributeNames::kId;
using AttributeNames::kParamId;
using AttributeNames::kSurfaceId;

// Fonts and text.
inline constexpr char kFontFace[] = "font_face";
inline constexpr char kFontSize[] = "font_size";
inline constexpr char kFontHeight[] = "font_height";
inline constexpr char kFontWidth[] = "font_width";
inline constexpr char kFontWeight[] = "font_weight";
inline constexpr char kTextDecoration[] = "text_decoration";
inline constexpr char kFontStyle[] = "font_style";
inline constexpr char kFontQuality[] = "font_quality";
inline constexpr char kFontEscapement[] = "font_escapement";
inline constexpr char kTextColor[] = "text_color";
inline constexpr char kMultiline[] = "multiline";
inline constexpr char kWordBreak[] = "word_break";
inline constexpr char kTextHAlign[] = "text_h_align";
inline constexpr char kTextVAlign[] = "text_v_align";

// Cursors, images, lines.
inline constexpr char kCursor[] = "cursor";
// Base name of the state images. LoadStateImages uses it alone for the normal state (slot 1) and
// with a suffix from Part for the others, so "image" with "_hover" names the picture of slot 3.
// Changing this text renames the whole family at once.
inline constexpr char kImage[] = "image";
inline constexpr char kPenStyle[] = "pen_style";
inline constexpr char kDrawStyle[] = "draw_style";

// Model object references.
inline constexpr char kStringId[] = "string_id";
inline constexpr char kParamInfoId[] = "param_info_id";
// "action" and "action_id" are two attributes, and an element may carry both; the first is also
// the start of the second, so the match has to cover the full length.
inline constexpr char kAction[] = "action";
inline constexpr char kActionId[] = "action_id";
inline constexpr char kZoomParamId[] = "zoom_param_id";
inline constexpr char kOffsetParamId[] = "offset_param_id";
inline constexpr char kPersistentViewpoint[] = "persistent_viewpoint";

// Layout.
inline constexpr char kWidth[] = "width";
inline constexpr char kHeight[] = "height";
inline constexpr char kMargin[] = "margin";
inline constexpr char kHMargin[] = "h_margin";
inline constexpr char kVMargin[] = "v_margin";
inline constexpr char kSpacing[] = "spacing";
inline constexpr char kHSpacing[] = "h_spacing";
inline constexpr char kVSpacing[] = "v_spacing";
inline constexpr char kLayoutType[] = "layout_type";
inline constexpr char kInternalHAlign[] = "internal_h_align";
inline constexpr char kInternalVAlign[] = "internal_v_align";
inline constexpr char kDisplay[] = "display";
// "h_align", "internal_h_align" and "text_h_align" are independent attributes that can stand on
// one element without colliding. The same holds for their vertical counterparts.
inline constexpr char kHAlign[] = "h_align";
inline constexpr char kVAlign[] = "v_align";
inline constexpr char kHPosition[] = "h_position";
inline constexpr char kVPosition[] = "v_position";
inline constexpr char kFlex[] = "flex";
inline constexpr char kMinHMargin[] = "min_h_margin";
inline constexpr char kMaxHMargin[] = "max_h_margin";
inline constexpr char kMinVMargin[] = "min_v_margin";
inline constexpr char kMaxVMargin[] = "max_v_margin";
inline constexpr char kMinSpacing[] = "min_spacing";
inline constexpr char kMaxSpacing[] = "max_spacing";

// SKIN.
inline constexpr char kShowInfo[] = "show_info";
inline constexpr char kShowWarnings[] = "show_warnings";
inline constexpr char kName[] = "name";
inline constexpr char kAuthor[] = "author";
inline constexpr char kComment[] = "comment";
inline constexpr char kLanguageVersion[] = "language_version";
inline constexpr char kRefreshPriority[] = "refresh_priority";
inline constexpr char kBackgroundImage[] = "background_image";
inline constexpr char kRepeat[] = "repeat";
inline constexpr char kStretch[] = "stretch";
inline constexpr char kBackgroundColor[] = "background_color";
// Tool tips.
inline constexpr char kTipStyle[] = "tip_style";
// The constant is more specific than its text, which is plain "text". It differs just in case from
// the element name "TEXT", so a comparison that ignored case would no longer tell them apart.
inline constexpr char kTipText[] = "text";
inline constexpr char kDelayMs[] = "delay_ms";
inline constexpr char kShowTimeMs[] = "show_time_ms";
inline constexpr char kShowOnClick[] = "show_on_click";
inline constexpr char kLightMode[] = "light_mode";
// The dot belongs to the attribute name and is matched like any other character. It makes this a
// different attribute from plain "opacity".
inline constexpr char kWindowOpacity[] = "window.opacity";

// Widgets.
inline constexpr char kSystemWidget[] = "system_widget";
inline constexpr char kMouseSensitive[] = "mouse_sensitive";
inline constexpr char kVisible[] = "visible";
inline constexpr char kAutoFocus[] = "auto_focus";
inline constexpr char kOpacity[] = "opacity";
inline constexpr char kBuffered[] = "buffered";
inline constexpr char kAntiFlicker[] = "anti_flicker";
inline constexpr char kOffscreenType[] = "offscreen_type";
inline constexpr char kMouseOver[] = "mouse_over";
inline constexpr char kFocus[] = "focus";
// Viewer configurations and parameter controls.
inline constexpr char kPositionsCount[] = "positions_count";
inline constexpr char kResponseCurve[] = "response_curve";
inline constexpr char kZoom[] = "zoom";
inline constexpr char kOffset[] = "offset";
inline constexpr char kZoomPositions[] = "zoom_positions";
inline constexpr char kScale[] = "scale";
inline constexpr char kMaxZoom[] = "max_zoom";
inline constexpr char kOrientation[] = "orientation";
inline constexpr char kFineRatio[] = "fine_ratio";
inline constexpr char kImagesCount[] = "images_count";
inline constexpr char kImageOrientation[] = "image_orientation";
inline constexpr char kPixelRange[] = "pixel_range";
inline constexpr char kLoop[] = "loop";
inline constexpr char kMarginBefore[] = "margin_before";
inline constexpr char kMarginAfter[] = "margin_after";
inline constexpr char kHCenter[] = "h_center";
inline constexpr char kVCenter[] = "v_center";
inline constexpr char kThumbHCenter[] = "thumb_h_center";
inline constexpr char kThumbVCenter[] = "thumb_v_center";
// Contains "image" but does not begin with it, so LoadStateImages, which builds its names from
// "image", does not pick it up.
inline constexpr char kThumbImage[] = "thumb_image";
} // namespace Attribute

namespace Value {
// These are words to compare with, not booleans. An array used as a condition becomes a non-null
// pointer, so even kFalse would test as true. Using == on two such names compares addresses rather
// than characters.
inline constexpr char kTrue[] = "true";
inline constexpr char kBalloon[] = "balloon";
inline constexpr char kFalse[] = "false";
inline constexpr char kBold[] = "bold";
// One word may be accepted by several attributes, so a value has meaning only together with the
// attribute it was read from. Changing a shared text changes it for every user of the constant.
inline constexpr char kNormal[] = "normal";
inline constexpr char kUnderline[] = "underline";
inline constexpr char kNone[] = "none";
inline constexpr char kItalic[] = "italic";
// Written without an underscore, unlike "anti_alias" below.
inline constexpr char kClearType[] = "cleartype";
inline constexpr char kAntiAlias[] = "anti_alias";
// Contains "anti_alias" in full, so a substring search for that word would also hit its opposite.
inline constexpr char kNoAntiAlias[] = "no_anti_alias";
inline constexpr char kDefault[] = "default";
inline constexpr char kLeft[] = "left";
inline constexpr char kRight[] = "right";
inline constexpr char kTop[] = "top";
inline constexpr char kBottom[] = "bottom";
// A prefix rather than a complete value: the text after the 8 characters carries the rest. sizeof
// gives 9, because the array includes the terminating zero, so a length taken from it must
// subtract one.
inline constexpr char kSystemCursorPrefix[] = "system::";
inline constexpr char kDash[] = "dash";
// "dash", "dash_dot" and "dash_dot_dot" each begin with the one before, so a prefix test would
// stop at the shortest.
inline constexpr char kDot[] = "dot";
inline constexpr char kDashDot[] = "dash_dot";
inline constexpr char kDashDotDot[] = "dash_dot_dot";
inline constexpr char kPoints[] = "points";
inline constexpr char kWireframe[] = "wireframe";
inline constexpr char kRow[] = "row";
inline constexpr char kLayerStack[] = "layer_stack";
inline constexpr char kCard[] = "card";
inline constexpr char kHigh[] = "high";
// Kept as text, so ordering by characters is not ordering by version: "1.10" would sort before
// "1.8".
inline constexpr char kEngineVersion[] = "1.8";
inline constexpr char kLog[] = "log";
inline constexpr char kVertical[] = "vertical";
inline constexpr char kHorizontal[] = "horizontal";
} // namespace Value

// Name parts of image attributes and their variants.
namespace Part {
// Each part brings its own leading underscore, so joining needs no separator: "image" and
// "_disabled" give "image_disabled". The order of the constants is not the order of the slots;
// LoadStateImages pairs suffix and slot itself, with disabled 0, focus 2, hover 3 and pushed 4.
inline constexpr char kDisabled[] = "_disabled";
inline constexpr char kHover[] = "_hover";
inline constexpr char kFocus[] = "_focus";
inline constexpr char kPushed[] = "_pushed";
// Not among the suffixes LoadStateImages tries, so that function leaves an attribute with this
// ending unread.
inline constexpr char kSelected[] = "_selected";
// Nine frame positions run from here to "_center", as many as the group box has parts. Corners are
// single parts, vertical side first: "_top_left", not "_left_top".
inline constexpr char kTopLeft[] = "_top_left";
inline constexpr char kTopRight[] = "_top_right";
inline constexpr char kBottomLeft[] = "_bottom_left";
inline constexpr char kBottomRight[] = "_bottom_right";
inline constexpr char kTop[] = "_top";
inline constexpr char kLeft[] = "_left";
inline constexpr char kRight[] = "_right";
inline constexpr char kBottom[] = "_bottom";
inline constexpr char kCenter[] = "_center";
inline constexpr char kMask[] = "_mask";
inline constexpr char kMouse[] = "_mouse";
} // namespace Part

// Axis prefixes of the pad, grid and 3-D elements.
namespace Prefix {
// These end in an underscore because they stand in front of a name, where the parts above follow
// one. Given to PublishRow as prefix, "x_" with id "pad" and suffix "zoom" yields "pad.x_zoom".
inline constexpr char kX[] = "x_";
inline constexpr char kY[] = "y_";
inline constexpr char kZ[] = "z_";
} // namespace Prefix

} // namespace Orvex::SkinEngine::UINames
