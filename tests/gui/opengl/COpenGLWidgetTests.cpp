/*
 * Tests the OpenGL widget as a user meets it: its transform and events, its mouse gestures, the
 * scene it draws and the life of its context and view. Most tests place a widget in a test window,
 * set a translation that brings the scene into sight, send simulated mouse input and compare the
 * transform, the event counts or pixels of the rendered window. Listeners are attached after the
 * set-up calls, so they see just the action under test. Modifier keys and the refusal of pixel
 * formats are state outside the widget, which the tests put back themselves. Several tests also
 * check that no context stays current on the thread.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../../support/CountingListener.h"
#include "../../support/EventJournal.h"
#include "OpenGLWidgetsSupport.h"
#include "gui/opengl/COpenGLWidget.h"
#include "gui/osx/OSXOpenGL.h"
#include "gui/osx/RuntimeClasses.h"

using namespace Orvex;
using namespace Orvex::GUI::OpenGL;
using GLTest::CRGBA;
using GLTest::Near;

namespace {

/// Counts the six change events and the capture's begin and end.
struct CWatch
{
    // Listening begins here, so a test creates its watch after any setter whose event it does not
    // want counted. Declared after the widget, the watch is also destroyed before it, while the
    // events still exist.
    explicit CWatch(COpenGLWidget& w)
        : tx(w.GetTranslationXChangedEvent()), ty(w.GetTranslationYChangedEvent()), tz(w.GetTranslationZChangedEvent()),
          rx(w.GetRotationXChangedEvent()), ry(w.GetRotationYChangedEvent()), rz(w.GetRotationZChangedEvent()),
          begin(w.GetCapture().GetBeginCaptureEvent()), end(w.GetCapture().GetEndCaptureEvent())
    {
    }
    std::string Counts() const
    {
        // Gives one digit per event in the order tx ty tz rx ry rz, so "000100" means a single
        // change of rotation x. The positions hold only while each count stays below ten.
        return std::to_string(tx.Count()) + std::to_string(ty.Count()) + std::to_string(tz.Count()) +
               std::to_string(rx.Count()) + std::to_string(ry.Count()) + std::to_string(rz.Count());
    }
    OrvexTest::CListening tx, ty, tz, rx, ry, rz, begin, end;
};

/// Leaves AppKit accepting pixel formats again, whatever the test did.
struct CRefusing
{
    explicit CRefusing(bool refuse) { OrvexOpenGLRefusePixelFormats(refuse); }
    // Runs also when a failed ASSERT leaves the test early, so later tests can still create
    // contexts.
    ~CRefusing() { OrvexOpenGLRefusePixelFormats(false); }
};

bool IsBackground(CRGBA c) { return Near(c, {0xEC, 0xEC, 0xEC, 255}, 0); }

} // namespace

TEST(COpenGLWidget, ANewWidgetHasUnitScaleAZeroTransformAndNamesItsGL)
{
    GLTest::CWidgetWindow window;
    COpenGLWidget widget;
    // The GL strings are empty until a view and its context exist; after Create the same getters
    // must return text.
    EXPECT_STREQ("", widget.GetGLVendor());
    ASSERT_TRUE(window.Create(widget, 0, 0, 64, 64));
    ASSERT_NE(nil, widget.GetOpenGLContext());
    EXPECT_GT(std::string(widget.GetGLVendor()).size(), 0u);
    EXPECT_GT(std::string(widget.GetGLRenderer()).size(), 0u);
    EXPECT_GT(std::string(widget.GetGLVersion()).size(), 0u);
    // Read after Create, so the test also shows that making the view and context leaves the
    // transform at its initial values.
    const float values[] = {widget.GetScaleX(),       widget.GetScaleY(),       widget.GetScaleZ(),
                            widget.GetTranslationX(), widget.GetTranslationY(), widget.GetTranslationZ(),
                            widget.GetRotationX(),    widget.GetRotationY(),    widget.GetRotationZ()};
    const float expected[] = {1, 1, 1, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(expected[k], values[k]) << "component " << k;
    EXPECT_TRUE(GLTest::NoCurrentContext());
}

TEST(COpenGLWidget, TheTestSceneShowsTheCubesRedFrontOnTheRightAndThePyramidOnTheLeft)
{
    GLTest::CWidgetWindow window;
    COpenGLWidget widget;
    ASSERT_TRUE(window.Create(widget, 0, 0, 64, 64));
    widget.SetTranslationZ(-6);
    const OrvexTest::CRgbaImage picture = window.Picture("test-scene");
    // The probes below use fixed columns, so the picture must have one pixel per unit of the view;
    // a failed read stops here as well.
    ASSERT_EQ(64, picture.width);
    // The cube's front face (z = 1) at x = 1.5 covers columns 40 to 63 of the middle rows.
    EXPECT_TRUE(Near({255, 0, 0, 255}, GLTest::At(picture, 48, 32), 8));
    EXPECT_TRUE(Near({255, 0, 0, 255}, GLTest::At(picture, 50, 28), 8));
    // The pyramid's front face blends red, green and blue from its corners.
    const CRGBA pyramid = GLTest::At(picture, 16, 32);
    // Counts the channels that are clearly above black. At least two show a mix of corner colours,
    // where a flat red, green or blue face would give one.
    int lit = (pyramid.r > 30) + (pyramid.g > 30) + (pyramid.b > 30);
    EXPECT_GE(lit, 2) << pyramid.r << " " << pyramid.g << " " << pyramid.b;
    // Above both the view is cleared to black (flushed opaque into the window).
    EXPECT_TRUE(Near({0, 0, 0, 255}, GLTest::At(picture, 32, 4), 0));
    EXPECT_TRUE(GLTest::NoCurrentContext());
}

TEST(COpenGLWidget, SettersChangeAComponentOnlyWhenItDiffersAndNotifyItsOwnEvent)
{
    const struct
    {
        const char* name;
        std::function<void(COpenGLWidget&)> change;
        std::function<float(COpenGLWidget&)> read;
        float value;
        const char* counts; // tx ty tz rx ry rz
    } cases[] = {
        {"rotation x to 90", [](COpenGLWidget& w) { w.SetRotationX(90); },
         [](COpenGLWidget& w) { return w.GetRotationX(); }, 90, "000100"},
        {"rotation x to 90 twice",
         [](COpenGLWidget& w) {
             w.SetRotationX(90);
             // The second call finds the value already there, so the expected count stays at one.
             w.SetRotationX(90);
         },
         [](COpenGLWidget& w) { return w.GetRotationX(); }, 90, "000100"},
        {"rotation y to -45", [](COpenGLWidget& w) { w.SetRotationY(-45); },
         [](COpenGLWidget& w) { return w.GetRotationY(); }, -45, "000010"},
        {"rotation z to 0", [](COpenGLWidget& w) { w.SetRotationZ(0); },
         [](COpenGLWidget& w) { return w.GetRotationZ(); }, 0, "000000"},
        {"translation x", [](COpenGLWidget& w) { w.SetTranslationX(2.5f); },
         [](COpenGLWidget& w) { return w.GetTranslationX(); }, 2.5f, "100000"},
        {"translation y unchanged", [](COpenGLWidget& w) { w.SetTranslationY(0); },
         [](COpenGLWidget& w) { return w.GetTranslationY(); }, 0, "000000"},
        // Setters take any value; only the wheel keeps tz within [-10, 0].
        {"translation z beyond the wheel's range", [](COpenGLWidget& w) { w.SetTranslationZ(-50); },
         [](COpenGLWidget& w) { return w.GetTranslationZ(); }, -50, "001000"},
        {"scale y, without an event", [](COpenGLWidget& w) { w.SetScaleY(3); },
         [](COpenGLWidget& w) { return w.GetScaleY(); }, 3, "000000"},
        {"a default, stored without anything else", [](COpenGLWidget& w) { w.SetDefaultRotationZ(30); },
         [](COpenGLWidget& w) { return w.GetRotationZ(); }, 0, "000000"},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        // No window is made here: setters, getters and events must work on a widget that has no
        // view or context yet.
        COpenGLWidget widget;
        CWatch watch(widget);
        row.change(widget);
        EXPECT_NEAR(row.value, row.read(widget), 1e-4f);
        EXPECT_EQ(row.counts, watch.Counts());
    }
}

TEST(COpenGLWidget, TheWheelMovesTheSceneAlongTheViewAxisWithinZeroToMinusTenInOneGesture)
{
    const struct
    {
        const char* name;
        float from;
        // One unit of the wheel moves tz by -0.3, or by -0.03 with Shift. Two units from -1 give
        // -1 - 0.6 = -1.6; one unit from -9.9 would give -10.2 and is held at -10. Where the limit
        // leaves tz as it was, no change is notified.
        CGFloat delta;
        bool shift;
        float to;
        int notified;
    } cases[] = {
        {"one step", 0, 1, false, -0.3f, 1},
        {"one fine step", 0, 1, true, -0.03f, 1},
        {"two steps at once", -1, 2, false, -1.6f, 1},
        {"a step back at the front", 0, -1, false, 0, 0},
        {"a step back", -1, -1, false, -0.7f, 1},
        {"clamped at the back", -9.9f, 1, false, -10, 1},
        {"at the back already", -10, 1, false, -10, 0},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        GLTest::CWidgetWindow window;
        COpenGLWidget widget;
        ASSERT_TRUE(window.Create(widget, 0, 0, 64, 64));
        widget.SetTranslationZ(row.from);
        CWatch watch(widget);
        // The modifier must be down before the scroll that reads it, and it is lifted straight
        // afterwards because it would otherwise last into the next row.
        OrvexUserSetModifiers(row.shift ? NSUInteger(NSShiftKeyMask) : 0);
        OrvexUserScroll(GLTest::Screen(widget, 32, 32), row.delta);
        OrvexUserSetModifiers(0);
        EXPECT_FLOAT_EQ(row.to, widget.GetTranslationZ());
        EXPECT_EQ(row.notified, watch.tz.Count());
        // A wheel step is a complete gesture of its own: capture begins and ends once even in the
        // rows where tz does not move.
        EXPECT_EQ(1, watch.begin.Count());
        EXPECT_EQ(1, watch.end.Count());
        EXPECT_FALSE(widget.GetCapture().IsCaptured());
    }
}

TEST(COpenGLWidget, ARightClickRestoresTheDefaultsAndNotifiesAllSixInOrderEvenWithoutAChange)
{
    const struct
    {
        const char* name;
        bool moved;
    } cases[] = {{"after a change", true}, {"with nothing changed", false}};
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        GLTest::CWidgetWindow window;
        COpenGLWidget widget;
        ASSERT_TRUE(window.Create(widget, 0, 0, 64, 64));
        // Storing a default leaves the current value alone, so the widget differs from its
        // defaults until the branch below or the click changes that.
        widget.SetDefaultTranslationZ(-6);
        widget.SetDefaultRotationY(30);
        if (row.moved)
        {
            widget.SetTranslationX(1);
            widget.SetRotationX(45);
        }
        else
        {
            // Brings the current values to the defaults by hand, so the click has nothing to
            // change and the notifications must come all the same.
            widget.SetTranslationZ(-6);
            widget.SetRotationY(30);
        }
        std::vector<std::string> journal;
        // All entries write to one journal, which records the order across the different events;
        // separate counters could not show it.
        OrvexTest::CJournalEntry tx(widget.GetTranslationXChangedEvent(), journal, "tx"),
            ty(widget.GetTranslationYChangedEvent(), journal, "ty"),
            tz(widget.GetTranslationZChangedEvent(), journal, "tz"),
            rx(widget.GetRotationXChangedEvent(), journal, "rx"), ry(widget.GetRotationYChangedEvent(), journal, "ry"),
            rz(widget.GetRotationZChangedEvent(), journal, "rz"),
            begin(widget.GetCapture().GetBeginCaptureEvent(), journal, "begin"),
            end(widget.GetCapture().GetEndCaptureEvent(), journal, "end");
        OrvexUserClick(GLTest::Screen(widget, 10, 10), 1, 1);
        // The six notifications lie between begin and end, so a listener can treat the whole reset
        // as one gesture.
        EXPECT_EQ((std::vector<std::string>{"begin", "tx", "ty", "tz", "rx", "ry", "rz", "end"}), journal);
        EXPECT_EQ(0, widget.GetTranslationX());
        EXPECT_EQ(-6, widget.GetTranslationZ());
        EXPECT_EQ(0, widget.GetRotationX());
        EXPECT_NEAR(30, widget.GetRotationY(), 1e-4f);
    }
}

TEST(COpenGLWidget, ALeftDragFromTheTrackballCentreAlongXTurnsAboutYAloneWithinOneGesture)
{
    const struct
    {
        const char* name;
        float tz;
    } cases[] = {
        {"at tz -6", -6},
        // tz 0 puts the translation in the eye plane, where it has no projection: the trackball
        // turns around the middle of the view.
        {"at the initial tz 0", 0},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        GLTest::CWidgetWindow window;
        COpenGLWidget widget;
        ASSERT_TRUE(window.Create(widget, 0, 0, 64, 64));
        widget.SetTranslationZ(row.tz);
        window.Picture("before-drag"); // the first display binds the context and sets GL up
        CWatch watch(widget);
        // The press is at the centre of the trackball and already takes the capture; the turn
        // comes from the drag that follows.
        OrvexUserPress(GLTest::Screen(widget, 32, 32), 0, 1);
        EXPECT_TRUE(widget.GetCapture().IsCaptured());
        OrvexUserDrag(GLTest::Screen(widget, 48, 32));
        EXPECT_TRUE(widget.GetCapture().IsCaptured());
        OrvexUserRelease(GLTest::Screen(widget, 48, 32));
        EXPECT_FALSE(widget.GetCapture().IsCaptured());
        EXPECT_EQ(1, watch.begin.Count());
        EXPECT_EQ(1, watch.end.Count());
        // The three rotation events fire together, once each for the drag, although x and z keep
        // their value of 0. Unlike a setter, a drag does not compare component by component.
        EXPECT_EQ("000111", watch.Counts());
        EXPECT_NEAR(0, widget.GetRotationX(), 1e-4f);
        EXPECT_NEAR(0, widget.GetRotationZ(), 1e-4f);
        // From the centre a quarter of the width along x is half the ball's radius: asin(32/63).
        EXPECT_NEAR(30.5f, std::fabs(widget.GetRotationY()), 0.5f);
        EXPECT_TRUE(GLTest::NoCurrentContext());
    }
}

TEST(COpenGLWidget, AControlDragMovesTheSceneInItsPlaneAndDraggingDownLowersIt)
{
    GLTest::CWidgetWindow window;
    COpenGLWidget widget;
    ASSERT_TRUE(window.Create(widget, 0, 0, 64, 64));
    widget.SetTranslationZ(-6);
    window.Picture("before-drag");
    CWatch watch(widget);
    OrvexUserPress(GLTest::Screen(widget, 32, 20), 0, 1);
    // Control goes down after the press, so the press is a plain left one and the modifier is met
    // by the drag.
    OrvexUserSetModifiers(NSControlKeyMask);
    OrvexUserDrag(GLTest::Screen(widget, 32, 36));
    OrvexUserSetModifiers(0);
    OrvexUserRelease(GLTest::Screen(widget, 32, 36));
    // 16 pixels of a 64-pixel view that is 2 * 6 * tan(22.5 degrees) units across at tz = -6.
    EXPECT_NEAR(-16 * 2 * 6 * std::tan(22.5 * M_PI / 180) / 64, widget.GetTranslationY(), 1e-3);
    EXPECT_EQ(0, widget.GetTranslationX());
    EXPECT_EQ("010000", watch.Counts());
    EXPECT_EQ(0, widget.GetRotationX());
}

TEST(COpenGLWidget, WithEveryPixelFormatRefusedTheWidgetIsCreatedWithoutContextAndDrawsNothing)
{
    GLTest::CWidgetWindow window;
    COpenGLWidget widget;
    {
        // The refusal covers creation alone. Formats are accepted again afterwards, yet the widget
        // must stay without a context through the input and the picture below.
        CRefusing refusing(true);
        ASSERT_TRUE(window.Create(widget, 8, 8, 32, 32));
    }
    EXPECT_EQ(nil, widget.GetOpenGLContext());
    EXPECT_STREQ("", widget.GetGLVendor());
    // Puts the scene where it would be visible, so an untouched background really means that
    // nothing was drawn.
    widget.SetTranslationZ(-6);
    OrvexUserPress(GLTest::Screen(widget, 16, 16), 0, 1);
    OrvexUserDrag(GLTest::Screen(widget, 24, 16));
    OrvexUserRelease(GLTest::Screen(widget, 24, 16));
    const OrvexTest::CRgbaImage picture = window.Picture("no-context");
    int drawn = 0;
    // Scans the whole window and not just the widget's rectangle, so a stray pixel outside it
    // would count too.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            drawn += !IsBackground(GLTest::At(picture, x, y));
    EXPECT_EQ(0, drawn);
    EXPECT_EQ(0, widget.GetRotationX());
    EXPECT_EQ(0, widget.GetRotationY());
}

TEST(COpenGLWidget, TwoWidgetsShareTheThreadEachDrawingItsOwnViewAndAFrameChangeRedoesTheProjection)
{
    GLTest::CWidgetWindow window(128, 64);
    COpenGLWidget left, right;
    ASSERT_TRUE(window.Create(left, 0, 0, 64, 64));
    ASSERT_TRUE(window.Create(right, 64, 0, 64, 64));
    left.SetTranslationZ(-6);
    right.SetTranslationZ(-6);
    right.SetRotationY(180); // the cube's back (yellow) faces the viewer, on the left of the axis
    OrvexTest::CRgbaImage picture = window.Picture("two-widgets");
    EXPECT_TRUE(Near({255, 0, 0, 255}, GLTest::At(picture, 48, 32), 8));
    // The half turn carries the cube from x = 1.5 to x = -1.5, which is column 16 of the right
    // view; 64 is where that view starts.
    EXPECT_TRUE(Near({255, 255, 0, 255}, GLTest::At(picture, 64 + 16, 32), 8));
    EXPECT_TRUE(GLTest::NoCurrentContext());
    // Twice as wide: the projection follows, so the front face moves to x = 64 + 0.36 * 64.
    right.SetPosition(Core::C2DPoint(200, 0));
    // The other view has already moved to x = 200, outside the 128 columns of the window; left in
    // place it would share columns 64 to 127 with the widened one.
    left.SetSize(Core::C2DSize(128, 64));
    picture = window.Picture("wide");
    // The height is unchanged, so the view is now about 8.28 units wide at the front face: 1.5 /
    // 4.14 = 0.36 of the half width, which gives column 87.
    EXPECT_TRUE(Near({255, 0, 0, 255}, GLTest::At(picture, 87, 32), 8));
    // Column 64 lay outside the left view before, so black here shows that the clearing covers the
    // new width.
    EXPECT_TRUE(Near({0, 0, 0, 255}, GLTest::At(picture, 64, 4), 0));
}

TEST(COpenGLWidget, ADestroyedViewIsLetGoAndTheNextViewGetsTheOneContext)
{
    GLTest::CWidgetWindow window;
    COpenGLWidget widget;
    ASSERT_TRUE(window.Create(widget, 0, 0, 64, 64));
    widget.SetTranslationZ(-6);
    window.Picture("first-view");
    id firstView = static_cast<id>(widget.GetNativeView());
    // The test's own reference keeps the view valid for the questions asked after Destroy.
    objc_msgSend(firstView, NativeViews::S("retain"));
    // A context left holding the destroyed view would keep it alive.
    widget.Destroy();
    EXPECT_EQ(nil, GUI::GetOpenGLContextView(widget.GetOpenGLContext()));
    // A count of 1 is the reference taken above and no other, so it has to be read before that one
    // is released.
    EXPECT_EQ(1u, objc_msgSend<NSUInteger>(firstView, NativeViews::S("retainCount")));
    objc_msgSend(firstView, NativeViews::S("release"));
    // The same widget gets a second view. The translation of -6 is not set again, so the red face
    // in the picture also shows that the transform outlives a view.
    ASSERT_TRUE(window.Create(widget, 0, 0, 64, 64));
    const OrvexTest::CRgbaImage picture = window.Picture("second-view");
    EXPECT_TRUE(Near({255, 0, 0, 255}, GLTest::At(picture, 48, 32), 8));
    EXPECT_EQ(static_cast<id>(widget.GetNativeView()), GUI::GetOpenGLContextView(widget.GetOpenGLContext()));
}

TEST(COpenGLWidget, AViewThatOutlivesItsWidgetNoLongerCallsIntoIt)
{
    GLTest::CWidgetWindow window;
    // Declared outside the block, since the view is examined after the widget's destructor has
    // run.
    id view = nil;
    {
        COpenGLWidget widget;
        ASSERT_TRUE(window.Create(widget, 0, 0, 32, 32));
        view = static_cast<id>(widget.GetNativeView());
        objc_msgSend(view, NativeViews::S("retain"));
    }
    // The view finds its widget through this variable; the widget's end must null it, or a later
    // message to the view would reach a destroyed object.
    EXPECT_EQ(nullptr, GUI::GetPointerVariable(view, GUI::kOpenGLWidgetMember));
    objc_msgSend(view, NativeViews::S("lockFocus")); // NSView's own, outside a display: nothing
    objc_msgSend(view, NativeViews::S("release"));
}

TEST(COpenGLWidget, AViewWithoutHeightGetsAFiniteProjection)
{
    // Both sizes have height 0, where a plain width / height has no finite result: 0 / 0 in the
    // first pass, 64 / 0 in the second.
    for (const int width : {0, 64})
    {
        SCOPED_TRACE(width);
        GLTest::CWidgetWindow window;
        COpenGLWidget widget;
        ASSERT_TRUE(window.Create(widget, 0, 0, width, 0));
        // InitGL and the matrix query act on the current context, so it is made current by hand,
        // without relying on a display of an empty view.
        Orvex::GUI::MakeOpenGLContextCurrent(widget);
        widget.InitGL();
        double matrix[16];
        glGetDoublev(GL_PROJECTION_MATRIX, matrix);
        for (int k = 0; k < 16; ++k)
            EXPECT_TRUE(std::isfinite(matrix[k])) << "element " << k;
        // Element 0 scales x. An infinite aspect ratio would make it 0, which is finite and would
        // pass the loop above, so it is checked separately.
        EXPECT_NE(0.0, matrix[0]) << "x is still projected";
        // Leaves the thread without a current context before the widget is destroyed; the cast
        // selects the overload that takes a context and not a widget.
        Orvex::GUI::MakeOpenGLContextCurrent(static_cast<id>(nil));
    }
}
