/*
 * Checks that a 3D object viewer repaints when its object tree changes, draws the tree through the
 * view transform and deletes it at the end. The tests build a tree of coloured squares with raw
 * pointers, hand its root to a viewer and create the viewer's view in a test window. The viewer
 * then owns the tree, so the pointers a test keeps are good only while the viewer lives. Rendering
 * the window to a picture makes the squares draw; colours are read from that picture or from the
 * viewer's own buffer, which keeps its alpha.
 */
#include <gtest/gtest.h>

#include "OpenGLWidgetsSupport.h"
#include "core/INotify.h"
#include "gui/opengl/C3DCompositeObject.h"
#include "gui/opengl/CGUI3DObjectViewer.h"

using namespace Orvex;
using namespace Orvex::GUI::OpenGL;
using GLTest::Near;

namespace {

/// A square of one colour, 1 x 1 from its position in the plane z = 0 at its opacity; counts
/// its drawings and its deletion.
class CSquare : public C3DObjectBase
{
public:
    // The counter is borrowed and must outlive the square; squares whose deletion a test does not
    // follow leave it null.
    CSquare(float r, float g, float b, int* deletions = nullptr) : m_colour{r, g, b}, m_deletions(deletions) {}
    ~CSquare() override
    {
        if (m_deletions)
            ++*m_deletions;
    }
    void DrawContent() override
    {
        ++drawn;
        // The opacity is read afresh at each drawing and passed as alpha, so a change made between
        // two pictures shows in the second.
        glColor4f(m_colour[0], m_colour[1], m_colour[2], GetOpacity());
        GLTest::Square(0, 0, 1, 1);
    }
    int drawn = 0;

private:
    float m_colour[3];
    int* m_deletions;
};

/// Counts its invalidations.
class CCountingViewer : public CGUI3DObjectViewer
{
public:
    using CGUI3DObjectViewer::CGUI3DObjectViewer;
    void Invalidate() override
    {
        ++invalidations;
        // Passing the call on keeps the viewer's normal repainting, so counting does not alter
        // what is tested.
        CGUI3DObjectViewer::Invalidate();
    }
    int invalidations = 0;
};

/// What the viewer's own buffer holds at a point (rows from the top): the window's copy is
/// always opaque.
GLTest::CRGBA BufferPixel(CGUI3DObjectViewer& viewer, int x, int y)
{
    GUI::MakeOpenGLContextCurrent(viewer);
    glFinish();
    std::uint8_t p[4] = {};
    // GL counts rows from the bottom, so in a view 64 high row 2 from the top is read at 64 - 1 -
    // 2 = 61.
    glReadPixels(x, viewer.GetSize().height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    GUI::ClearCurrentOpenGLContext();
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

TEST(CGUI3DObjectViewer, EachChangeTheRootAnnouncesInvalidatesTheViewerOnce)
{
    GLTest::CWidgetWindow window;
    auto* root = new C3DCompositeObject;
    auto* child = new CSquare(1, 0, 0);
    root->AddChild(child);
    CCountingViewer viewer(root);
    ASSERT_TRUE(window.Create(viewer, 0, 0, 64, 64));
    // Starts from zero after creation, so invalidations caused by making the view are not counted.
    viewer.invalidations = 0;
    // Fires the root's event by hand, with no property changed, to test the subscription alone.
    // The cast is to a reference, so an event without INotify would throw instead of giving null.
    dynamic_cast<Core::INotify&>(root->GetChangedEvent()).Notify();
    EXPECT_EQ(1, viewer.invalidations);
    child->SetOpacity(0.5f); // through the root
    EXPECT_EQ(2, viewer.invalidations);
    root->SetVisible(false);
    EXPECT_EQ(3, viewer.invalidations);
    // The value differs from the 0.5 set before, so the silence comes from the hidden root and not
    // from an unchanged opacity.
    child->SetOpacity(0.25f); // a hidden root announces nothing
    EXPECT_EQ(3, viewer.invalidations);
}

TEST(CGUI3DObjectViewer, AVisibleRootIsDrawnInsideTheViewTransformAndAHiddenOneLeavesTransparentBlack)
{
    const struct
    {
        const char* name;
        bool visible;
        GLTest::CRGBA middle;
        int drawn;
    } cases[] = {
        {"a visible root", true, {0, 255, 0, 255}, 1},
        {"a hidden root", false, {0, 0, 0, 0}, 0},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        GLTest::CWidgetWindow window;
        auto* root = new C3DCompositeObject;
        auto* square = new CSquare(0, 1, 0);
        // The square starts at its corner, so moving it by half its side centres it on the view
        // axis, under the middle pixel.
        square->SetPosition(-0.5f, -0.5f, 0);
        root->AddChild(square);
        root->SetVisible(row.visible);
        CGUI3DObjectViewer viewer(root);
        ASSERT_TRUE(window.Create(viewer, 0, 0, 64, 64));
        viewer.SetTranslationZ(-3);
        window.Picture(row.visible ? "viewer-visible" : "viewer-hidden");
        // Picture renders the window once, which makes this count exact; BufferPixel below only
        // reads and draws nothing.
        EXPECT_EQ(row.drawn, square->drawn);
        EXPECT_TRUE(Near(row.middle, BufferPixel(viewer, 32, 32), 1));
        EXPECT_TRUE(Near({0, 0, 0, 0}, BufferPixel(viewer, 2, 2), 0));
    }
}

TEST(CGUI3DObjectViewer, DestroyingTheViewerDeletesItsTreeOnce)
{
    // Declared outside the block because the destructors write to it when the viewer goes at the
    // block's end.
    int deletions = 0;
    {
        GLTest::CWidgetWindow window;
        auto* root = new CSquare(1, 1, 1, &deletions);
        root->AddChild(new CSquare(1, 0, 0, &deletions));
        CGUI3DObjectViewer viewer(root);
        ASSERT_TRUE(window.Create(viewer, 0, 0, 16, 16));
        EXPECT_EQ(0, deletions);
    }
    // Root and child each add one, so 2 means both were deleted; a child left behind would give 1.
    EXPECT_EQ(2, deletions);
}

TEST(CGUI3DObjectViewer, ACompositeTreeTurnedByTheViewTransformDrawsAsAPicture)
{
    // The picture is for the eye (ORVEX_TEST_PNG_DIR keeps it); the probes check its layout.
    GLTest::CWidgetWindow window(96, 96);
    auto* root = new C3DCompositeObject;
    auto* red = new CSquare(1, 0, 0);
    auto* green = new CSquare(0, 1, 0);
    auto* blue = new CSquare(0, 0, 1);
    auto* faint = new CSquare(1, 1, 1);
    red->SetPosition(-1.2f, 0.2f, 0);
    green->SetPosition(0.2f, 0.2f, 0);
    blue->SetPosition(-1.2f, -1.2f, 0);
    faint->SetPosition(0.2f, -1.2f, 0);
    faint->SetOpacity(0.5f);
    auto* group = new C3DCompositeObject;
    group->AddChild(green);
    group->AddChild(faint);
    root->AddChild(red);
    root->AddChild(blue);
    root->AddChild(group);
    CGUI3DObjectViewer viewer(root);
    ASSERT_TRUE(window.Create(viewer, 0, 0, 96, 96));
    viewer.SetTranslationZ(-5);
    // A clockwise quarter takes (x, y) to (y, -x): the red square's centre (-0.7, 0.7) lands at
    // (0.7, 0.7).
    viewer.SetRotationZ(90); // the transpose of R: the scene turns clockwise
    const OrvexTest::CRgbaImage picture = window.Picture("viewer-tree");
    // Turned clockwise a quarter: top-left red goes top-right, top-right green bottom-right,
    // bottom-left blue top-left, bottom-right half-white bottom-left.
    EXPECT_TRUE(Near({255, 0, 0, 255}, GLTest::At(picture, 64, 32), 8));
    EXPECT_TRUE(Near({0, 255, 0, 255}, GLTest::At(picture, 64, 64), 8));
    EXPECT_TRUE(Near({0, 0, 255, 255}, GLTest::At(picture, 32, 32), 8));
    EXPECT_TRUE(Near({128, 128, 128, 255}, GLTest::At(picture, 32, 64), 8));
    // Hiding the group must hide both of its squares, green and faint, while red, a direct child
    // of the root, stays.
    group->SetVisible(false);
    const OrvexTest::CRgbaImage without = window.Picture("viewer-tree-group-hidden");
    EXPECT_TRUE(Near({0, 0, 0, 255}, GLTest::At(without, 64, 64), 0));
    EXPECT_TRUE(Near({0, 0, 0, 255}, GLTest::At(without, 32, 64), 0));
    EXPECT_TRUE(Near({255, 0, 0, 255}, GLTest::At(without, 64, 32), 8));
}
