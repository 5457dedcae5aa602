#pragma once

#include "core/C2DSize.h"
#include "core/CColor.h"

namespace Orvex::Containers {
class IConstNamedAttributes;
}

namespace Orvex::Graphics {
class CTextDrawer;
class IFont;
} // namespace Orvex::Graphics

namespace Orvex::DataModel::GUIWidgets {

// What every text element (PARAM_TEXT, PARAM_TEXT_CONTROL, TEXT, TEXT_FIELD) does to its
// text drawer. [main-thread]

namespace TextAttributeNames {
inline constexpr char kMultiline[] = "multiline";
inline constexpr char kWordBreak[] = "word_break";
inline constexpr char kTextHAlign[] = "text_h_align";
inline constexpr char kTextVAlign[] = "text_v_align";
} // namespace TextAttributeNames

/// In this order: the inherited font and text colour, transparent on; then a new text format:
/// "multiline" "true" lets the text take several lines (else one line); "word_break" "true"
/// turns word breaking on;
/// "text_h_align" "left" or "right" (else centred); "text_v_align" "top" or "bottom" (else
/// centred). Values are compared exactly.
void ApplyTextAttributes(Graphics::CTextDrawer& drawer, Containers::IConstNamedAttributes const& attributes,
                         Graphics::IFont const& font, Graphics::CColor const& textColor);

/// The size of a text element from its "width" and "height" (-1 each: follow the text). With
/// no width, word breaking goes off and the text is measured without a limit; otherwise it
/// wraps at the width. The drawer takes that size, and keeps following the text on each side
/// left automatic. Returns the size.
Core::C2DSize ApplyTextSizeRule(Graphics::CTextDrawer& drawer, int width, int height);

} // namespace Orvex::DataModel::GUIWidgets
