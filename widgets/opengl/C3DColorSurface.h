#pragma once

#include <vector>

#include <GL/gl.h>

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
/// (the settings keep what was written). The samples are kept between frames as vertex, colour
/// and quad index arrays, evaluated again only after the surface, its configurations, their zoom
/// or the colours changed (the opacity rewrites the colours' alpha alone); a frame draws them
/// with one DrawElements, a fixed number of GL calls whatever the samples: solid as two
/// triangles per quad, points and wireframe as quads. The polygon mode is left set, the client
/// arrays switched off.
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
    struct SVertex
    {
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };
    struct SColor
    {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    };
    /// The vertices and colours of column x for every row, appended.
    void Sample(float x, float y0, float yStep, int rows, float alpha);
    void OnSamplesChanged() { m_samplesValid = false; }

    Controls::CSurfaceViewer m_viewer;
    Graphics::CColor m_lowColor;
    Graphics::CColor m_highColor;
    int m_drawStyle = kSolid;
    Graphics::CHSVColorRange m_range;
    /// Column after column, rows apart; the colours' alpha is m_colorsAlpha.
    std::vector<SVertex> m_vertices;
    std::vector<SColor> m_colors;
    /// The vertex indices of the quads, column after column. Filled, each quad is the two
    /// triangles (0, 1, 2) and (0, 2, 3) that a quad drawn vertex by vertex makes (an indexed
    /// quad may be split along the other diagonal, which changes the colours and the hidden
    /// parts); outlined or as points, the quads themselves (no diagonal edge, each corner once).
    void Index(int columns, int rows, bool triangles);
    std::vector<GLuint> m_indices;
    int m_indexedColumns = 0, m_indexedRows = 0;
    bool m_indexedTriangles = false;
    float m_colorsAlpha = 0.0f;
    bool m_samplesValid = false;
    int m_sampledColumns = 0, m_sampledRows = 0;
    float m_sampledX0 = 0.0f, m_sampledY0 = 0.0f, m_sampledXStep = 0.0f, m_sampledYStep = 0.0f;
    Core::TCommand<C3DColorSurface> m_samplesChanged{this, &C3DColorSurface::OnSamplesChanged};
};

} // namespace Orvex::DataModel::GUIWidgets
