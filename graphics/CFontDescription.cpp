/*
 * Keeps the properties of a font and notifies the change event when one of them effectively
 * changes. Each setter compares before storing, while Assign takes over a whole description and
 * lets IsSameFont decide whether listeners hear of it. CFont relies on these notifications to
 * replace its native font, and CFontManager uses IsSameFont as its key equality.
 */
#include "graphics/CFontDescription.h"

#include <cmath>
#include <cstring>

namespace Orvex::Graphics {

namespace {

template <class T>
bool Store(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

CFontDescription::CFontDescription() = default;

CFontDescription::CFontDescription(IFontDescription const& other) { Assign(other); }

CFontDescription::CFontDescription(CFontDescription const& other)
    : m_faceName(other.m_faceName), m_width(other.m_width), m_height(other.m_height), m_quality(other.m_quality),
      m_weight(other.m_weight), m_italic(other.m_italic), m_underline(other.m_underline),
      m_strikeOut(other.m_strikeOut), m_escapement(other.m_escapement)
{
}

void CFontDescription::SetFaceName(const char* faceName)
{
    // strcmp needs a string, so null is compared as an empty name; null over an empty name changes
    // nothing.
    if (std::strcmp(m_faceName.GetString(), faceName != nullptr ? faceName : "") == 0)
        return;
    m_faceName = faceName;
    m_changeEvent.Notify();
}

void CFontDescription::SetWidth(int width)
{
    // Notifies although width is not part of the identity: a CFont makes its native font again
    // after SetWidth, but not after an Assign that differs only in width.
    if (Store(m_width, width))
        m_changeEvent.Notify();
}

void CFontDescription::SetHeight(int height)
{
    if (Store(m_height, height))
        m_changeEvent.Notify();
}

void CFontDescription::SetQuality(int quality)
{
    if (Store(m_quality, quality))
        m_changeEvent.Notify();
}

void CFontDescription::SetWeight(int weight)
{
    if (Store(m_weight, weight))
        m_changeEvent.Notify();
}

void CFontDescription::SetItalic(bool italic)
{
    if (Store(m_italic, italic))
        m_changeEvent.Notify();
}

void CFontDescription::SetUnderline(bool underline)
{
    if (Store(m_underline, underline))
        m_changeEvent.Notify();
}

void CFontDescription::SetStrikeOut(bool strikeOut)
{
    if (Store(m_strikeOut, strikeOut))
        m_changeEvent.Notify();
}

void CFontDescription::SetEscapement(float degrees)
{
    // An angle that is no finite number never equals itself: every font manager lookup would
    // make a new native font.
    if (!std::isfinite(degrees))
        return;
    if (Store(m_escapement, degrees))
        m_changeEvent.Notify();
}

void CFontDescription::CopyFrom(IFontDescription const& other) { Assign(other); }

void CFontDescription::CopyFromDescription(CFontDescription const& other) { Assign(other); }

bool CFontDescription::IsSameFont(IFontDescription const& other) const
{
    // Whatever is equal here must hash equally in CFontManager, which holds because the hash reads
    // only the face name.
    return std::strcmp(GetFaceName(), other.GetFaceName()) == 0 && m_escapement == other.GetEscapement() &&
           m_height == other.GetHeight() && m_weight == other.GetWeight() && m_italic == other.IsItalic();
}

void CFontDescription::Assign(IFontDescription const& other)
{
    const bool sameFont = IsSameFont(other);
    m_width = other.GetWidth();
    m_quality = other.GetQuality();
    m_underline = other.IsUnderline();
    m_strikeOut = other.IsStrikeOut();
    if (sameFont)
        return;
    m_escapement = other.GetEscapement();
    m_faceName = other.GetFaceName();
    m_height = other.GetHeight();
    m_italic = other.IsItalic();
    m_weight = other.GetWeight();
    // Sent once and last, so listeners see all new values: height 12 to 14 with weight 400 to 700
    // is one notification, where two setters would send two.
    m_changeEvent.Notify();
}

} // namespace Orvex::Graphics
