/*
 * Keeps the settings shared by groups of cells, asks for a new layout when one of them changes,
 * and turns the content size into the group's own size. The setters compare first, store next and
 * call UpdateLayout last, so the layout sees the new value and an unchanged one costs nothing.
 * UpdateSize has the derived class measure through ComputeContentSize; ContentOrigin reads that
 * measurement later, when the children are placed, so measuring must come first.
 */
#include "gui/layout/CBaseGroupLayoutCell.h"

#include <cstdint>

#include "gui/layout/SaturatedInt.h"

namespace Orvex::Layout {

CBaseGroupLayoutCell::CBaseGroupLayoutCell(const Core::C2DSize& requestedSize, int hMargin, int vMargin)
    : m_relayoutCommand(this, &CBaseGroupLayoutCell::OnChildOptionsChanged), m_hMargin(hMargin), m_vMargin(vMargin),
      m_requestedSize(requestedSize)
{
}

CBaseGroupLayoutCell::~CBaseGroupLayoutCell() = default;

void CBaseGroupLayoutCell::SetInternalAlignment(const CAlignment& alignment)
{
    // Both axes are stored before a single UpdateLayout, where the two separate setters could lay
    // the group out twice.
    if (alignment.h == m_internalHAlign && alignment.v == m_internalVAlign)
        return;
    m_internalHAlign = alignment.h;
    m_internalVAlign = alignment.v;
    UpdateLayout();
}

void CBaseGroupLayoutCell::SetInternalHAlign(Core::Align::EHAlign align)
{
    if (align == m_internalHAlign)
        return;
    m_internalHAlign = align;
    UpdateLayout();
}

Core::Align::EHAlign CBaseGroupLayoutCell::GetInternalHAlign() const { return m_internalHAlign; }

void CBaseGroupLayoutCell::SetInternalVAlign(Core::Align::EVAlign align)
{
    if (align == m_internalVAlign)
        return;
    m_internalVAlign = align;
    UpdateLayout();
}

Core::Align::EVAlign CBaseGroupLayoutCell::GetInternalVAlign() const { return m_internalVAlign; }

Core::C2DPoint CBaseGroupLayoutCell::ContentOrigin(const Core::C2DPoint& point, const Core::C2DSize& size) const
{
    // CGroupLayoutCell counts both margins in its content size, so it is compared with the full
    // group size and the margin is added once. Centred, with point.x 10, margin 5, width 200 and
    // content 100, x is 10 + 5 + 50 = 65. Content larger than the group gives a negative shift.
    const Core::C2DSize content = GetContentSize();
    std::int64_t x = std::int64_t(point.x) + GetHMargin();
    std::int64_t y = std::int64_t(point.y) + GetVMargin();
    if (GetInternalHAlign() == Core::Align::eHAlignCenter)
        x += (std::int64_t(size.width) - content.width) / 2;
    else if (GetInternalHAlign() == Core::Align::eHAlignRight)
        x += std::int64_t(size.width) - content.width;
    if (GetInternalVAlign() == Core::Align::eVAlignCenter)
        y += (std::int64_t(size.height) - content.height) / 2;
    else if (GetInternalVAlign() == Core::Align::eVAlignBottom)
        y += std::int64_t(size.height) - content.height;
    return Core::C2DPoint(SaturatedInt(x), SaturatedInt(y));
}

void CBaseGroupLayoutCell::SetAutoWidth(bool autoWidth)
{
    if (autoWidth == m_autoWidth)
        return;
    m_autoWidth = autoWidth;
    UpdateLayout();
}

void CBaseGroupLayoutCell::SetAutoSize(bool autoSize)
{
    if (autoSize == m_autoWidth && autoSize == m_autoHeight)
        return;
    m_autoWidth = autoSize;
    m_autoHeight = autoSize;
    UpdateLayout();
}

void CBaseGroupLayoutCell::SetAutoHeight(bool autoHeight)
{
    if (autoHeight == m_autoHeight)
        return;
    m_autoHeight = autoHeight;
    UpdateLayout();
}

void CBaseGroupLayoutCell::SetRequestedSize(const Core::C2DSize& size)
{
    if (!(size != m_requestedSize))
        return;
    m_requestedSize = size;
    UpdateLayout();
}

void CBaseGroupLayoutCell::SetHMargin(int margin)
{
    if (margin == m_hMargin)
        return;
    m_hMargin = margin;
    UpdateLayout();
}

int CBaseGroupLayoutCell::GetHMargin() const { return m_hMargin; }

void CBaseGroupLayoutCell::SetVMargin(int margin)
{
    if (margin == m_vMargin)
        return;
    m_vMargin = margin;
    UpdateLayout();
}

int CBaseGroupLayoutCell::GetVMargin() const { return m_vMargin; }

void CBaseGroupLayoutCell::UpdateSize()
{
    if (!IsDirty())
        return;
    // Measured first, since an automatic axis reads the result just below. With only the width
    // automatic, content 120 x 40 and requested 300 x 80 give 120 x 80.
    ComputeContentSize(true);
    SetSize(Core::C2DSize(m_autoWidth ? m_contentSize.width : m_requestedSize.width,
                          m_autoHeight ? m_contentSize.height : m_requestedSize.height));
    ClearDirty();
}

} // namespace Orvex::Layout
