#pragma once

#include "core/C2DPoint.h"
#include "core/C2DRectangle.h"
#include "core/TArgCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/C2DRectangleGraphics.h"
#include "gui/CLightWidget.h"
#include "gui/CMouseTarget.h"
#include "widgets/controls/CParamControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// The rubber band of the zoom selector: a one-pixel outline at the band's place. Moving or
/// resizing the band redraws only the old and the new band rectangles.
class CGUIXYZoomSelectorGraphics : public Graphics::C2DGraphicsBase
{
public:
    CGUIXYZoomSelectorGraphics();
    ~CGUIXYZoomSelectorGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
    bool HitTest(Core::C2DPoint const&) override { return true; }
    bool IsTransparent() const override { return true; }

    /// A size of 0 (or below) along a side removes the band.
    void SetBandRectangle(Core::C2DRectangle const& band);
    Core::C2DRectangle GetBandRectangle() const { return Core::C2DRectangle(m_bandPosition, m_outline.GetSize()); }
    /// The outline, for its colour.
    Graphics::C2DRectangleGraphics& GetOutline() { return m_outline; }

private:
    void ForwardRedraw(Core::C2DRectangle const& area) { redrawEvent.Notify(area); }

    Graphics::C2DRectangleGraphics m_outline;
    Core::TArgCommand<CGUIXYZoomSelectorGraphics, Core::C2DRectangle const&> m_forwardCommand;
    Core::C2DPoint m_bandPosition;
};

class CGUIXYZoomSelector;

/// The zoom selector's mouse: a left drag draws the band and its release writes zoom and offset
/// parameters that make the band fill the view; Option-click and a right click reset them. The
/// x and y controls follow the pointer while it moves over the pad, dragging or not. Every
/// gesture begun at a press is ended at the release.
class CGUIXYZoomSelectorMouseControl : public GUI::CMouseTarget
{
public:
    CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, Graphics::IConst2DSize const& size,
                                   Controls::CParamControl& x, Controls::CParamControl& y, CGUIXYZoomSelector& widget);

    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    void OnRightButtonDown(GUI::IMouseEvent const& event) override;
    void OnRightButtonUp(GUI::IMouseEvent const& event) override;
    void OnMouseDrag(GUI::IMouseEvent const& event) override;
    void OnMouseHover(GUI::IMouseEvent const& event) override;

    bool IsDragging() const { return m_dragging; }

private:
    /// The x and y controls to the pointer's place inside the pad (no gesture).
    void FollowPointer(GUI::IMouseEvent const& event);
    void BeginZoomEdits();
    void ResetZooms();
    void EndZoomEdits();
    void Zoom(Core::C2DPoint end);

    Graphics::IConst2DSize const* m_size;
    Controls::CParamControl* m_x;
    Controls::CParamControl* m_y;
    CGUIXYZoomSelector* m_widget;
    Core::C2DPoint m_start;
    bool m_dragging = false;
};

/// The zoom pad (element XY_ZOOM_SELECT_PAD), laid over a graph: six parameter controls (the
/// coordinates under the pointer, the two zooms and the two offsets), the band and the mouse.
///
/// [main-thread] The parameters are borrowed (see CParamControl).
class CGUIXYZoomSelector : public GUI::CLightWidget
{
public:
    using TParam = Controls::CParamControl::TParam;

    CGUIXYZoomSelector(TParam& x, TParam& y, TParam& xZoom, TParam& xOffset, TParam& yZoom, TParam& yOffset);
    ~CGUIXYZoomSelector() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_mouseControl; }

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetXZoomControl() { return m_xZoom; }
    Controls::CParamControl& GetYZoomControl() { return m_yZoom; }
    Controls::CParamControl& GetXOffsetControl() { return m_xOffset; }
    Controls::CParamControl& GetYOffsetControl() { return m_yOffset; }
    CGUIXYZoomSelectorGraphics& GetBandGraphics() { return m_graphics; }
    CGUIXYZoomSelectorMouseControl& GetMouseControl() { return m_mouseControl; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_xZoom;
    Controls::CParamControl m_yZoom;
    Controls::CParamControl m_xOffset;
    Controls::CParamControl m_yOffset;
    CGUIXYZoomSelectorGraphics m_graphics;
    CGUIXYZoomSelectorMouseControl m_mouseControl;
};

} // namespace Orvex::DataModel::GUIWidgets
