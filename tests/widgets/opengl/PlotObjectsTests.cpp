/*
 * Checks the 3D plot objects at two levels: the GL calls they make and the pixels those calls
 * produce. CRecorder replaces the GL interface that the plots draw through and turns indexed array
 * draws into equivalent vertex-by-vertex calls, so one set of checks fits both ways of drawing.
 * Without a recorder the plots reach real GL, which the rendering tests run in an off-screen
 * OSMesa context. Counting functions behind the surfaces show when samples are computed again and
 * when kept ones are reused.
 */
#include <gtest/gtest.h>

#include <functional>

#include <GL/osmesa.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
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

/// Takes the plot objects' calls for its lifetime. An indexed draw of the client arrays is
/// recorded as the immediate-mode calls it stands for: begin, a colour (when that array is on)
/// and a vertex per index read from the arrays bound, end. glCalls counts the calls made.
class CRecorder : public DataModel::GUIWidgets::IPlotGL
{
public:
    // SetPlotGL returns the interface it replaces, which the destructor puts back. Recorders can
    // be nested, but they must end in reverse order or an ended one would be reinstalled.
    CRecorder() : m_previous(DataModel::GUIWidgets::SetPlotGL(this)) {}
    ~CRecorder() override { DataModel::GUIWidgets::SetPlotGL(m_previous); }
    // A copy would restore the previous interface at its own end, while the first recorder is
    // still meant to be recording.
    CRecorder(CRecorder const&) = delete;
    CRecorder& operator=(CRecorder const&) = delete;

    void PolygonMode(GLenum face, GLenum mode) override
    {
        ++glCalls;
        EXPECT_EQ(face, GLenum(GL_FRONT_AND_BACK));
        calls.push_back({"mode", mode, {}});
    }
    void Begin(GLenum mode) override
    {
        ++glCalls;
        calls.push_back({"begin", mode, {}});
    }
    void End() override
    {
        ++glCalls;
        calls.push_back({"end", 0, {}});
    }
    void Color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) override
    {
        ++glCalls;
        calls.push_back({"color", 0, {r, g, b, a}});
    }
    void Vertex3f(GLfloat x, GLfloat y, GLfloat z) override
    {
        ++glCalls;
        calls.push_back({"vertex", 0, {x, y, z, 0}});
    }
    void EnableClientState(GLenum array) override
    {
        ++glCalls;
        // Array switches and pointers raise glCalls but add nothing to calls, so the list keeps to
        // the sequence that immediate mode would show.
        Array(array) = true;
    }
    void DisableClientState(GLenum array) override
    {
        ++glCalls;
        Array(array) = false;
    }
    void VertexPointer(GLint size, GLenum type, GLsizei stride, void const* pointer) override
    {
        ++glCalls;
        EXPECT_EQ(size, 3);
        EXPECT_EQ(type, GLenum(GL_FLOAT));
        EXPECT_EQ(stride, 0);
        // Only the pointer is kept, as with GL client arrays, so the data has to stay in place
        // until DrawElements reads it. The checks above pin the layout that DrawElements relies
        // on: three tightly packed floats per vertex.
        m_vertices = static_cast<float const*>(pointer);
    }
    void ColorPointer(GLint size, GLenum type, GLsizei stride, void const* pointer) override
    {
        ++glCalls;
        EXPECT_EQ(size, 4);
        EXPECT_EQ(type, GLenum(GL_FLOAT));
        EXPECT_EQ(stride, 0);
        m_colors = static_cast<float const*>(pointer);
    }
    void DrawElements(GLenum mode, GLsizei count, GLenum type, void const* indices) override
    {
        ++glCalls;
        // A fatal assertion leaves just this method, so a bad draw records no block and the test
        // goes on.
        ASSERT_TRUE(vertexArray && m_vertices != nullptr) << "drawn without a vertex array";
        ASSERT_EQ(type, GLenum(GL_UNSIGNED_INT));
        calls.push_back({"begin", mode, {}});
        auto const* index = static_cast<GLuint const*>(indices);
        for (GLsizei k = 0; k < count; ++k)
        {
            // One index picks from both arrays: index 2 reads colour floats 8 to 11 and vertex
            // floats 6 to 8.
            const size_t at = index[k];
            if (colorArray)
            {
                float const* c = m_colors + 4 * at;
                calls.push_back({"color", 0, {c[0], c[1], c[2], c[3]}});
            }
            float const* v = m_vertices + 3 * at;
            calls.push_back({"vertex", 0, {v[0], v[1], v[2], 0}});
        }
        calls.push_back({"end", 0, {}});
    }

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
    size_t glCalls = 0;
    bool vertexArray = false, colorArray = false;

private:
    // Maps a client array name to its flag. An unexpected name fails the test but still gets a
    // reference to a throwaway flag, so the caller has something to assign to.
    bool& Array(GLenum array)
    {
        static bool other = false;
        EXPECT_TRUE(array == GL_VERTEX_ARRAY || array == GL_COLOR_ARRAY) << "array " << array;
        return array == GL_VERTEX_ARRAY ? vertexArray : array == GL_COLOR_ARRAY ? colorArray : other;
    }
    DataModel::GUIWidgets::IPlotGL* m_previous;
    float const* m_vertices = nullptr;
    float const* m_colors = nullptr;
};

float Ramp(float x, float) { return x; }

// The sampled functions are plain pointers, so the counter cannot live inside them. Tests zero it
// after their setup, right before the draw they measure.
int g_evaluations = 0;
float CountedRamp(float x, float) { return ++g_evaluations, x; }

/// The calls of a surface frame whose samples are kept: polygon mode, two arrays switched on,
/// bound and off again, and one indexed draw.
constexpr size_t kUnchangedFrameCalls = 8;

// A described surface with its plot. The plot is declared second and so is destroyed before the
// surface it reads.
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

// Reads the recorded frame as mode, begin, colour and vertex pairs, end, and checks the quad
// count, the pairing, the values and the corner order. A continuous axis has 128 samples and so
// 127 intervals; 5 positions have 4.
TEST(C3DColorSurface, EmitsOneBlockOfItsQuadsWithAColourBeforeEveryVertex)
{
    // Solid, each quad is the two triangles a quad drawn vertex by vertex makes; outlined, the
    // quad itself (no diagonal line).
    const struct
    {
        char const* what;
        int style;
        int xPositions; // 0: continuous
        size_t quads;
        GLenum mode;
        size_t perQuad;
    } rows[] = {{"two continuous axes", C3DColorSurface::kSolid, 0, 127u * 127u, GL_TRIANGLES, 6},
                {"5 x positions: 4 columns", C3DColorSurface::kSolid, 5, 4u * 127u, GL_TRIANGLES, 6},
                {"wireframe", C3DColorSurface::kWireframe, 5, 4u * 127u, GL_QUADS, 4},
                {"points", C3DColorSurface::kPoints, 5, 4u * 127u, GL_QUADS, 4}};
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.what);
        CSurfacePlot surface;
        if (row.xPositions > 0)
            surface.plot->GetViewer().GetXConfig().SetPositionsCount(row.xPositions);
        surface.plot->SetDrawStyle(row.style);
        surface.plot->SetOpacity(0.25f);
        CRecorder gl;
        surface.plot->DrawContent();
        // Mode, begin and end at the least, so the fixed indexes below exist.
        ASSERT_GE(gl.calls.size(), 3u);
        EXPECT_EQ(gl.calls[0].name, "mode");
        EXPECT_EQ(gl.calls[1].name, "begin");
        EXPECT_EQ(gl.calls[1].mode, row.mode);
        EXPECT_EQ(gl.calls.back().name, "end");
        EXPECT_EQ(gl.Count("begin"), 1u);
        EXPECT_EQ(gl.Count("vertex"), row.perQuad * row.quads);
        // Pairs start after mode and begin. The condition i + 1 < size stops before the closing
        // end: with one pair there are 5 calls, and i takes only the value 2.
        for (size_t i = 2; i + 1 < gl.calls.size(); i += 2)
        {
            ASSERT_EQ(gl.calls[i].name, "color") << "call " << i;
            ASSERT_EQ(gl.calls[i + 1].name, "vertex") << "call " << i + 1;
            // The opacity set above must come out as the alpha of every colour.
            ASSERT_FLOAT_EQ(gl.calls[i].v[3], 0.25f);
            // z = x: the height and the grey follow the vertex's x.
            ASSERT_NEAR(gl.calls[i + 1].v[2], gl.calls[i + 1].v[0], 1e-5);
            ASSERT_NEAR(gl.calls[i].v[0], gl.calls[i + 1].v[0], 1e-5);
        }
        // The first quad (x0, y0), (x1, y0), (x1, y1), (x0, y1), solid as (0, 1, 2) and (0, 2, 3).
        auto v = gl.Vertices(0);
        // The second sample lies one interval along: 1 / 4 for 5 positions, 1 / 127 for 128
        // samples.
        const float x1 = row.xPositions > 0 ? 0.25f : 1.0f / 127.0f;
        const float y1 = 1.0f / 127.0f;
        const float corners[4][2] = {{0, 0}, {x1, 0}, {x1, y1}, {0, y1}};
        const int quad[] = {0, 1, 2, 3}, triangles[] = {0, 1, 2, 0, 2, 3};
        // Both cases use the same four corners. For solid quads corners 0 and 2 come twice, which
        // fixes the diagonal from (x0, y0) to (x1, y1).
        int const* order = row.perQuad == 6 ? triangles : quad;
        for (size_t k = 0; k < row.perQuad; ++k)
        {
            EXPECT_NEAR(v[k].v[0], corners[order[k]][0], 1e-6) << "vertex " << k;
            EXPECT_NEAR(v[k].v[1], corners[order[k]][1], 1e-6) << "vertex " << k;
        }
    }
}

TEST(C3DColorSurface, SetsThePolygonModeOfItsDrawStyle)
{
    const struct
    {
        int style;
        // Style 7 is outside the three drawn styles and falls back to filling.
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
    // The constant 3 lies above the surface's normal range, which separates height from colour:
    // the vertex keeps z = 3 while the colour stops at the high end.
    CSurfacePlot surface([](float, float) { return 3.0f; });
    surface.plot->SetLowColor(Graphics::CColor(0, 0, 0));
    surface.plot->SetHighColor(Graphics::CColor(255, 0, 0));
    surface.plot->GetViewer().GetXConfig().SetPositionsCount(2);
    surface.plot->GetViewer().GetYConfig().SetPositionsCount(2);
    CRecorder gl;
    surface.plot->DrawContent();
    ASSERT_EQ(gl.Count("vertex"), 6u); // one quad, two triangles
    for (auto const& v : gl.Vertices(0))
        EXPECT_FLOAT_EQ(v.v[2], 3.0f);
    // calls[0] is the mode and calls[1] the begin, so calls[2] is the first colour.
    EXPECT_FLOAT_EQ(gl.calls[2].v[0], 1.0f); // the high colour
    EXPECT_FLOAT_EQ(gl.calls[2].v[1], 0.0f);
}

TEST(C3DColorSurface, DrawsAHugePositionsCountWithTheCappedSamplesOverTheSameExtent)
{
    CSurfacePlot surface(CountedRamp);
    surface.plot->GetViewer().GetXConfig().SetPositionsCount(INT_MAX);
    surface.plot->GetViewer().GetYConfig().SetPositionsCount(2);
    // The setting itself is not reduced; the cap applies when the samples are taken.
    EXPECT_EQ(surface.plot->GetViewer().GetXConfig().GetTotalPositionsCount(), INT_MAX);
    CRecorder gl;
    g_evaluations = 0;
    // With two y positions there is one row of quads, so the cap K gives K - 1 quads and 6 * (K -
    // 1) vertices.
    surface.plot->DrawContent();
    // The surface is sampled at the capped samples of each axis, not once per position.
    EXPECT_LE(g_evaluations, 2 * C3DColorSurface::kMaxAxisSamples);
    EXPECT_EQ(gl.Count("vertex"), size_t(6 * (C3DColorSurface::kMaxAxisSamples - 1)));
    float largest = 0.0f;
    for (auto const& v : gl.Vertices(0))
        largest = std::max(largest, v.v[0]);
    // The last sample must reach the end of the axis. Taking the first positions up to the cap
    // would stay close to 0.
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
    // A copy, because the recorder's list is cleared before the second frame.
    std::vector<SCall> const first = gl.calls;
    gl.calls.clear();
    gl.glCalls = 0;
    surface.plot->DrawContent();
    EXPECT_EQ(g_evaluations, 20) << "nothing changed: the frame reuses the samples";
    EXPECT_LE(gl.glCalls, kUnchangedFrameCalls) << "the kept arrays drawn at once, not a call per vertex";
    ASSERT_EQ(gl.calls.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(gl.calls[i].v[k], first[i].v[k]) << "call " << i;

    // The changes are applied one after another to the same plot, so the order of rows matters:
    // once y has 3 positions, a full sampling costs 5 x 3 = 15 evaluations and no longer 20.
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
        gl.calls.clear();
        surface.plot->DrawContent();
        EXPECT_EQ(g_evaluations, row.evaluations);
    }
    // The new opacity reached the kept colours.
    ASSERT_GT(gl.Count("color"), 0u);
    // calls holds the last row's frame alone, because the loop clears it before each draw.
    for (auto const& c : gl.calls)
        ASSERT_TRUE(c.name != "color" || c.v[3] == 0.5f) << "alpha " << c.v[3];
}

TEST(C3DColorSurface, AnUnchangedFrameMakesTheSameFewGLCallsWhateverTheSamples)
{
    const struct
    {
        char const* what;
        int xPositions, yPositions; // 0: continuous
        size_t quads;
    } rows[] = {
        {"2 x 2 positions: one quad", 2, 2, 1u},
        {"two continuous axes: 128 x 128 samples", 0, 0, 127u * 127u},
        {"362 x 362 positions", 362, 362, 361u * 361u},
        {"a huge positions count: the capped 1,024 x 3 samples", INT_MAX, 3,
         size_t(C3DColorSurface::kMaxAxisSamples - 1) * 2u},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.what);
        CSurfacePlot surface;
        if (row.xPositions > 0)
            surface.plot->GetViewer().GetXConfig().SetPositionsCount(row.xPositions);
        if (row.yPositions > 0)
            surface.plot->GetViewer().GetYConfig().SetPositionsCount(row.yPositions);
        CRecorder gl;
        // The first frame takes the samples and is not measured; the counters are cleared so that
        // the second stands alone.
        surface.plot->DrawContent();
        gl.calls.clear();
        gl.glCalls = 0;
        surface.plot->DrawContent();
        EXPECT_EQ(gl.glCalls, kUnchangedFrameCalls);
        // The recorder adds one vertex per index, so this shows that the constant call count does
        // not come from drawing less: 361 x 361 quads still give 781,926 vertices.
        EXPECT_EQ(gl.Count("vertex"), 6 * row.quads) << "every quad is still drawn";
        EXPECT_EQ(gl.Count("color"), 6 * row.quads);
        EXPECT_FALSE(gl.vertexArray || gl.colorArray) << "the client arrays are left off";
    }
}

TEST(C3DColorSurface, AnnouncesRealChangesOnly)
{
    CSurfacePlot surface;
    OrvexTest::CListening changed(surface.plot->GetChangedEvent());
    // These three calls set the values the plot starts with, so no event may follow.
    surface.plot->SetDrawStyle(2);
    surface.plot->SetLowColor(Graphics::CColor(0, 0, 0));
    surface.plot->SetHighColor(Graphics::CColor(255, 255, 255));
    EXPECT_EQ(changed.count, 0);
    surface.plot->SetDrawStyle(1);
    surface.plot->SetLowColor(Graphics::CColor(1, 0, 0));
    // The change is made on the viewer's z axis and not on the plot, yet it has to reach the
    // plot's own event.
    surface.plot->GetViewer().GetZConfig().SetReverse(true);
    EXPECT_EQ(changed.count, 3);
}

TEST(C3DGrid, TicksOutwardFromTheDefaultsInTheThreePlanesThroughThem)
{
    const CParamInfo axis = PlotTest::Axis(0.0f, 1.0f, 0.5f);
    // All three axes run from 0 to 1 with their default at 0.5, so the grid planes meet in the
    // middle and ticks lie on both sides.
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
    // The x ticks come first, four vertices to a tick, so they fill the first 44 places.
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
    // The walk starts at the default and goes up to the maximum, then starts again one step below
    // the default and goes down.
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
        // Near 5e11 neighbouring floats are 32,768 apart, so adding a small step to such a float
        // gives the same float back, and a loop that waits for the end of the range would not
        // finish.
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
            // Takes over from gl while the cost is measured, so gl keeps the single frame drawn
            // before and the tick count below is not inflated. At the end of the block gl is
            // installed again.
            CRecorder scratch;
            // Compares the cost of the two draws by ratio, so the bound does not depend on the
            // speed of the machine.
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
        // The tolerance of one unit allows for rounding at the ends of the range.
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
        // Starts below the axis minimum of 0, so any tick found replaces it.
        float highest = -1.0f;
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            if (v[i].v[0] == v[i + 3].v[0] && v[i].v[1] != v[i + 1].v[1])
            {
                ++xTicks;
                highest = std::max(highest, v[i].v[0]);
            }
        EXPECT_LE(xTicks, size_t(C3DGrid::kMaxTicks));
        EXPECT_GE(xTicks, size_t(C3DGrid::kMaxTicks) - 1u);
        // A tick near 1 shows that the capped ticks are spaced wider; counting 3,001 fine steps up
        // to the cap would stop short of the end.
        EXPECT_NEAR(highest, 1.0f, 1e-3);
    }
    {
        SCOPED_TRACE("a log axis over a range through zero");
        const CParamInfo throughZero = PlotTest::Axis(-1.0f, 1.0f, 0.0f);
        C3DGrid grid(throughZero, axis, axis);
        grid.GetXConfig().SetLogScale(true);
        // Makes sure of the premise: the default 0 has no finite logarithm, so there is no point
        // for a walk to start from.
        ASSERT_FALSE(std::isfinite(grid.GetXConfig().GetDefaultPosition(false)));
        CRecorder gl;
        grid.DrawContent();
        // Not even a colour is set, so the axes are checked before any output.
        EXPECT_TRUE(gl.calls.empty());
    }
    {
        SCOPED_TRACE("one position on an axis");
        C3DGrid grid(axis, axis, axis);
        // A single position on z leaves x and y with plenty of ticks, yet the whole grid is
        // dropped, not only the z lines.
        grid.GetZConfig().SetPositionsCount(1);
        CRecorder gl;
        grid.DrawContent();
        EXPECT_TRUE(gl.calls.empty());
    }
}

// With x = t and y = 1 - t at two positions, the trace runs from (0, 1) to (1, 0) and t itself
// goes along z. The curtain hangs from the trace to y = 0 as the second block.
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
    // The last corner is floor 1, whose z is the position t = 1.
    EXPECT_FLOAT_EQ(curtain[3].v[2], 1.0f);
    std::vector<float> alphas;
    for (auto const& c : gl.calls)
        if (c.name == "color")
        {
            // Blue 51 of 255 is 0.2, the same for trace and curtain.
            EXPECT_FLOAT_EQ(c.v[2], 0.2f);
            alphas.push_back(c.v[3]);
        }
    // One colour per block: the trace has the full opacity and the curtain half of it, 0.8 / 2 =
    // 0.4.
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
        // Each segment has its own two ends, so P positions give P - 1 segments and 2 * (P - 1)
        // vertices.
        EXPECT_EQ(gl.Vertices(0).size(), size_t(2 * (C3DXYZCurves::kMaxPositions - 1)));
    }
    curves.SetPositionsCount(1);
    CRecorder gl;
    curves.DrawContent();
    EXPECT_TRUE(gl.calls.empty());
}

// Draws without a recorder, so the plot's calls reach real GL in memory, and then checks the
// colour at two corners and near the middle. The pixel vector must outlive the context, which
// writes straight into it.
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
    // Puts the unit square of x and y exactly over the viewport, with heights from -10 to 10 kept.
    glOrtho(0, 1, 0, 1, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    CSurfacePlot surface([](float x, float y) { return x * y; });
    surface.plot->SetLowColor(Graphics::CColor(0, 0, 255));
    surface.plot->SetHighColor(Graphics::CColor(255, 0, 0));
    surface.plot->Draw();
    // GL may still hold work back, so the buffer is not read until glFinish returns.
    glFinish();
    // OSMesa's rows run upward; the picture is written top row first.
    Graphics::CDIBBitmap picture(Core::C2DSize(kSide, kSide), 32);
    auto* words = static_cast<std::uint32_t*>(picture.GetData());
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
        {
            // Picture row 0 reads buffer row 63. The bytes come as R, G, B, A and go into a word
            // as 0xAARRGGBB, with alpha forced to opaque.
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
    // Column 45 and row 19 have x of about 0.71 and y of about 0.70, so x y is about 0.49 and the
    // hue 4 - 4 * 0.49 is about 2, which is green.
    EXPECT_GE((at(kSide / 2 + 13, kSide / 2 - 13) >> 8) & 0xFFu, 0x80u); // x y near 0.5: green
}

namespace {

/// An OSMesa RGBA context with a depth buffer over a side x side buffer, current for its life.
class COSMesaFrame
{
public:
    // The buffer is sized before the context is bound to it. Either step can fail, so callers have
    // to check IsCurrent() before they issue GL calls.
    explicit COSMesaFrame(int side) : m_side(side), m_buffer(size_t(side) * size_t(side) * 4u)
    {
        m_context = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
        m_current = m_context != nullptr && OSMesaMakeCurrent(m_context, m_buffer.data(), GL_UNSIGNED_BYTE, side, side);
    }
    // The context is destroyed in the body, ahead of the member buffer it draws into.
    ~COSMesaFrame()
    {
        if (m_context != nullptr)
            OSMesaDestroyContext(m_context);
    }
    COSMesaFrame(COSMesaFrame const&) = delete;
    COSMesaFrame& operator=(COSMesaFrame const&) = delete;

    bool IsCurrent() const { return m_current; }
    /// The frame as glReadPixels gives it: RGBA, bottom row first.
    std::vector<std::uint8_t> Read() const
    {
        glFinish();
        std::vector<std::uint8_t> pixels(m_buffer.size());
        glReadPixels(0, 0, m_side, m_side, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    int m_side;
    std::vector<std::uint8_t> m_buffer;
    OSMesaContext m_context = nullptr;
    bool m_current = false;
};

/// What the surface drew, as the quads of its samples drawn vertex by vertex in their order
/// (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1): the samples are read back from the recorded
/// calls (a colour and a vertex each), the grid from their distinct x and y.
void DrawQuadsVertexByVertex(std::vector<SCall> const& calls)
{
    struct SSample
    {
        float color[4];
        float z;
    };
    // Keyed by the exact floats of x and y. A solid surface repeats inner samples in several
    // triangles; each repeat carries the same bits and overwrites its own entry.
    std::map<std::pair<float, float>, SSample> samples;
    std::set<float> xs, ys;
    GLenum mode = GL_FILL;
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].name == "mode")
            mode = calls[i].mode;
        else if (calls[i].name == "vertex" && i > 0 && calls[i - 1].name == "color")
        {
            float const* c = calls[i - 1].v;
            samples[{calls[i].v[0], calls[i].v[1]}] = {{c[0], c[1], c[2], c[3]}, calls[i].v[2]};
            xs.insert(calls[i].v[0]);
            ys.insert(calls[i].v[1]);
        }
    // The sets are sorted, so x and y come in ascending order. That is also the surface's drawing
    // order, which matters once quads are blended.
    const std::vector<float> x(xs.begin(), xs.end()), y(ys.begin(), ys.end());
    glPolygonMode(GL_FRONT_AND_BACK, mode);
    glBegin(GL_QUADS);
    auto vertex = [&](size_t i, size_t j) {
        // at() throws if some x and y pair was never recorded, so an incomplete grid cannot pass
        // unnoticed.
        SSample const& s = samples.at({x[i], y[j]});
        glColor4f(s.color[0], s.color[1], s.color[2], s.color[3]);
        glVertex3f(x[i], y[j], s.z);
    };
    for (size_t i = 0; i + 1 < x.size(); ++i)
        for (size_t j = 0; j + 1 < y.size(); ++j)
        {
            vertex(i, j);
            vertex(i + 1, j);
            vertex(i + 1, j + 1);
            vertex(i, j + 1);
        }
    glEnd();
}

// Ranges from -0.2 to 1.2, so some heights fall outside the 0 to 1 colour range at both ends.
float Waves(float x, float y) { return 0.5f + 0.7f * std::sin(7.0f * x) * std::cos(5.0f * y); }

} // namespace

TEST(C3DColorSurface, TheArraysRenderThePixelsOfItsQuadsDrawnVertexByVertex)
{
    // The same frame from the surface's arrays and from its quads drawn one vertex at a time
    // (immediate mode), in a turned view with depth, heights beyond the colour range and every
    // draw style. An indexed quad is split along its other diagonal: solid, that changed about
    // half of the pixels of 40 x 30 quads.
    const struct
    {
        char const* what;
        int style;
        float opacity;
        int xPositions, yPositions; // 0: continuous
        // A lower bound that keeps two empty pictures from counting as equal; 96 * 96 / 4 is 2,304
        // pixels.
        size_t lit;                 // at least this many pixels drawn
    } rows[] = {
        {"solid, 40 x 30 positions", C3DColorSurface::kSolid, 1.0f, 40, 30, 96u * 96u / 4u},
        {"solid over two continuous axes", C3DColorSurface::kSolid, 1.0f, 0, 0, 96u * 96u / 4u},
        {"wireframe", C3DColorSurface::kWireframe, 1.0f, 40, 30, 96u * 96u / 8u},
        {"points", C3DColorSurface::kPoints, 1.0f, 40, 30, 400u},
        {"solid and half transparent, blended", C3DColorSurface::kSolid, 0.5f, 40, 30, 96u * 96u / 4u},
    };
    constexpr int kSide = 96;
    COSMesaFrame frame(kSide);
    ASSERT_TRUE(frame.IsCurrent());
    glViewport(0, 0, kSide, kSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.9, 0.9, -0.9, 0.9, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // GL applies the last call first: the surface's centre is moved to the origin, then turned
    // about z, then tilted about x.
    glRotatef(-55.0f, 1, 0, 0);
    glRotatef(30.0f, 0, 0, 1);
    glTranslatef(-0.5f, -0.5f, -0.5f);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.what);
        CSurfacePlot surface(Waves);
        surface.plot->SetLowColor(Graphics::CColor(0, 0, 255));
        surface.plot->SetHighColor(Graphics::CColor(255, 64, 0));
        surface.plot->SetDrawStyle(row.style);
        surface.plot->SetOpacity(row.opacity);
        if (row.xPositions > 0)
            surface.plot->GetViewer().GetXConfig().SetPositionsCount(row.xPositions);
        if (row.yPositions > 0)
            surface.plot->GetViewer().GetYConfig().SetPositionsCount(row.yPositions);
        std::vector<SCall> drawn;
        {
            CRecorder gl;
            surface.plot->DrawContent();
            drawn = gl.calls;
        }
        if (row.opacity < 1.0f)
            glEnable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The same plot again, now into the frame from its arrays.
        surface.plot->DrawContent();
        std::vector<std::uint8_t> const arrays = frame.Read();
        // Depth is cleared along with colour. The default depth test passes only nearer fragments,
        // so the second drawing of the same surface would otherwise lose to the first.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawQuadsVertexByVertex(drawn);
        std::vector<std::uint8_t> const immediate = frame.Read();
        // Blending and polygon mode are put back, so the next row starts from the same state.
        glDisable(GL_BLEND);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        // A rejected GL call raises no failure by itself and would show up only here.
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

        size_t lit = 0, differing = 0;
        for (size_t p = 0; p < arrays.size(); p += 4)
        {
            // Alpha is left out, because the cleared background already has it at full.
            lit += arrays[p] != 0 || arrays[p + 1] != 0 || arrays[p + 2] != 0 ? 1 : 0;
            // All four bytes count here, alpha included, and no tolerance is allowed.
            differing += std::memcmp(&arrays[p], &immediate[p], 4) != 0 ? 1 : 0;
        }
        EXPECT_GE(lit, row.lit) << "the surface is in the picture";
        EXPECT_EQ(differing, 0u) << "pixels that differ of " << kSide * kSide;
    }
}
