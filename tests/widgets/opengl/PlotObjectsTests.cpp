#include <gtest/gtest.h>

#include <functional>

#include <GL/osmesa.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "tests/support/CountingListener.h"
#include "tests/support/WorkCost.h"
#include "tests/widgets/gui/PlotTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/opengl/C3DColorSurface.h"
#include "widgets/opengl/C3DGrid.h"
#include "widgets/opengl/C3DXYZCurves.h"
#include "widgets/opengl/PlotGL.h"

using namespace Orvex;
using DataModel::GUIWidgets::C3DColorSurface;
using DataModel::GUIWidgets::C3DGrid;
using DataModel::GUIWidgets::C3DXYZCurves;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CCaptureSurface;
using DataModel::Objects::CParamInfo;

namespace {

/// One immediate-mode call: "mode" (polygon mode), "begin", "end", "color", "vertex".
struct SCall
{
    std::string name;
    GLenum mode = 0;
    float v[4] = {};
};

/// Takes the plot objects' calls for its lifetime.
class CRecorder : public DataModel::GUIWidgets::IPlotGL
{
public:
    CRecorder() : m_previous(DataModel::GUIWidgets::SetPlotGL(this)) {}
    ~CRecorder() override { DataModel::GUIWidgets::SetPlotGL(m_previous); }
    CRecorder(CRecorder const&) = delete;
    CRecorder& operator=(CRecorder const&) = delete;

    void PolygonMode(GLenum face, GLenum mode) override
    {
        EXPECT_EQ(face, GLenum(GL_FRONT_AND_BACK));
        calls.push_back({"mode", mode, {}});
    }
    void Begin(GLenum mode) override { calls.push_back({"begin", mode, {}}); }
    void End() override { calls.push_back({"end", 0, {}}); }
    void Color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) override { calls.push_back({"color", 0, {r, g, b, a}}); }
    void Vertex3f(GLfloat x, GLfloat y, GLfloat z) override { calls.push_back({"vertex", 0, {x, y, z, 0}}); }

    /// The vertices between the begin of that block (0: the first) and its end.
    std::vector<SCall> Vertices(size_t block) const
    {
        std::vector<SCall> vertices;
        size_t seen = 0;
        bool inside = false;
        for (auto const& c : calls)
        {
            if (c.name == "begin")
                inside = seen++ == block;
            else if (c.name == "end")
                inside = false;
            else if (inside && c.name == "vertex")
                vertices.push_back(c);
        }
        return vertices;
    }
    size_t Count(std::string const& name) const
    {
        return size_t(std::count_if(calls.begin(), calls.end(), [&](SCall const& c) { return c.name == name; }));
    }

    std::vector<SCall> calls;

private:
    DataModel::GUIWidgets::IPlotGL* m_previous;
};

float Ramp(float x, float) { return x; }

int g_evaluations = 0;
float CountedRamp(float x, float) { return ++g_evaluations, x; }

struct CSurfacePlot
{
    explicit CSurfacePlot(float (*f)(float, float) = Ramp)
    {
        PlotTest::Describe(surface, f);
        plot = std::make_unique<C3DColorSurface>(surface);
    }
    CCaptureSurface surface;
    std::unique_ptr<C3DColorSurface> plot;
};

} // namespace

TEST(C3DColorSurface, EmitsOneQuadBlockWithAColourBeforeEveryVertex)
{
    const struct
    {
        char const* what;
        int xPositions; // 0: continuous
        size_t quads;
    } rows[] = {{"two continuous axes", 0, 127u * 127u}, {"5 x positions: 4 columns", 5, 4u * 127u}};
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.what);
        CSurfacePlot surface;
        if (row.xPositions > 0)
            surface.plot->GetViewer().GetXConfig().SetPositionsCount(row.xPositions);
        surface.plot->SetOpacity(0.25f);
        CRecorder gl;
        surface.plot->DrawContent();
        ASSERT_GE(gl.calls.size(), 3u);
        EXPECT_EQ(gl.calls[0].name, "mode");
        EXPECT_EQ(gl.calls[0].mode, GLenum(GL_FILL));
        EXPECT_EQ(gl.calls[1].name, "begin");
        EXPECT_EQ(gl.calls[1].mode, GLenum(GL_QUADS));
        EXPECT_EQ(gl.calls.back().name, "end");
        EXPECT_EQ(gl.Count("begin"), 1u);
        EXPECT_EQ(gl.Count("vertex"), 4 * row.quads);
        for (size_t i = 2; i + 1 < gl.calls.size(); i += 2)
        {
            ASSERT_EQ(gl.calls[i].name, "color") << "call " << i;
            ASSERT_EQ(gl.calls[i + 1].name, "vertex") << "call " << i + 1;
            ASSERT_FLOAT_EQ(gl.calls[i].v[3], 0.25f);
            // z = x: the height and the grey follow the vertex's x.
            ASSERT_NEAR(gl.calls[i + 1].v[2], gl.calls[i + 1].v[0], 1e-5);
            ASSERT_NEAR(gl.calls[i].v[0], gl.calls[i + 1].v[0], 1e-5);
        }
        // The first quad, in order: (x0, y0), (x1, y0), (x1, y1), (x0, y1).
        auto v = gl.Vertices(0);
        const float x1 = row.xPositions > 0 ? 0.25f : 1.0f / 127.0f;
        const float y1 = 1.0f / 127.0f;
        const float expected[4][2] = {{0, 0}, {x1, 0}, {x1, y1}, {0, y1}};
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR(v[size_t(k)].v[0], expected[k][0], 1e-6) << "vertex " << k;
            EXPECT_NEAR(v[size_t(k)].v[1], expected[k][1], 1e-6) << "vertex " << k;
        }
    }
}

TEST(C3DColorSurface, SetsThePolygonModeOfItsDrawStyle)
{
    const struct
    {
        int style;
        GLenum mode;
    } rows[] = {{0, GL_POINT}, {1, GL_LINE}, {2, GL_FILL}, {7, GL_FILL}};
    for (auto const& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "style " << row.style);
        CSurfacePlot surface;
        surface.plot->SetDrawStyle(row.style);
        CRecorder gl;
        surface.plot->DrawContent();
        ASSERT_FALSE(gl.calls.empty());
        EXPECT_EQ(gl.calls[0].mode, row.mode);
        EXPECT_EQ(gl.Count("mode"), 1u); // left set afterwards
    }
}

TEST(C3DColorSurface, LeavesHeightsUnclampedButClampsTheColourLookup)
{
    CSurfacePlot surface([](float, float) { return 3.0f; });
    surface.plot->SetLowColor(Graphics::CColor(0, 0, 0));
    surface.plot->SetHighColor(Graphics::CColor(255, 0, 0));
    surface.plot->GetViewer().GetXConfig().SetPositionsCount(2);
    surface.plot->GetViewer().GetYConfig().SetPositionsCount(2);
    CRecorder gl;
    surface.plot->DrawContent();
    ASSERT_EQ(gl.Count("vertex"), 4u);
    for (auto const& v : gl.Vertices(0))
        EXPECT_FLOAT_EQ(v.v[2], 3.0f);
    EXPECT_FLOAT_EQ(gl.calls[2].v[0], 1.0f); // the high colour
    EXPECT_FLOAT_EQ(gl.calls[2].v[1], 0.0f);
}

TEST(C3DColorSurface, DrawsAHugePositionsCountWithTheCappedSamplesOverTheSameExtent)
{
    CSurfacePlot surface(CountedRamp);
    surface.plot->GetViewer().GetXConfig().SetPositionsCount(INT_MAX);
    surface.plot->GetViewer().GetYConfig().SetPositionsCount(2);
    EXPECT_EQ(surface.plot->GetViewer().GetXConfig().GetTotalPositionsCount(), INT_MAX);
    CRecorder gl;
    g_evaluations = 0;
    surface.plot->DrawContent();
    // The surface is sampled at the capped samples of each axis, not once per position.
    EXPECT_LE(g_evaluations, 2 * C3DColorSurface::kMaxAxisSamples);
    EXPECT_EQ(gl.Count("vertex"), size_t(4 * (C3DColorSurface::kMaxAxisSamples - 1)));
    float largest = 0.0f;
    for (auto const& v : gl.Vertices(0))
        largest = std::max(largest, v.v[0]);
    EXPECT_NEAR(largest, 1.0f, 1e-4);
}

TEST(C3DColorSurface, SamplesAgainOnlyAfterWhatTheSamplesDependOnChanged)
{
    CSurfacePlot surface(CountedRamp);
    surface.plot->GetViewer().GetXConfig().SetPositionsCount(5);
    surface.plot->GetViewer().GetYConfig().SetPositionsCount(4);
    CRecorder gl;
    g_evaluations = 0;
    surface.plot->DrawContent();
    EXPECT_EQ(g_evaluations, 20) << "each of the 5 x 4 samples once";
    std::vector<SCall> const first = gl.calls;
    gl.calls.clear();
    surface.plot->DrawContent();
    EXPECT_EQ(g_evaluations, 20) << "nothing changed: the frame reuses the samples";
    ASSERT_EQ(gl.calls.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(gl.calls[i].v[k], first[i].v[k]) << "call " << i;

    struct Row
    {
        char const* what;
        std::function<void()> change;
        int evaluations;
    } const rows[] = {
        {"the high colour", [&] { surface.plot->SetHighColor(Graphics::CColor(255, 0, 0)); }, 20},
        {"the surface's value", [&] { surface.surface.SetValue(PlotTest::CBinaryFunction(CountedRamp)); }, 20},
        {"the y positions", [&] { surface.plot->GetViewer().GetYConfig().SetPositionsCount(3); }, 15},
        {"the opacity alone", [&] { surface.plot->SetOpacity(0.5f); }, 0},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.what);
        row.change();
        g_evaluations = 0;
        surface.plot->DrawContent();
        EXPECT_EQ(g_evaluations, row.evaluations);
    }
}

TEST(C3DColorSurface, AnnouncesRealChangesOnly)
{
    CSurfacePlot surface;
    OrvexTest::CListening changed(surface.plot->GetChangedEvent());
    surface.plot->SetDrawStyle(2);
    surface.plot->SetLowColor(Graphics::CColor(0, 0, 0));
    surface.plot->SetHighColor(Graphics::CColor(255, 255, 255));
    EXPECT_EQ(changed.count, 0);
    surface.plot->SetDrawStyle(1);
    surface.plot->SetLowColor(Graphics::CColor(1, 0, 0));
    surface.plot->GetViewer().GetZConfig().SetReverse(true);
    EXPECT_EQ(changed.count, 3);
}

TEST(C3DGrid, TicksOutwardFromTheDefaultsInTheThreePlanesThroughThem)
{
    const CParamInfo axis = PlotTest::Axis(0.0f, 1.0f, 0.5f);
    C3DGrid grid(axis, axis, axis);
    grid.SetOpacity(0.5f);
    CRecorder gl;
    grid.DrawContent();
    ASSERT_GE(gl.calls.size(), 2u);
    EXPECT_EQ(gl.calls[0].name, "color");
    EXPECT_FLOAT_EQ(gl.calls[0].v[0], 225.0f / 255.0f);
    EXPECT_FLOAT_EQ(gl.calls[0].v[3], 0.5f);
    EXPECT_EQ(gl.calls[1].mode, GLenum(GL_LINES));
    auto v = gl.Vertices(0);
    // 11 ticks per axis, two lines each.
    ASSERT_EQ(v.size(), 3u * 11u * 2u * 2u);
    std::vector<float> xTicks;
    for (size_t i = 0; i < 11 * 4; i += 4)
    {
        // (X, 0, 0.5) to (X, 1, 0.5), then (X, 0.5, 0) to (X, 0.5, 1).
        EXPECT_FLOAT_EQ(v[i].v[0], v[i + 3].v[0]);
        EXPECT_FLOAT_EQ(v[i].v[1], 0.0f);
        EXPECT_FLOAT_EQ(v[i + 1].v[1], 1.0f);
        EXPECT_FLOAT_EQ(v[i].v[2], 0.5f);
        EXPECT_FLOAT_EQ(v[i + 2].v[1], 0.5f);
        xTicks.push_back(v[i].v[0]);
    }
    const std::vector<float> expected = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f};
    ASSERT_EQ(xTicks.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(xTicks[i], expected[i], 1e-6) << "tick " << i;
}

TEST(C3DGrid, WalksOnlyTheTicksInsideTheRangeAndDrawsNothingWithoutAFiniteDefault)
{
    const CParamInfo axis = PlotTest::Axis(0.0f, 1.0f, 0.0f);
    {
        SCOPED_TRACE("zoom 1e12: a range 1e12 units long, where a float walk would stop moving");
        C3DGrid grid(axis, axis, axis);
        grid.GetXConfig().SetZoom(1.0e12f);
        grid.GetXConfig().SetZoomOffset(0.5f);
        CRecorder gl;
        grid.DrawContent();
        {
            // The walk starts inside the range: it costs what one at a zoom of 1e3 does (its
            // default 500 units away), not a step per unit from the default.
            C3DGrid near(axis, axis, axis);
            near.GetXConfig().SetZoom(1.0e3f);
            near.GetXConfig().SetZoomOffset(0.5f);
            CRecorder scratch;
            const double ratio =
                Orvex::Testing::CostRatio([&] { grid.DrawContent(); }, [&] { near.DrawContent(); });
            EXPECT_LT(ratio, Orvex::Testing::kLinearGrowthBound);
        }
        const double min = grid.GetXConfig().GetMinPosition(false);
        const double max = grid.GetXConfig().GetMaxPosition(false);
        auto v = gl.Vertices(0);
        size_t xTicks = 0;
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            if (v[i].v[0] == v[i + 3].v[0] && v[i].v[1] != v[i + 1].v[1])
                ++xTicks;
        EXPECT_GT(xTicks, 0u);
        EXPECT_LE(xTicks, size_t(2 * C3DGrid::kMaxTicks) + 22u);
        for (auto const& vertex : v)
            EXPECT_TRUE(vertex.v[0] >= min - 1 && vertex.v[0] <= max + 1);
    }
    {
        SCOPED_TRACE("3,001 positions: the capped ticks spread over the whole axis");
        C3DGrid grid(axis, axis, axis);
        grid.GetXConfig().SetPositionsCount(3001);
        CRecorder gl;
        grid.DrawContent();
        auto v = gl.Vertices(0);
        size_t xTicks = 0;
        float highest = -1.0f;
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            if (v[i].v[0] == v[i + 3].v[0] && v[i].v[1] != v[i + 1].v[1])
            {
                ++xTicks;
                highest = std::max(highest, v[i].v[0]);
            }
        EXPECT_LE(xTicks, size_t(C3DGrid::kMaxTicks));
        EXPECT_GE(xTicks, size_t(C3DGrid::kMaxTicks) - 1u);
        EXPECT_NEAR(highest, 1.0f, 1e-3);
    }
    {
        SCOPED_TRACE("a log axis over a range through zero");
        const CParamInfo throughZero = PlotTest::Axis(-1.0f, 1.0f, 0.0f);
        C3DGrid grid(throughZero, axis, axis);
        grid.GetXConfig().SetLogScale(true);
        ASSERT_FALSE(std::isfinite(grid.GetXConfig().GetDefaultPosition(false)));
        CRecorder gl;
        grid.DrawContent();
        EXPECT_TRUE(gl.calls.empty());
    }
    {
        SCOPED_TRACE("one position on an axis");
        C3DGrid grid(axis, axis, axis);
        grid.GetZConfig().SetPositionsCount(1);
        CRecorder gl;
        grid.DrawContent();
        EXPECT_TRUE(gl.calls.empty());
    }
}

TEST(C3DXYZCurves, DrawsTheTraceAndItsCurtainDownToTheFloor)
{
    CCaptureCurve x, y;
    PlotTest::Describe(x, [](float t) { return t; });
    PlotTest::Describe(y, [](float t) { return 1.0f - t; });
    C3DXYZCurves curves(x, y);
    curves.SetColor(Graphics::CColor(255, 0, 51));
    curves.SetOpacity(0.8f);
    curves.SetPositionsCount(2);
    CRecorder gl;
    curves.DrawContent();
    auto trace = gl.Vertices(0);
    ASSERT_EQ(trace.size(), 2u); // one segment
    EXPECT_FLOAT_EQ(trace[0].v[0], 0.0f);
    EXPECT_FLOAT_EQ(trace[0].v[1], 1.0f);
    EXPECT_FLOAT_EQ(trace[1].v[0], 1.0f);
    EXPECT_FLOAT_EQ(trace[1].v[1], 0.0f);
    auto curtain = gl.Vertices(1);
    ASSERT_EQ(curtain.size(), 4u); // one quad: floor 0, point 0, point 1, floor 1
    EXPECT_FLOAT_EQ(curtain[0].v[0], 0.0f);
    EXPECT_FLOAT_EQ(curtain[0].v[1], 0.0f);
    EXPECT_FLOAT_EQ(curtain[3].v[2], 1.0f);
    std::vector<float> alphas;
    for (auto const& c : gl.calls)
        if (c.name == "color")
        {
            EXPECT_FLOAT_EQ(c.v[2], 0.2f);
            alphas.push_back(c.v[3]);
        }
    EXPECT_EQ(alphas, (std::vector<float>{0.8f, 0.4f}));
    EXPECT_EQ(gl.calls[0].mode, GLenum(GL_LINES));
}

TEST(C3DXYZCurves, DrawsAHugePositionsCountCappedAndNothingBelowTwo)
{
    CCaptureCurve x, y;
    PlotTest::Describe(x, [](float t) { return t; });
    PlotTest::Describe(y, [](float t) { return t; });
    C3DXYZCurves curves(x, y);
    OrvexTest::CListening changed(curves.GetChangedEvent());
    curves.SetPositionsCount(INT_MAX);
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(curves.GetPositionsCount(), INT_MAX);
    {
        CRecorder gl;
        curves.DrawContent();
        EXPECT_EQ(gl.Vertices(0).size(), size_t(2 * (C3DXYZCurves::kMaxPositions - 1)));
    }
    curves.SetPositionsCount(1);
    CRecorder gl;
    curves.DrawContent();
    EXPECT_TRUE(gl.calls.empty());
}

TEST(C3DColorSurface, RendersThroughOSMesa)
{
    constexpr int kSide = 64;
    std::vector<std::uint8_t> pixels(size_t(kSide * kSide * 4));
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, kSide, kSide));
    glViewport(0, 0, kSide, kSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    CSurfacePlot surface([](float x, float y) { return x * y; });
    surface.plot->SetLowColor(Graphics::CColor(0, 0, 255));
    surface.plot->SetHighColor(Graphics::CColor(255, 0, 0));
    surface.plot->Draw();
    glFinish();
    // OSMesa's rows run upward; the picture is written top row first.
    Graphics::CDIBBitmap picture(Core::C2DSize(kSide, kSide), 32);
    auto* words = static_cast<std::uint32_t*>(picture.GetData());
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
        {
            std::uint8_t const* p = &pixels[size_t(((kSide - 1 - row) * kSide + column) * 4)];
            words[row * kSide + column] = 0xFF000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        }
    WidgetsTest::SavePicture(picture, "color-surface-3d");
    OSMesaDestroyContext(context);
    // Bottom-left (x y = 0) is the low colour, top-right (x y = 1) the high one, hue runs
    // 4 -> 0 through green in between.
    auto at = [&](int column, int row) { return WidgetsTest::Word(picture, column, row); };
    EXPECT_LE(at(1, kSide - 2) & 0xFFFF00u, 0x101000u);
    EXPECT_GE(at(1, kSide - 2) & 0xFFu, 0xF0u);
    EXPECT_GE((at(kSide - 2, 1) >> 16) & 0xFFu, 0xF0u);
    EXPECT_LE(at(kSide - 2, 1) & 0xFFu, 0x10u);
    EXPECT_GE((at(kSide / 2 + 13, kSide / 2 - 13) >> 8) & 0xFFu, 0x80u); // x y near 0.5: green
}
