/*
 * Draws a track from two picture sets that are cut against each other at the current position.
 * Draw splits the area into two margins and two travel pieces and sends each through DrawPiece,
 * which picks the set and copies the same rectangle of its picture. The setters store a value and
 * ask for a full redraw, since one change can move the cut or swap the sets. The owner fills the
 * sets and then calls FitSizeToImages if the size should follow the pictures.
 */
#include "widgets/gui/CMultiBitmapLinearDrawer.h"

#include <algorithm>

namespace Orvex::DataModel::GUIWidgets {

namespace {

// Grows the size passed in, so calls can be chained over several catalogs. Width and height are
// taken separately: pictures of 10 x 50 and 30 x 20 give 30 x 50.
Core::C2DSize LargestSize(Graphics::CImageCatalog const& catalog, Core::C2DSize largest)
{
    for (int i = 0; i < catalog.GetImageCount(); ++i)
    {
        const Core::C2DSize size = catalog.GetImageSize(i);
        largest.width = std::max(largest.width, size.width);
        largest.height = std::max(largest.height, size.height);
    }
    return largest;
}

} // namespace

void CMultiBitmapLinearDrawer::RedrawAll()
{
    const Core::C2DSize size = GetSizeImpl();
    redrawEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

void CMultiBitmapLinearDrawer::DrawPiece(Graphics::IDrawSurface& surface, bool selected,
                                         Core::C2DRectangle const& piece) const
{
    // Margins of 0 and a position at either end produce empty pieces, which are dropped here.
    if (piece.width <= 0 || piece.height <= 0)
        return;
    Graphics::CImageCatalog const& set = selected ? m_selectedSet : m_normalSet;
    set.DrawImagePart(m_stateIndex, surface, piece, Core::C2DPoint(piece.x, piece.y));
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    const Core::C2DSize size = GetSizeImpl();
    const int length = m_horizontal ? size.width : size.height;
    const int travel = length - m_marginBefore - m_marginAfter;
    const float p = m_position;
    // The product in single precision, the rounding in double.
    const int b = int(double(float(travel) * p) + 0.5);
    // The margins have no share in the travel, so each follows its end of the range. Not reversed,
    // the start margin is selected as soon as p leaves 0 and the end margin only at exactly 1;
    // reverse swaps the sets. At p = 0 or p = 1 the whole track thus comes from one set.
    const bool startSelected = m_reverse ? !(p != 0.0f) : p != 0.0f;
    const bool endSelected = m_reverse ? p != 1.0f : p == 1.0f;
    const bool valueSideSelected = !m_reverse;
    if (m_horizontal)
    {
        DrawPiece(surface, startSelected, Core::C2DRectangle(0, 0, m_marginBefore, size.height));
        if (travel >= 1)
        {
            // With length 110, margins of 5 and p = 0.256 the travel is 100 and b = 26: this piece
            // covers 5 to 30, the next one 31 to 104.
            DrawPiece(surface, valueSideSelected, Core::C2DRectangle(m_marginBefore, 0, b, size.height));
            DrawPiece(surface, !valueSideSelected, Core::C2DRectangle(m_marginBefore + b, 0, travel - b, size.height));
        }
        DrawPiece(surface, endSelected, Core::C2DRectangle(size.width - m_marginAfter, 0, m_marginAfter, size.height));
    }
    else
    {
        // Rows count from the top, so the end of the range comes first. With the same numbers the
        // part beyond the value starts at 5 and the part up to it at 5 + 100 - 26 = 79.
        DrawPiece(surface, endSelected, Core::C2DRectangle(0, 0, size.width, m_marginAfter));
        if (travel >= 1)
        {
            DrawPiece(surface, !valueSideSelected, Core::C2DRectangle(0, m_marginAfter, size.width, travel - b));
            DrawPiece(surface, valueSideSelected, Core::C2DRectangle(0, m_marginAfter + travel - b, size.width, b));
        }
        DrawPiece(surface, startSelected,
                  Core::C2DRectangle(0, size.height - m_marginBefore, size.width, m_marginBefore));
    }
}

bool CMultiBitmapLinearDrawer::HitTest(Core::C2DPoint const& point)
{
    const Core::C2DSize picture = m_normalSet.GetImageSize(m_stateIndex);
    const int side = m_horizontal ? picture.width : picture.height;
    // Measured on the normal picture's side, not on the travel: side 100 at 0.25 splits at 25, so
    // a vertical track is selected from row 75 down.
    const int split = int(double(float(side) * m_position) + 0.5);
    // The selected part lies at the start of the range: the left, or the bottom.
    const bool selected = m_horizontal ? point.x < split : point.y >= side - split;
    Graphics::CImageCatalog const& set = selected ? m_selectedSet : m_normalSet;
    return set.HitTest(m_stateIndex, point, 0.2f, Core::C2DPoint(0, 0));
}

bool CMultiBitmapLinearDrawer::IsTransparent() const
{
    // Both sets can show at once, so one transparent picture is enough.
    return m_normalSet.IsTransparent(m_stateIndex) || m_selectedSet.IsTransparent(m_stateIndex);
}

void CMultiBitmapLinearDrawer::SetHorizontal(bool horizontal)
{
    if (horizontal == m_horizontal)
        return;
    m_horizontal = horizontal;
    RedrawAll();
}

void CMultiBitmapLinearDrawer::SetReverse(bool reverse)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    RedrawAll();
}

void CMultiBitmapLinearDrawer::SetStateIndex(int index)
{
    if (index == m_stateIndex)
        return;
    // One index picks the slot in both sets, so a state needs its picture in each.
    m_stateIndex = index;
    RedrawAll();
}

void CMultiBitmapLinearDrawer::SetPosition(float position)
{
    if (!(position != m_position))
        return;
    // Stored without clamping; it must lie within 0 to 1 for Draw's cut to stay inside the travel.
    m_position = position;
    RedrawAll();
}

void CMultiBitmapLinearDrawer::SetMarginBefore(int pixels)
{
    if (pixels == m_marginBefore)
        return;
    m_marginBefore = pixels;
    RedrawAll();
}

void CMultiBitmapLinearDrawer::SetMarginAfter(int pixels)
{
    if (pixels == m_marginAfter)
        return;
    m_marginAfter = pixels;
    RedrawAll();
}

void CMultiBitmapLinearDrawer::FitSizeToImages()
{
    SetSize(LargestSize(m_selectedSet, LargestSize(m_normalSet, Core::C2DSize(0, 0))));
}

} // namespace Orvex::DataModel::GUIWidgets
