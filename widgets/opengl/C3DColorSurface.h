#pragma once

#include <vector>

#include "core/CColor.h"
#include "core/TCommand.h"
#include "graphics/CHSVColorRange.h"
#include "gui/opengl/C3DObjectBase.h"
#include "widgets/controls/CSurfaceViewer.h"

namespace Orvex::DataModel::GUIWidgets {

/// A surface plot (element COLOR_SURFACE_3D): quads over the x-y grid of the surface viewer,
/// each vertex at its z display position (not clamped) and coloured for it (clamped, NaN as 0)
/// between the low and the high colour. 128 samples per continuous axis (a total of exactly
/// -1), else one per position; at most kMaxAxisSamples per axis, spread over the same extent
/// (the settings keep what was written). The samples (heights and colours) are kept between
/// frames and evaluated again only after the surface, its configurations, their zoom or the
/// colours changed. The polygon mode is left set.
///
/// [main-thread] The surface is borrowed (see CSurfaceViewer).
class C3DColorSurface : public GUI::OpenGL::C3DObjectBase
{
public:
    /// 0 points, 1 wireframe, anything else solid.
    enum E3DDrawStyle
    {
        kPoints = 0,
        kWireframe = 1,
        kSolid = 2
    };
    static constexpr int kMaxAxisSamples = 1024;

    explicit C3DColorSurface(Controls::ISurfaceViewer::TConstSurface& surface);
    ~C3DColorSurface() override;

    void DrawContent() override;

    void SetDrawStyle(int style);
    int GetDrawStyle() const { return m_drawStyle; }
    void SetLowColor(Graphics::CColor const& color);
    void SetHighColor(Graphics::CColor const& color);
    Controls::CSurfaceViewer& GetViewer() { return m_viewer; }

private:
    struct SColor
    {
        float r = 0.0f, g = 0.0f, b = 0.0f;
    };
    /// Heights and colours of column x for every row, appended.
    void Sample(float x, float y0, float yStep, int rows);
    void OnSamplesChanged() { m_samplesValid = false; }

    Controls::CSurfaceViewer m_viewer;
    Graphics::CColor m_lowColor;
    Graphics::CColor m_highColor;
    int m_drawStyle = kSolid;
    Graphics::CHSVColorRange m_range;
    /// Column after column, rows apart.
    std::vector<float> m_heights;
    std::vector<SColor> m_colors;
    bool m_samplesValid = false;
    int m_sampledColumns = 0, m_sampledRows = 0;
    float m_sampledX0 = 0.0f, m_sampledY0 = 0.0f, m_sampledXStep = 0.0f, m_sampledYStep = 0.0f;
    Core::TCommand<C3DColorSurface> m_samplesChanged{this, &C3DColorSurface::OnSamplesChanged};
};

} // namespace Orvex::DataModel::GUIWidgets
