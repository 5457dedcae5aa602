#pragma once
// The attribute readers of the UI elements that need no handler.

#include "core/C2DSize.h"
#include "core/CColor.h"
#include "core/IConstNamedAttributes.h"
#include "gui/layout/ELayoutType.h"

#include <cstdint>

namespace Orvex::Graphics {
class IFontDescription;
}

namespace Orvex::SkinEngine {

/// Colours as the text colour stack keeps them (r in bits 0-7) and as the attributes give them.
std::uint32_t ToTextColor(Graphics::CColor const& color);
Graphics::CColor FromTextColor(std::uint32_t color);

/// The font attributes of an element applied to a font, in the order of the table. A
/// "font_escapement" that is no finite angle is refused and the font keeps its angle: then the
/// result is false (the caller warns), else true.
bool ApplyFontAttributes(Graphics::IFontDescription& font, Containers::IConstNamedAttributes const& attributes);
/// "dash" 1, "dot" 2, "dash_dot" 3, "dash_dot_dot" 4, else 0 (solid).
int GetPenStyleAttribute(Containers::IConstNamedAttributes const& attributes, const char* name);
/// prefix + "draw_style": "points" 0, "wireframe" 1, else 2 (filled).
int GetDrawStyleAttribute(Containers::IConstNamedAttributes const& attributes, const char* prefix);

/// "layout_type": "row" horizontal, "layer_stack" a stack, else vertical.
Layout::ELayoutType GetLayoutTypeAttribute(Containers::IConstNamedAttributes const& attributes);

/// "width" / "height" of an element: -1 leaves a side automatic (0 until laid out), any other
/// negative value is 0, or kept as written without negativeAsZero (the plots and scales).
struct CRequestedArea
{
    explicit CRequestedArea(Containers::IConstNamedAttributes const& attributes, bool negativeAsZero = true);
    Core::C2DSize size;
    bool autoWidth;
    bool autoHeight;
};

} // namespace Orvex::SkinEngine
