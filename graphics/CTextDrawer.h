#pragma once

#include <memory>

#include "core/TCommand.h"
#include "core/CColor.h"
#include "core/TIConstValue.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CTextFormat.h"
#include "graphics/IFont.h"

namespace Orvex::Graphics {

/// The drawer of a text value: its own font, colours and alignment, and optionally a size that
/// follows the text. Every change of the text, font or format redraws the whole area and, with
/// auto sizing, resizes; colour and transparency changes only redraw. GUI thread only.
class CTextDrawer : public C2DGraphicsBase
{
public:
    /// The value is borrowed and must outlive the drawer. Default font, black on black, not
    /// transparent, single line centred both ways, auto width and height.
    explicit CTextDrawer(Core::TIConstValue<char const*>& text);
    ~CTextDrawer() override;

    void Draw(IDrawSurface& surface, ISimple2DRegion const* clip) override;
    /// Always true.
    bool HitTest(Core::C2DPoint const& point) override;
    bool IsTransparent() const override { return m_transparent; }

    /// Owned by the drawer.
    IFont& GetFont() { return *m_font; }
    CColor const& GetTextColor() const { return m_textColor; }
    CTextFormat const& GetTextFormat() const { return m_format; }

    /// Keeps a clone; redraws and resizes without comparing.
    void SetFont(IFont const& font);
    /// Redraws and resizes without comparing.
    void SetTextFormat(CTextFormat const& format);
    void SetTextColor(CColor const& color);
    void SetBackgroundColor(CColor const& color);
    void SetTransparent(bool transparent);
    void SetAutoSize(bool autoWidth, bool autoHeight);
    void SetAutoSizeBoth(bool autoSize);
    /// The text's size in the drawer's font and format; 0 for no width limit, a temporary
    /// surface without one.
    Core::C2DSize MeasureText(int maximumWidth, IDrawSurface* surface);

private:
    void OnTextChanged();
    void RedrawAll();
    void UpdateAutoSize();

    Core::TIConstValue<char const*>& m_text;
    std::unique_ptr<IFont> m_font;
    CTextFormat m_format;
    CColor m_textColor;
    CColor m_backgroundColor;
    bool m_transparent = false;
    bool m_autoWidth = true;
    bool m_autoHeight = true;
    Core::TCommand<CTextDrawer> m_textChanged;
};

} // namespace Orvex::Graphics
