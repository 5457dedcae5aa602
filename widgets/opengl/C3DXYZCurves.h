#pragma once

#include <vector>

#include "core/CColor.h"
#include "gui/opengl/C3DObjectBase.h"
#include "widgets/controls/CCurveViewer.h"

namespace Orvex::DataModel::GUIWidgets {

/// A 3D trace of one curve against another (element XY_CURVES_3D): sample k is the point
/// (x curve's position, y curve's position, mean of the two sample positions), joined by line
/// segments, with a translucent curtain of quads down to the floor line at the two curves' y
/// defaults. At most kMaxPositions samples are drawn (the count is kept as written), from
/// buffers reused between frames.
///
/// [main-thread] The curves are borrowed (see CCurveViewer).
class C3DXYZCurves : public GUI::OpenGL::C3DObjectBase
{
public:
    static constexpr int kMaxPositions = 65536;

    C3DXYZCurves(Controls::ICurveViewer::TConstCurve& xCurve, Controls::ICurveViewer::TConstCurve& yCurve);
    ~C3DXYZCurves() override;

    void DrawContent() override;

    void SetPositionsCount(int count);
    int GetPositionsCount() const { return m_positionsCount; }
    void SetColor(Graphics::CColor const& color);
    Controls::CCurveViewer& GetXViewer() { return m_xViewer; }
    Controls::CCurveViewer& GetYViewer() { return m_yViewer; }

private:
    struct SPoint
    {
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };

    Controls::CCurveViewer m_xViewer;
    Controls::CCurveViewer m_yViewer;
    Graphics::CColor m_color;
    int m_positionsCount = 1024;
    std::vector<SPoint> m_points;
};

} // namespace Orvex::DataModel::GUIWidgets
