#pragma once

#include "core/C2DPoint.h"
#include "core/CCapture.h"
#include "core/CEventProvider.h"
#include "gui/CMouseTarget.h"
#include "gui/osx/COpenGLWidgetBase.h"

namespace Orvex::GUI::OpenGL {

/// An OpenGL view with a perspective camera and a view transform (translation, rotation about
/// the three axes, scale) that the mouse changes: a left drag turns the scene with a virtual
/// trackball (with Control, or with both buttons down, it moves the scene in the plane of its
/// translation), the wheel moves it along the view axis within [-10, 0], a right click goes back
/// to the defaults. Each mouse manipulation is one edit gesture of GetCapture. Its own scene is
/// a test scene (a pyramid left of the axis, a cube right of it). [main-thread]
class COpenGLWidget : public COpenGLWidgetBase
{
public:
    COpenGLWidget();

    // The view transform. Setters change a component only when the value differs (as floats):
    // store, Invalidate, and notify the component's event; scales have no event.
    float GetTranslationX() const { return m_tx; }
    float GetTranslationY() const { return m_ty; }
    float GetTranslationZ() const { return m_tz; }
    void SetTranslationX(float x);
    void SetTranslationY(float y);
    void SetTranslationZ(float z);
    /// In degrees (kept in radians).
    float GetRotationX() const;
    float GetRotationY() const;
    float GetRotationZ() const;
    void SetRotationX(float degrees);
    void SetRotationY(float degrees);
    void SetRotationZ(float degrees);
    float GetScaleX() const { return m_sx; }
    float GetScaleY() const { return m_sy; }
    float GetScaleZ() const { return m_sz; }
    void SetScaleX(float x);
    void SetScaleY(float y);
    void SetScaleZ(float z);

    /// What ResetView restores; stored as given, without a redraw.
    void SetDefaultTranslationX(float x) { m_homeTx = x; }
    void SetDefaultTranslationY(float y) { m_homeTy = y; }
    void SetDefaultTranslationZ(float z) { m_homeTz = z; }
    /// In degrees.
    void SetDefaultRotationX(float degrees);
    void SetDefaultRotationY(float degrees);
    void SetDefaultRotationZ(float degrees);

    Core::IEventProvider& GetTranslationXChangedEvent() { return m_txChanged; }
    Core::IEventProvider& GetTranslationYChangedEvent() { return m_tyChanged; }
    Core::IEventProvider& GetTranslationZChangedEvent() { return m_tzChanged; }
    Core::IEventProvider& GetRotationXChangedEvent() { return m_rxChanged; }
    Core::IEventProvider& GetRotationYChangedEvent() { return m_ryChanged; }
    Core::IEventProvider& GetRotationZChangedEvent() { return m_rzChanged; }
    /// The edit gesture of the mouse manipulations.
    Core::CCapture& GetCapture() { return m_capture; }

    /// Rotation and translation back to the defaults, Invalidate, then all six events in the
    /// order tx, ty, tz, rx, ry, rz, whether anything changed or not.
    void ResetView();

    /// Draws the scene in model coordinates, inside the view transform.
    virtual void DrawScene();

    // COpenGLWidgetBase
    /// Viewport of the widget's size, a 45 degree perspective from 0.1 to 100, depth test,
    /// blending and smoothing; clears to transparent black.
    void InitGL() override;
    /// Clears, then the scene translated, turned by the transpose of the rotation matrix of
    /// the three angles (see ViewTransform.h) and scaled.
    void DrawGL() override;

    // CWidget
    IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }

    /// The trackball, plane moves, wheel and reset; every other event goes to the widget's own
    /// native mouse target.
    class CMouseTarget : public GUI::CMouseTarget
    {
    public:
        CMouseTarget(COpenGLWidget& widget, IMouseTarget& next) : GUI::CMouseTarget(&next), m_widget(widget) {}

        void OnLeftButtonDown(IMouseEvent const& event) override;
        void OnLeftButtonUp(IMouseEvent const& event) override;
        void OnRightButtonDown(IMouseEvent const& event) override;
        void OnMouseDrag(IMouseEvent const& event) override;
        void OnMouseWheel(IMouseWheelEvent const& event) override;

    private:
        bool m_dragging = false;
        Core::C2DPoint m_lastPosition;
        COpenGLWidget& m_widget;
    };

private:
    void SetComponent(float& component, float value, Core::CEventProvider& event);
    /// A drag from the last position to p: in the plane, or on the trackball.
    void Drag(Core::C2DPoint from, Core::C2DPoint to, bool inPlane);
    void Wheel(int delta, bool fine);

    float m_tx = 0.0f, m_ty = 0.0f, m_tz = 0.0f;
    float m_homeTx = 0.0f, m_homeTy = 0.0f, m_homeTz = 0.0f;
    float m_sx = 1.0f, m_sy = 1.0f, m_sz = 1.0f;
    float m_rx = 0.0f, m_ry = 0.0f, m_rz = 0.0f; ///< radians
    float m_homeRx = 0.0f, m_homeRy = 0.0f, m_homeRz = 0.0f;
    CMouseTarget m_mouseTarget;
    Core::CEventProvider m_txChanged;
    Core::CEventProvider m_tyChanged;
    Core::CEventProvider m_tzChanged;
    Core::CEventProvider m_rxChanged;
    Core::CEventProvider m_ryChanged;
    Core::CEventProvider m_rzChanged;
    Core::CCapture m_capture;
};

} // namespace Orvex::GUI::OpenGL
