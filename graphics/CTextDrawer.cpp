/*
 * Binds a text value to a font and a format, draws it through a draw surface and follows changes
 * of the value through an event command. Text, font and format changes first announce the whole
 * current area for redrawing and then let UpdateAutoSize set a new size, while the colour and
 * transparency setters return early when nothing differs. Drawn and announced areas both start at
 * (0, 0) and span the current size.
 */
#include "graphics/CTextDrawer.h"

#include "graphics/CDrawSurface.h"
#include "graphics/FontFunctions.h"

namespace Orvex::Graphics {

namespace {

bool SameColor(CColor const& a, CColor const& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

} // namespace

CTextDrawer::CTextDrawer(Core::TIConstValue<char const*>& text)
    : m_text(text), m_font(GetDefaultFont().Clone()), m_textChanged(this, &CTextDrawer::OnTextChanged)
{
    m_format.flags = CTextFormat::kSingleLine;
    m_format.verticalAlignment = 1;
    m_format.horizontalAlignment = 1;
    // The command holds this drawer's address, so the destructor has to disconnect it.
    m_text.GetValueChangedEvent().Connect(&m_textChanged);
    // Measuring reads the font and the format, so both are set before this first sizing.
    UpdateAutoSize();
}

CTextDrawer::~CTextDrawer() { m_text.GetValueChangedEvent().Disconnect(&m_textChanged); }

void CTextDrawer::Draw(IDrawSurface& surface, ISimple2DRegion const*)
{
    const Core::C2DSize size = GetSizeImpl();
    const Core::C2DRectangle area(0, 0, size.width, size.height);
    surface.SaveState();
    surface.SetPenColor(m_textColor);
    surface.SetTransparentMode(m_transparent);
    surface.SetFont(*m_font);
    // With transparent mode off the surface fills just the text's own box, so the whole area is
    // filled here first.
    if (!m_transparent)
    {
        surface.SetFillColor(m_backgroundColor);
        surface.FillRectangle(area);
    }
    surface.DrawTextInRectangle(m_text.GetValue(), area, m_format);
    surface.RestoreState();
}

bool CTextDrawer::HitTest(Core::C2DPoint const&) { return true; }

void CTextDrawer::RedrawAll()
{
    const Core::C2DSize size = GetSizeImpl();
    redrawEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

void CTextDrawer::SetFont(IFont const& font)
{
    m_font.reset(font.Clone());
    RedrawAll();
    UpdateAutoSize();
}

void CTextDrawer::SetTextFormat(CTextFormat const& format)
{
    m_format = format;
    RedrawAll();
    UpdateAutoSize();
}

void CTextDrawer::SetTextColor(CColor const& color)
{
    if (SameColor(color, m_textColor))
        return;
    m_textColor = color;
    RedrawAll();
}

void CTextDrawer::SetBackgroundColor(CColor const& color)
{
    if (SameColor(color, m_backgroundColor))
        return;
    m_backgroundColor = color;
    RedrawAll();
}

void CTextDrawer::SetTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    RedrawAll();
}

void CTextDrawer::SetAutoSize(bool autoWidth, bool autoHeight)
{
    if (autoWidth == m_autoWidth && autoHeight == m_autoHeight)
        return;
    m_autoWidth = autoWidth;
    m_autoHeight = autoHeight;
    UpdateAutoSize();
}

void CTextDrawer::SetAutoSizeBoth(bool autoSize)
{
    if (autoSize == m_autoWidth && autoSize == m_autoHeight)
        return;
    m_autoWidth = autoSize;
    m_autoHeight = autoSize;
    UpdateAutoSize();
}

Core::C2DSize CTextDrawer::MeasureText(int maximumWidth, IDrawSurface* surface)
{
    return Graphics::MeasureText(m_text.GetValue(), m_format, maximumWidth, m_font.get(), surface);
}

void CTextDrawer::OnTextChanged()
{
    RedrawAll();
    UpdateAutoSize();
}

void CTextDrawer::UpdateAutoSize()
{
    if (!m_autoWidth && !m_autoHeight)
        return;
    const Core::C2DSize current = GetSizeImpl();
    // A limit of 0 lets the text take its natural width. With auto height alone and a width of
    // 100, the text is measured against 100; the width then stays 100 and the height comes from
    // the measurement.
    const Core::C2DSize measured = MeasureText(m_autoWidth ? 0 : current.width, nullptr);
    SetSizeImpl(
        Core::C2DSize(m_autoWidth ? measured.width : current.width, m_autoHeight ? measured.height : current.height));
}

} // namespace Orvex::Graphics
