#pragma once

#include "core/CColor.h"
#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CHSVColorRange.h"
#include "gui/CLightWidget.h"
#include "widgets/controls/CSurfaceViewer.h"

namespace Orvex::DataModel::GUIWidgets {

/// A surface seen from above: a grid of cells along x and y, each coloured for the surface's
/// clamped z position there between the low and the high colour, drawn as one stretched blit of
/// a cell bitmap that grows and never shrinks. One cell per visible position of a discrete
/// axis, or per pixel at the sample rate; at most Plot::kMaxMapCells cells per axis (the
/// settings keep what was written), and the bitmap no larger per side than that or the cells.
/// The cells are computed again only after a change of the surface, an axis, a colour or the
/// cell counts: a draw over an unchanged map only blits. With fewer than two cells on an axis
/// the bitmap is not refilled. The setters do not redraw: the next draw uses them.
///
/// [main-thread] The viewer is borrowed and must outlive the drawer.
class CGUISurfaceColorMapDrawer : public Graphics::C2DGraphicsBase
{
public:
    explicit CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer);
    ~CGUISurfaceColorMapDrawer() override;

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
    bool HitTest(Core::C2DPoint const&) override { return true; }
    bool IsTransparent() const override { return false; }

    /// Each notifies the settings-changed event when the value changed.
    void SetLowColor(Graphics::CColor const& color);
    void SetHighColor(Graphics::CColor const& color);
    void SetSampleRate(float rate);
    /// Kept and published only; the map draws the same either way.
    void SetAntiAlias(bool antiAlias);

    Graphics::CColor const& GetLowColor() const { return m_lowColor; }
    Graphics::CColor const& GetHighColor() const { return m_highColor; }
    float GetSampleRate() const { return m_sampleRate; }
    bool GetAntiAlias() const { return m_antiAlias; }
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    Core::IEventProvider& GetSettingsChangedEvent() { return m_settingsChangedEvent; }
    /// Notified at zoom and size changes.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChangedEvent; }
    /// The cells of the last draw: cell (i, j) at pixel (i, rows - 1 - j).
    Graphics::CDIBBitmap const& GetCellBitmap() const { return m_cells; }

    void RedrawAll();

private:
    void NotifyExtraPixelsChanged() { m_extraPixelsChangedEvent.Notify(); }
    /// The cells are out of date; redraws.
    void OnSurfaceChanged();

    Controls::ISurfaceViewer* m_viewer;
    Graphics::CColor m_lowColor;
    Graphics::CColor m_highColor;
    Core::CEventProvider m_settingsChangedEvent;
    Core::CEventProvider m_extraPixelsChangedEvent;
    float m_sampleRate = 1.0f;
    Graphics::CDIBBitmap m_cells;
    Core::TCommand<CGUISurfaceColorMapDrawer> m_extraPixelsCommand;
    Core::TCommand<CGUISurfaceColorMapDrawer> m_redrawCommand;
    Graphics::CHSVColorRange m_range;
    bool m_antiAlias = false;
    // The cell counts the bitmap holds; 0 columns when its cells are out of date (a filled map
    // has at least two).
    int m_filledColumns = 0;
    int m_filledRows = 0;
};

/// The colour map element SURFACE_COLORMAP_2DPLOT. Passive.
///
/// [main-thread] The surface is borrowed (see CSurfaceViewer).
class CGUISurfaceColorMap : public GUI::CLightWidget
{
public:
    explicit CGUISurfaceColorMap(Controls::ISurfaceViewer::TConstSurface& surface);
    ~CGUISurfaceColorMap() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
    Controls::CSurfaceViewer& GetViewer() { return m_viewer; }
    CGUISurfaceColorMapDrawer& GetMapDrawer() { return m_drawer; }

private:
    Controls::CSurfaceViewer m_viewer;
    CGUISurfaceColorMapDrawer m_drawer;
};

} // namespace Orvex::DataModel::GUIWidgets
