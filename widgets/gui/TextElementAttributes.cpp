/*
 * Turns a text element's attributes into settings of its text drawer. ApplyTextAttributes comes
 * first, because ApplyTextSizeRule measures with the font and format it finds in the drawer. Run
 * the other way round, the fresh format could bring back the word breaking that an automatic width
 * had switched off.
 */
#include "widgets/gui/TextElementAttributes.h"

#include "core/NamedAttributesFunctions.h"
#include "graphics/CTextDrawer.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

// Gives 0 for the start value, 2 for the end value and 1, centred, for anything else: "bottom" as
// text_v_align gives 2, "middle" gives 1.
std::uint32_t Alignment(Containers::IConstNamedAttributes const& attributes, char const* name, char const* start,
                        char const* end)
{
    if (Containers::AttributeEquals(attributes, name, start))
        return 0;
    if (Containers::AttributeEquals(attributes, name, end))
        return 2;
    return 1;
}

} // namespace

void ApplyTextAttributes(Graphics::CTextDrawer& drawer, Containers::IConstNamedAttributes const& attributes,
                         Graphics::IFont const& font, Graphics::CColor const& textColor)
{
    using Graphics::CTextFormat;
    drawer.SetFont(font);
    drawer.SetTextColor(textColor);
    drawer.SetTransparent(true);

    CTextFormat format;
    // This assignment replaces the flags, so it has to precede the word break bit, which is added
    // to them.
    if (!Containers::AttributeEquals(attributes, TextAttributeNames::kMultiline, "true"))
        format.flags = CTextFormat::kSingleLine;
    if (Containers::AttributeEquals(attributes, TextAttributeNames::kWordBreak, "true"))
        format.flags |= CTextFormat::kWordBreak;
    format.horizontalAlignment = Alignment(attributes, TextAttributeNames::kTextHAlign, "left", "right");
    format.verticalAlignment = Alignment(attributes, TextAttributeNames::kTextVAlign, "top", "bottom");
    drawer.SetTextFormat(format);
}

Core::C2DSize ApplyTextSizeRule(Graphics::CTextDrawer& drawer, int width, int height)
{
    using Graphics::CTextFormat;
    // Only -1 means automatic; any other number, negative ones included, counts as a fixed side.
    const bool autoWidth = width == -1;
    const bool autoHeight = height == -1;
    if (autoWidth)
    {
        CTextFormat format = drawer.GetTextFormat();
        format.flags &= ~std::uint32_t(CTextFormat::kWordBreak);
        drawer.SetTextFormat(format);
    }
    // A limit of 0 stands for no limit. Width 120 and height -1 measure the text wrapped at 120
    // and give 120 by the measured height.
    const Core::C2DSize measured = drawer.MeasureText(autoWidth ? 0 : width, nullptr);
    const Core::C2DSize size(autoWidth ? measured.width : width, autoHeight ? measured.height : height);
    // Fixed sides first, so that an automatic height is measured at the given width.
    drawer.SetAutoSize(false, false);
    drawer.SetSize(size);
    drawer.SetAutoSize(autoWidth, autoHeight);
    return size;
}

} // namespace Orvex::DataModel::GUIWidgets
