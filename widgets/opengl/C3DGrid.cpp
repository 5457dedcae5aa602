/*
 * Draws a grid in the three planes that pass through the axes' default positions. For each axis
 * ReadAxis derives range and spacing from its configuration, Ticks walks the tick positions, and
 * DrawContent turns each tick into two lines. Nothing is kept between frames, and one axis that
 * cannot be drawn suppresses the whole grid.
 */
#include "widgets/opengl/C3DGrid.h"

#include <cmath>

#include "widgets/gui/PlotGeometry.h"
#include "widgets/opengl/PlotGL.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

// Positions along one axis in display coordinates; origin is the default position, where the other
// axes' lines cross it.
struct SAxis
{
    double step = 0.0, min = 0.0, max = 0.0, origin = 0.0;
};

/// false when the axis draws nothing (one position or less).
bool ReadAxis(Controls::IParamViewerConfig const& config, SAxis& axis)
{
    const int total = config.GetTotalPositionsCount();
    // A continuous axis is treated as 11 positions, which gives a step of 0.1 unless a visible
    // count overrides it.
    const int n = total == -1 ? 11 : total;
    if (n <= 1)
        return false;
    const float visible = config.GetVisiblePositionsCount();
    axis.step = visible > 1.0f ? double(1.0f / (visible - 1.0f)) : double(1.0f / float(n - 1));
    axis.min = config.GetMinPosition(false);
    axis.max = config.GetMaxPosition(false);
    axis.origin = config.GetDefaultPosition(false);
    // An infinite or NaN bound would leave the tick walk without a usable start or end.
    if (!std::isfinite(axis.min) || !std::isfinite(axis.max) || !std::isfinite(axis.origin))
        return false;
    // More ticks than the cap: the capped ones are spread over the whole axis.
    const double span = axis.max - axis.min;
    // A span of 1.0 at step 0.1 counts as 11 ticks, both ends included; hence the cap less one as
    // the number of gaps.
    if (span / axis.step + 1.0 > double(C3DGrid::kMaxTicks))
        axis.step = span / double(C3DGrid::kMaxTicks - 1);
    return true;
}

/// Every tick of the axis: from the default up while below max + step / 4, then from one
/// step below the default down while above min - step / 4.
template <class TTick>
void Ticks(SAxis const& axis, TTick tick)
{
    // The quarter step keeps an end tick that rounding pushed slightly outside: for 0 to 1 at step
    // 0.1 the limit is 1.025, so 1.0000001 is drawn and 1.1 is not.
    const double low = axis.min - 0.25 * axis.step;
    const double high = axis.max + 0.25 * axis.step;
    Plot::WalkSteps(
        axis.origin - axis.step, axis.step, [&](double p) { return p < low; }, [&](double p) { return p < high; }, tick,
        C3DGrid::kMaxTicks);
    // The downward walk mirrors the first: the step is negative and the two limits swap roles.
    Plot::WalkSteps(
        axis.origin, -axis.step, [&](double p) { return p >= high; }, [&](double p) { return p > low; }, tick,
        C3DGrid::kMaxTicks);
}

} // namespace

C3DGrid::C3DGrid(Objects::IConstParamInfo const& xInfo, Objects::IConstParamInfo const& yInfo,
                 Objects::IConstParamInfo const& zInfo)
    : m_xConfig(xInfo), m_yConfig(yInfo), m_zConfig(zInfo), m_color(225, 225, 225)
{
    // The base class's command is enough here, as DrawContent reads the configurations afresh each
    // time.
    m_xConfig.GetConfigChangedEvent().ConnectRef(ChildChangedCommand());
    m_yConfig.GetConfigChangedEvent().ConnectRef(ChildChangedCommand());
    m_zConfig.GetConfigChangedEvent().ConnectRef(ChildChangedCommand());
}

C3DGrid::~C3DGrid()
{
    m_zConfig.GetConfigChangedEvent().Disconnect(&ChildChangedCommand());
    m_yConfig.GetConfigChangedEvent().Disconnect(&ChildChangedCommand());
    m_xConfig.GetConfigChangedEvent().Disconnect(&ChildChangedCommand());
}

void C3DGrid::DrawContent()
{
    SAxis x, y, z;
    // All three axes are read before Begin, so an early return cannot leave a Begin without its
    // End.
    if (!ReadAxis(m_xConfig, x) || !ReadAxis(m_yConfig, y) || !ReadAxis(m_zConfig, z))
        return;
    IPlotGL& gl = PlotGL();
    gl.Color4f(m_color.r / 255.0f, m_color.g / 255.0f, m_color.b / 255.0f, GetOpacity());
    gl.Begin(GL_LINES);
    auto line = [&](double x0, double y0, double z0, double x1, double y1, double z1) {
        gl.Vertex3f(float(x0), float(y0), float(z0));
        gl.Vertex3f(float(x1), float(y1), float(z1));
    };
    // With y and z from 0 to 1 and defaults at 0, a tick at 0.3 draws (0.3, 0, 0) to (0.3, 1, 0)
    // and (0.3, 0, 0) to (0.3, 0, 1).
    Ticks(x, [&](double at) {
        line(at, y.min, z.origin, at, y.max, z.origin);
        line(at, y.origin, z.min, at, y.origin, z.max);
    });
    Ticks(y, [&](double at) {
        line(x.min, at, z.origin, x.max, at, z.origin);
        line(x.origin, at, z.min, x.origin, at, z.max);
    });
    // These lines complete the planes at the x and y defaults, crossing those drawn for the y and
    // x ticks.
    Ticks(z, [&](double at) {
        line(x.origin, y.min, at, x.origin, y.max, at);
        line(x.min, y.origin, at, x.max, y.origin, at);
    });
    gl.End();
}

} // namespace Orvex::DataModel::GUIWidgets
