// Fonts, text colours, text layout, cursors, images, pen and draw styles, and LOAD_FONT.

#include "skin_ui/CSkinUIElementsHandler.h"
#include "skin_ui/ISkinUI.h"
#include "skin_ui/SkinUINames.h"
#include "skin_ui/UIAttributeReaders.h"
#include "core/CCharString.h"
#include "core/CharStringFunctions.h"
#include "core/NamedAttributesFunctions.h"
#include "graphics/CTextDrawer.h"
#include "graphics/FontFunctions.h"
#include "gui/CCursor.h"
#include "gui/CResourcesManager.h"
#include "widgets/gui/TextElementAttributes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

namespace Orvex::SkinEngine {

namespace Attribute = UINames::Attribute;
namespace Value = UINames::Value;
namespace Part = UINames::Part;

using Containers::AttributeEquals;
using Containers::IConstNamedAttributes;

namespace {

// A path the parser returned, freed with delete[].
using TPath = std::unique_ptr<char[]>;

// current * percent / 100 and current + offset, worked in 64 bits and saturated to int, so that a
// skin's huge value cannot overflow.
int Percent(int current, int percent)
{
    // Dividing after the multiplication keeps the fraction until the end, and the division
    // truncates toward zero: 15 at 50 percent gives 7, not 7.5 or 8.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(current) * percent / 100, INT_MIN, INT_MAX));
}

// The offset carries its own sign, so "-3" on a current value of 12 arrives as Offset(12, -3) and
// gives 9.
int Offset(int current, int offset)
{
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(current) + offset, INT_MIN, INT_MAX));
}

// The value of a sized attribute ("N", "N%", "+N", "-N") applied to current; false when no
// digits can be read. The sign test comes second and wins over '%'.
bool ReadRelativeSize(const char* text, int current, int& result)
{
    int n = 0;
    // result is left untouched on this exit, and the character searches below run only on text
    // that gave a number.
    if (Core::ParseInteger(text, n, 10) == 0)
        return false;
    result = n;
    // With current 20 and n parsed as 50, "50" gives 50, "50%" gives 10 and "+50%" gives 70,
    // because the sign test overwrites the percentage.
    if (std::strrchr(text, '%') != nullptr)
        result = Percent(current, n);
    // The sign is looked for anywhere in the text, not just in front of the digits.
    if (std::strchr(text, '+') != nullptr || std::strchr(text, '-') != nullptr)
        result = Offset(current, n);
    return true;
}

// The tables hold plain pointers, so a name must be a non-null string that lives as long as its
// table.
struct CNamedValue
{
    const char* name;
    int value;
};

// The value of the first entry whose name is exactly text; fallback for none.
template <std::size_t N>
int Lookup(const CNamedValue (&table)[N], const char* text, int fallback)
{
    // GetValue gives null for an absent attribute, and strcmp must not be called with null.
    if (text == nullptr)
        return fallback;
    for (CNamedValue const& entry : table)
        if (std::strcmp(entry.name, text) == 0)
            return entry.value;
    return fallback;
}

// These ids go to GUI::CreateSystemCursor. They start at 0, which leaves -1 free to mean an
// unknown name. Matching is case-sensitive: "Ibeam" is found, "ibeam" is not.
const CNamedValue kSystemCursors[] = {
    {"normal", 0}, {"hand", 1},     {"cross", 2},  {"wait", 3},         {"up", 4},
    {"size", 5},   {"size_h", 6},   {"size_v", 7}, {"size_up_left", 8}, {"size_up_right", 9},
    {"no", 10},    {"working", 11}, {"Ibeam", 12}, {"open_hand", 13},
};

// The values start at 1 because GetPenStyleAttribute returns 0 for an absent or unknown style.
const CNamedValue kPenStyles[] = {
    {Value::kDash, 1},
    {Value::kDot, 2},
    {Value::kDashDot, 3},
    {Value::kDashDotDot, 4},
};

// GetDrawStyleAttribute returns 2, the next number after these, when neither name matches.
const CNamedValue kDrawStyles[] = {
    {Value::kPoints, 0},
    {Value::kWireframe, 1},
};

const CNamedValue kFontQualities[] = {
    {Value::kClearType, 2},
    {Value::kAntiAlias, 1},
    {Value::kNoAntiAlias, 3},
    {Value::kDefault, 0},
};

} // namespace

// Colours.

std::uint32_t ToTextColor(Graphics::CColor const& color)
{
    // Red takes the lowest byte, then green, then blue, and the top byte stays 0: red 255, green
    // 128, blue 0 gives 0x0080FF.
    return std::uint32_t(color.r) | (std::uint32_t(color.g) << 8) | (std::uint32_t(color.b) << 16);
}

// The inverse of ToTextColor. Bits above the lowest 24 are ignored.
Graphics::CColor FromTextColor(std::uint32_t color)
{
    return Graphics::CColor(std::uint8_t(color & 0xff), std::uint8_t((color >> 8) & 0xff),
                            std::uint8_t((color >> 16) & 0xff));
}

// Fonts.

bool ApplyFontAttributes(Graphics::IFontDescription& font, IConstNamedAttributes const& attributes)
{
    // The font is changed in place and an absent attribute leaves its property alone. Callers rely
    // on this for inheritance: they pass a copy of the font to start from, and only what the
    // element names differs from it.
    if (const char* face = attributes.GetValue(Attribute::kFontFace))
        font.SetFaceName(face);
    if (const char* size = attributes.GetValue(Attribute::kFontSize))
    {
        int n = 0;
        if (Core::ParseInteger(size, n, 10) > 0)
        {
            // Both sides are read before either setter runs, so a percentage refers to the size
            // the font came in with.
            const int currentHeight = font.GetHeight();
            const int currentWidth = font.GetWidth();
            int height = n;
            // A plain or signed size drops the inherited width by setting it to 0, while a
            // percentage scales both sides. From height 12 and width 6, "150%" gives 18 and 9,
            // "+4" gives 16 and 0, and "20" gives 20 and 0.
            int width = 0;
            if (std::strrchr(size, '%') != nullptr)
            {
                width = Percent(currentWidth, n);
                height = Percent(currentHeight, n);
            }
            if (std::strchr(size, '+') != nullptr || std::strchr(size, '-') != nullptr)
            {
                // A decrease larger than the current height stops at 0: "-20" on a height of 12
                // gives 0, not -8.
                height = std::max(Offset(currentHeight, n), 0);
                width = 0;
            }
            font.SetHeight(height);
            font.SetWidth(width);
        }
    }
    int value = 0;
    // Height and width come after the font size and are relative to what it has just set: a size
    // of "20" with a height of "50%" ends at 10, whatever height was inherited.
    if (ReadRelativeSize(attributes.GetValue(Attribute::kFontHeight), font.GetHeight(), value))
        font.SetHeight(value);
    if (ReadRelativeSize(attributes.GetValue(Attribute::kFontWidth), font.GetWidth(), value))
        font.SetWidth(value);
    // A value that is neither name keeps the inherited weight. Underline and italic below follow
    // the same pattern, each with one value that switches it on and one that switches off what an
    // outer element set.
    if (AttributeEquals(attributes, Attribute::kFontWeight, Value::kBold))
        font.SetWeight(700);
    else if (AttributeEquals(attributes, Attribute::kFontWeight, Value::kNormal))
        font.SetWeight(400);
    if (AttributeEquals(attributes, Attribute::kTextDecoration, Value::kUnderline))
        font.SetUnderline(true);
    else if (AttributeEquals(attributes, Attribute::kTextDecoration, Value::kNone))
        font.SetUnderline(false);
    if (AttributeEquals(attributes, Attribute::kFontStyle, Value::kItalic))
        font.SetItalic(true);
    else if (AttributeEquals(attributes, Attribute::kFontStyle, Value::kNormal))
        font.SetItalic(false);
    // The fallback is -1 because 0 is a real entry: asking for the default quality must reset an
    // inherited one, while an unknown name must not.
    const int quality = Lookup(kFontQualities, attributes.GetValue(Attribute::kFontQuality), -1);
    if (quality >= 0)
        font.SetQuality(quality);
    // Presence is tested first because the reader's fallback of 0 would otherwise turn an
    // inherited angle back to 0 in elements that never mention it.
    if (attributes.GetValue(Attribute::kFontEscapement) == nullptr)
        return true;
    const float escapement = Containers::GetFloatAttribute(attributes, Attribute::kFontEscapement, 0.0f);
    // This is the one failing exit, and all the other attributes are already applied here. A false
    // result therefore means that only the angle was refused and the font is still usable.
    if (!std::isfinite(escapement))
        return false;
    font.SetEscapement(escapement);
    return true;
}

// Call this only after ApplyFontAttributes has returned false. That guarantees the escapement
// attribute is present, so its value can be appended without a null test.
void CSkinUIElementsHandler::WarnRefusedFontAttribute(IConstNamedAttributes const& attributes)
{
    Core::CCharString text("'");
    text.Append(attributes.GetValue(Attribute::kFontEscapement));
    text.Append("': ");
    text.Append(Attribute::kFontEscapement);
    text.Append(" is no finite angle in degrees. The font keeps its angle.");
    LogMessage(Core::IMessageLog::kWarning, text.GetString());
}

// One font and one colour are pushed whether or not the element sets any, so that its end can pop
// one of each without knowing the attributes. A refused angle only warns and does not stop the
// push.
void CSkinUIElementsHandler::PushFontAndTextColor(IConstNamedAttributes const& attributes)
{
    auto font = std::make_unique<Graphics::CSharedFont>(GetCurrentFont());
    if (!ApplyFontAttributes(*font, attributes))
        WarnRefusedFontAttribute(attributes);
    const std::uint32_t current = GetCurrentTextColor();
    // The current colour, unpacked for the reader, is the fallback, so an element without a text
    // colour pushes its parent's colour again.
    const std::uint32_t color =
        ToTextColor(Containers::GetColorAttribute(attributes, Attribute::kTextColor, FromTextColor(current)));
    m_fonts.push_back(std::move(font));
    m_textColors.push_back(color);
}

// Uses the font and colour on top of the stacks, so PushFontAndTextColor must already have run for
// the element. The result is true in every case.
bool CSkinUIElementsHandler::ApplyTextAttributes(Graphics::CTextDrawer& drawer, IConstNamedAttributes const& attributes)
{
    DataModel::GUIWidgets::ApplyTextAttributes(drawer, attributes, GetCurrentFont(),
                                               FromTextColor(GetCurrentTextColor()));
    return true;
}

// Cursors.

GUI::CCursor* CSkinUIElementsHandler::GetCursorAttribute(IConstNamedAttributes const& attributes)
{
    const TPath path(m_parser->GetVariantFilePath(attributes, Attribute::kCursor, nullptr, nullptr));
    if (path == nullptr)
        return nullptr;
    // The prefix may stand anywhere in the path, so a folder in front of it does no harm.
    // Everything after it is taken as the cursor name.
    if (const char* system = std::strstr(path.get(), Value::kSystemCursorPrefix))
    {
        const char* name = system + std::strlen(Value::kSystemCursorPrefix);
        const int id = Lookup(kSystemCursors, name, -1);
        // An unknown system name ends in a warning and null. It is not tried as an image file.
        if (id >= 0)
            return GUI::CreateSystemCursor(id);
        Core::CCharString text("'");
        text.Append(name);
        text.Append("': unknown system cursor. Using default cursor instead.");
        LogMessage(Core::IMessageLog::kWarning, text.GetString());
        return nullptr;
    }
    if (GUI::CCursor* cursor = GUI::CreateImageCursor(path.get()))
        return cursor;
    Core::CCharString text("'");
    text.Append(path.get());
    text.Append("': could not load cursor. Using default cursor instead.");
    LogMessage(Core::IMessageLog::kWarning, text.GetString());
    return nullptr;
}

// Images.

bool CSkinUIElementsHandler::LoadImageAttribute(IConstNamedAttributes const& attributes, CNameParts const& nameParts,
                                                Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mask)
{
    // Both outputs are cleared first, so every early return leaves them null. The result tells
    // whether the image has alpha, not whether it loaded: an opaque image also returns false, so
    // callers must test image itself.
    image = nullptr;
    mask = nullptr;
    const TPath path(m_parser->FindVariantFilePath(attributes, nameParts));
    if (path == nullptr)
        return false;
    static const char* const kMaskSuffix[] = {Part::kMask};
    static const char* const kMouseMaskSuffixes[] = {Part::kMouse, Part::kMask};
    const TPath maskPath(m_parser->FindVariantFilePath(attributes, nameParts, CNameParts(1, kMaskSuffix)));
    Graphics::CGraphicResourcesManager& resources = m_resources->m_graphicResources;
    bool hasAlpha = false;
    image = resources.GetImage(path.get(), maskPath.get(), &hasAlpha);
    if (image == nullptr)
    {
        ReportUnloadedImage(path.get(), resources.GetImageLoadError(path.get()));
        return false;
    }
    // A mouse mask file of its own wins over the image's alpha. Without one, an image with alpha
    // gets a mask made from that alpha, and an opaque image keeps a null mask.
    const TPath mousePath(m_parser->FindVariantFilePath(attributes, nameParts, CNameParts(2, kMouseMaskSuffixes)));
    if (hasAlpha && mousePath == nullptr)
        mask = resources.GetAlphaMouseMask(path.get());
    else if (mousePath != nullptr)
        mask = resources.GetMouseMask(mousePath.get());
    return hasAlpha;
}

void CSkinUIElementsHandler::ReportUnloadedImage(const char* path, const char* reason)
{
    // insert reports false for a path already in the set, so an image used by many elements is
    // logged once.
    if (!m_reportedImages.insert(path).second)
        return;
    Core::CCharString text("'");
    text.Append(path);
    text.Append("': could not load the image: ");
    text.Append(reason != nullptr && *reason != '\0' ? reason : "no reason is known");
    text.Append(".");
    LogMessage(Core::IMessageLog::kWarning, text.GetString());
}

bool CSkinUIElementsHandler::LoadNamedImage(IConstNamedAttributes const& attributes, const char* name,
                                            Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mask)
{
    const char* parts[] = {name};
    return LoadImageAttribute(attributes, CNameParts(1, parts), image, mask);
}

// Lines and surfaces.

int GetPenStyleAttribute(IConstNamedAttributes const& attributes, const char* name)
{
    return Lookup(kPenStyles, attributes.GetValue(name), 0);
}

int GetDrawStyleAttribute(IConstNamedAttributes const& attributes, const char* prefix)
{
    // The prefix goes in front of the common attribute name, which lets one element carry several
    // draw styles.
    Core::CCharString name(prefix);
    name.Append(Attribute::kDrawStyle);
    return Lookup(kDrawStyles, attributes.GetValue(name.GetString()), 2);
}

// Any other value, and an absent attribute, gives the vertical layout.
Layout::ELayoutType GetLayoutTypeAttribute(IConstNamedAttributes const& attributes)
{
    if (AttributeEquals(attributes, Attribute::kLayoutType, Value::kRow))
        return Layout::eLayoutTypeHorizontal;
    if (AttributeEquals(attributes, Attribute::kLayoutType, Value::kLayerStack))
        return Layout::eLayoutTypeStack;
    return Layout::eLayoutTypeVertical;
}

CRequestedArea::CRequestedArea(IConstNamedAttributes const& attributes, bool negativeAsZero)
{
    // -1 stands for an automatic side, so writing "-1" in the skin has the same effect as leaving
    // the attribute out.
    const int width = Containers::GetIntAttribute(attributes, Attribute::kWidth, -1);
    const int height = Containers::GetIntAttribute(attributes, Attribute::kHeight, -1);
    autoWidth = width == -1;
    autoHeight = height == -1;
    // An automatic side is stored as 0 and told apart by its flag. A width of -5 is not automatic:
    // it becomes 0 with negativeAsZero and stays -5 without it.
    const auto side = [negativeAsZero](int value) { return value == -1 || (value < 0 && negativeAsZero) ? 0 : value; };
    size = Core::C2DSize(side(width), side(height));
}

// LOAD_FONT.

bool CSkinUIElementsHandler::OnLoadFontStart(IConstNamedAttributes const& attributes)
{
    const TPath path(m_parser->GetVariantFilePath(attributes, Attribute::kFile, nullptr, nullptr));
    if (path == nullptr)
    {
        LogMessage(Core::IMessageLog::kError, "Cannot load font. \"file\" attribute missing.");
        return false;
    }
    // An earlier registration of the same path is dropped first, so that the load below starts
    // without it.
    Graphics::UnloadFontFile(path.get());
    const bool loaded = Graphics::LoadFontFile(path.get());
    // Registered either way, so that it is unloaded with the skin.
    m_skinUI->AddFontFile(path.get());
    if (!loaded)
    {
        Core::CCharString text("Could not load font ");
        text.Append(path.get());
        LogMessage(Core::IMessageLog::kError, text.GetString());
    }
    return loaded;
}

} // namespace Orvex::SkinEngine
