// VIEW_3D and the 3D objects: the viewer's setup and published viewpoint, the nesting of views
// and objects on the 3D container stack, the objects' attributes and published properties.

#include "SkinEngine/LookupObject.h"
#include "SkinEngine/ICollection.h"
#include "skin_ui/CGUISkinData.h"
#include "core/ICommand.h"
#include "gui/opengl/CGUI3DObjectViewer.h"
#include "gui/opengl/I3DObject.h"
#include "tests/skin_ui/SkinUITestSupport.h"
#include "widgets/opengl/C3DColorSurface.h"
#include "widgets/opengl/C3DGrid.h"
#include "widgets/opengl/C3DXYZCurves.h"
#include "widgets/opengl/PlotGL.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using SkinUITest::Problems;

using DataModel::GUIWidgets::C3DColorSurface;
using DataModel::GUIWidgets::C3DGrid;
using DataModel::GUIWidgets::C3DXYZCurves;
using GUI::OpenGL::CGUI3DObjectViewer;
using GUI::OpenGL::I3DObject;

// Curves, a surface and a parameter to bind, and sinks for the links that ask for published
// properties.
const char kModel[] =
    "<MODEL><FORMULA_CURVE id=\"ramp\" formula=\"x\"/><FORMULA_CURVE id=\"flat\" formula=\"0.5\"/>"
    "<FORMULA_SURFACE id=\"sum\" formula=\"x+y\" x_max=\"1\" y_max=\"1\" z_max=\"2\"/><PARAM id=\"p\" max=\"10\"/>"
    "<PARAM id=\"sink\" max=\"2147483648\"/><PARAM id=\"sink2\" max=\"2147483648\"/>"
    "<PARAM id=\"sink3\" max=\"2147483648\"/></MODEL>";

/// What a PROBE saw of the nesting state where it stands.
struct CSeen
{
    // Null where no VIEW_3D is open. The pointers here are borrowed from the skin, so entries may
    // be cast or followed just while that skin lives.
    I3DObject* container3D;
    GUI::IWidget* native;
    Layout::IGroupLayoutCell* container;
    std::uint32_t textColor;
};

// Lets a test compare the state before an element with the state after its end. All four values
// must match, so an entry pushed on one stack and left there makes the comparison fail.
bool operator==(CSeen const& a, CSeen const& b)
{
    return a.container3D == b.container3D && a.native == b.native && a.container == b.container &&
           a.textColor == b.textColor;
}

/// A skin whose PROBEs record the nesting state: inside a VIEW_3D the open native widget is the
/// viewer and the 3D container its root; inside a 3D object the container is the object.
class C3DSkin : public SkinUITest::CProbeSkin
{
public:
    // The callback captures this and appends to seen, so the object has to stay where it was
    // constructed. Returning true lets the parse go on and succeed, which leaves failures in
    // Parse() to the markup under test.
    C3DSkin()
    {
        probe = [this](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const&) {
            seen.push_back({handler.GetCurrent3DContainer(), handler.GetCurrentNativeParent(),
                            handler.GetCurrentContainer(), handler.GetCurrentTextColor()});
            return true;
        };
    }
    // The index counts PROBEs in the order they were met, from 0. The result is null both when
    // that PROBE did not run and when the open native widget there is no viewer, so one ASSERT_NE
    // covers both cases.
    CGUI3DObjectViewer* Viewer(std::size_t index)
    {
        return index < seen.size() ? dynamic_cast<CGUI3DObjectViewer*>(seen[index].native) : nullptr;
    }
    // Same indexing as Viewer(), but for the innermost 3D container. Asking for a type other than
    // the one that is current gives null, so a non-null result also proves the class of the object
    // the element made.
    template <class Object>
    Object* Object3D(std::size_t index)
    {
        return index < seen.size() ? dynamic_cast<Object*>(seen[index].container3D) : nullptr;
    }
    // Searches all objects of the model by their full name, such as "v.transform.rx". A missing
    // object gives null, which the tests use to show that something was not published.
    template <class Object = TParamObject>
    Object* Find(const char* name)
    {
        return LookupObject<Object>(window.skinData.GetModel().GetAllObjects(), name, false);
    }
    // Looks in the persistent collection instead of the full one, so an object that exists but is
    // not persistent gives false.
    bool IsPersistent(const char* name)
    {
        return LookupObject<TParamObject>(window.skinData.GetModel().GetPersistentObjects(), name, false) != nullptr;
    }
    // One entry for each PROBE that ran, in document order. References into it stay valid once
    // Parse() has returned, as long as no further PROBE runs.
    std::vector<CSeen> seen;
};

// Counts notifications of the event it is connected to. The tests create it after the skin and
// disconnect it before it goes out of scope, since the event would otherwise keep a reference to a
// dead object.
struct CCounter : Core::ICommand
{
    void Execute() override { ++count; }
    int count = 0;
};

/// Takes the plot objects' colour calls for its lifetime.
class CColorRecorder : public DataModel::GUIWidgets::IPlotGL
{
public:
    // Installing the recorder hands back the interface that was active, and the destructor puts it
    // back. Recorders therefore have to end in the reverse order of their creation, which block
    // scope provides.
    CColorRecorder() : m_previous(DataModel::GUIWidgets::SetPlotGL(this)) {}
    ~CColorRecorder() override { DataModel::GUIWidgets::SetPlotGL(m_previous); }
    // A copy would put m_previous back a second time, possibly while another recorder is
    // installed.
    CColorRecorder(CColorRecorder const&) = delete;
    CColorRecorder& operator=(CColorRecorder const&) = delete;
    // Apart from Color4f() the calls are ignored, so an object's DrawContent() can run without a
    // GL context.
    void PolygonMode(GLenum, GLenum) override {}
    void Begin(GLenum) override {}
    void End() override {}
    // Turns each channel from 0..1 into 0..255 with rounding and drops alpha: 1, 0, 0 becomes
    // "255,0,0", and 0.5 gives 127.5 + 0.5, so 128. Text makes a failed comparison readable.
    void Color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat) override
    {
        colors.push_back(std::to_string(int(r * 255.0f + 0.5f)) + "," + std::to_string(int(g * 255.0f + 0.5f)) + "," +
                         std::to_string(int(b * 255.0f + 0.5f)));
    }
    void Vertex3f(GLfloat, GLfloat, GLfloat) override {}
    void EnableClientState(GLenum) override {}
    void DisableClientState(GLenum) override {}
    void VertexPointer(GLint, GLenum, GLsizei, void const*) override {}
    // Colours passed as an array are not recorded; the recorder sees just those set through
    // Color4f().
    void ColorPointer(GLint, GLenum, GLsizei, void const*) override {}
    void DrawElements(GLenum, GLsizei, GLenum, void const*) override {}
    // Every Color4f() call in order, repeats included. Tests clear it between two objects drawn
    // with the same recorder.
    std::vector<std::string> colors;

private:
    DataModel::GUIWidgets::IPlotGL* m_previous;
};

// Parses one view per row and reads the viewer back, then moves it and resets it to show that the
// attributes also define the home viewpoint.
TEST(View3DElements, TheViewTakesItsRatiosAndHomeViewpointWithAnglesInDegrees)
{
    struct CRow
    {
        const char* name;
        const char* attributes;
        // Translation in scene units, rotation in degrees and the scale that the three ratio
        // attributes set, in the order the rows list them.
        float tx, ty, tz, rx, ry, rz, sx, sy, sz;
        // Stays 0 where the markup gives no size.
        int width, height;
    };
    // What the view computes from 30 degrees: radians with the exact constant, read back.
    const float radians30 = float(30.0 * 0.017453292519943295);
    // The expected value takes the same path as the viewer's: degrees to a float in radians and
    // back. The float rounding on the way may leave a result a little off 30, and the check of the
    // Y rotation below is exact, so a plain 30 could fail.
    const float degrees30 = float(180.0 * double(radians30) * (1.0 / M_PI));
    // A row left without a transform expects -2 for the Z translation, not 0.
    const CRow rows[] = {
        {"no attributes: two units in front, unturned, ratios 1", "", 0, 0, -2, 0, 0, 0, 1, 1, 1, 0, 0},
        {"translation and size",
         "transform.tx=\"0.5\" transform.ty=\"-1\" transform.tz=\"-5\" width=\"120\" height=\"80\"", 0.5f, -1, -5, 0, 0,
         0, 1, 1, 1, 120, 80},
        {"rotation in degrees", "transform.rx=\"90\" transform.ry=\"30\" transform.rz=\"-45\"", 0, 0, -2, 90, degrees30,
         -45, 1, 1, 1, 0, 0},
        {"ratios above the published range scale as written", "x_ratio=\"2\" y_ratio=\"0.5\" z_ratio=\"3\"", 0, 0, -2,
         0, 0, 0, 2, 0.5f, 3, 0, 0},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        C3DSkin skin;
        // The nested PROBE is what gives the test its pointer to the viewer; without it seen would
        // stay empty.
        ASSERT_TRUE(skin.Parse(std::string("<VIEW_3D ") + row.attributes + "><PROBE/></VIEW_3D>")) << skin.Log();
        CGUI3DObjectViewer* viewer = skin.Viewer(0);
        ASSERT_NE(nullptr, viewer);
        EXPECT_NE(nullptr, skin.seen[0].container3D) << "the root is the current 3D container";
        EXPECT_EQ(row.tx, viewer->GetTranslationX());
        EXPECT_EQ(row.ty, viewer->GetTranslationY());
        EXPECT_EQ(row.tz, viewer->GetTranslationZ());
        // X and Z are compared with a tolerance because their rows hold plain degrees, which have
        // not been through the conversion to radians.
        EXPECT_NEAR(row.rx, viewer->GetRotationX(), 1e-4f);
        EXPECT_EQ(row.ry, viewer->GetRotationY());
        EXPECT_NEAR(row.rz, viewer->GetRotationZ(), 1e-4f);
        EXPECT_EQ(row.sx, viewer->GetScaleX());
        EXPECT_EQ(row.sy, viewer->GetScaleY());
        EXPECT_EQ(row.sz, viewer->GetScaleZ());
        EXPECT_EQ(row.width, viewer->GetSize().width);
        EXPECT_EQ(row.height, viewer->GetSize().height);
        // A right click goes back to the home viewpoint.
        viewer->SetTranslationX(3.0f);
        // Neither 3 for the translation nor 10 for the angle is a home value in any row, so a
        // ResetView() that did nothing would fail in each of them.
        viewer->SetRotationY(10.0f);
        viewer->ResetView();
        EXPECT_EQ(row.tx, viewer->GetTranslationX());
        EXPECT_EQ(row.ry, viewer->GetRotationY());
    }
}

// Covers both directions of a published property: a write to the object moves the viewer, and a
// change of the viewer shows up in the object and notifies its listeners.
TEST(View3DElements, TheViewPublishesWhatTheSkinAsksForWithItsRangesAndFollowsTheViewpoint)
{
    // The links and texts stand before the view in the markup. The view's names are thus asked for
    // ahead of the element that has to provide them, and the parse must still succeed.
    C3DSkin skin;
    ASSERT_TRUE(skin.Parse(std::string(kModel) +
                           "<PARAM_LINK from=\"v.x_ratio\" to=\"sink\"/>"
                           "<PARAM_LINK from=\"v.transform.rx\" to=\"sink2\"/>"
                           "<PARAM_LINK from=\"v.transform.tz\" to=\"sink3\"/>"
                           "<TEXT string_id=\"v.vendor\"/><TEXT string_id=\"v.renderer\"/>"
                           "<TEXT string_id=\"v.version\"/>"
                           "<VIEW_3D id=\"v\" x_ratio=\"2\" transform.rx=\"90\"><PROBE/></VIEW_3D>"))
        << skin.Log();
    CGUI3DObjectViewer* viewer = skin.Viewer(0);
    ASSERT_NE(nullptr, viewer);

    struct CRow
    {
        const char* name;
        // The value doubles as the expected default, because both come from the attribute or from
        // the view's own default.
        float minimum, maximum, value;
    };
    // x_ratio is 2 although its published maximum is 1: the starting value comes from the markup
    // and is not limited by the range.
    const CRow rows[] = {
        {"v.x_ratio", 0, 1, 2},
        {"v.transform.rx", -180, 180, 90},
        {"v.transform.tz", -20, 0, -2},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        TParamObject* object = skin.Find(row.name);
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(row.minimum, object->GetInfo().GetMin());
        EXPECT_EQ(row.maximum, object->GetInfo().GetMax());
        EXPECT_EQ(2, object->GetInfo().GetType());
        EXPECT_NEAR(row.value, object->GetValue(), 1e-4f);
        // The default follows the attribute too, so resetting the parameter leads back to the
        // viewpoint the skin wrote.
        EXPECT_NEAR(row.value, object->GetInfo().GetDefault(), 1e-4f);
        EXPECT_STREQ(row.name, object->GetInfo().GetName());
    }
    // Only what the skin names.
    EXPECT_EQ(nullptr, skin.Find("v.y_ratio"));
    // One linked transform property does not bring in the others; tx stays out although rx and tz
    // are published.
    EXPECT_EQ(nullptr, skin.Find("v.transform.tx"));
    // A link alone makes an ordinary object. Persistence has to be asked for with
    // persistent_viewpoint, which this view does not set.
    EXPECT_FALSE(skin.IsPersistent("v.transform.rx"));

    // No GL context in this window: the texts are empty.
    for (const char* name : {"v.vendor", "v.renderer", "v.version"})
    {
        SCOPED_TRACE(name);
        TConstStringObject* text = skin.Find<TConstStringObject>(name);
        ASSERT_NE(nullptr, text);
        EXPECT_STREQ("", text->GetValue());
    }

    TParamObject* rx = skin.Find("v.transform.rx");
    ASSERT_NE(nullptr, rx);
    // From the object to the viewer. -30 lies inside the published range of -180 to 180, and the
    // tolerance allows for the conversion to radians.
    rx->SetValue(-30.0f);
    EXPECT_NEAR(-30.0f, viewer->GetRotationX(), 1e-4f);
    CCounter changes;
    rx->GetValueChangedEvent().ConnectRef(changes);
    viewer->SetRotationX(45.0f);
    // One change of the viewer gives exactly one notification; an object that wrote the value back
    // and notified again would count 2.
    EXPECT_EQ(1, changes.count);
    EXPECT_NEAR(45.0f, rx->GetValue(), 1e-4f);
    // The counter is destroyed before the skin, so the event must let go of it first.
    rx->GetValueChangedEvent().Disconnect(&changes);
    TParamObject* ratio = skin.Find("v.x_ratio");
    ASSERT_NE(nullptr, ratio);
    // Inside the range 0 to 1, and exactly representable as a float, so the scale can be compared
    // without a tolerance.
    ratio->SetValue(0.25f);
    EXPECT_EQ(0.25f, viewer->GetScaleX());
}

// No link or text names a transform property here, so persistent_viewpoint by itself must create
// the objects.
TEST(View3DElements, APersistentViewpointMakesTheSixTransformObjectsAndResetNotifiesThemInOrder)
{
    C3DSkin skin;
    ASSERT_TRUE(skin.Parse("<VIEW_3D id=\"v\" persistent_viewpoint=\"true\" transform.ty=\"1\"><PROBE/></VIEW_3D>"
                           "<VIEW_3D id=\"w\" persistent_viewpoint=\"True\"/>"))
        << skin.Log();
    CGUI3DObjectViewer* viewer = skin.Viewer(0);
    ASSERT_NE(nullptr, viewer);
    // The order matters as well as the names: the list is compared with the order of the
    // notifications after the reset.
    const char* const names[] = {"v.transform.tx", "v.transform.ty", "v.transform.tz",
                                 "v.transform.rx", "v.transform.ry", "v.transform.rz"};
    std::vector<std::string> order;
    // Appends its own name when the event fires, so six listeners sharing one vector reveal the
    // sequence and any repeats.
    struct CNamed : Core::ICommand
    {
        CNamed(std::vector<std::string>& order, std::string name) : order(order), name(std::move(name)) {}
        void Execute() override { order.push_back(name); }
        std::vector<std::string>& order;
        std::string name;
    };
    // Held by pointer because the events keep references to the listeners: objects stored directly
    // in the vector would move when it grows.
    std::vector<std::unique_ptr<CNamed>> listeners;
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        TParamObject* object = skin.Find(name);
        ASSERT_NE(nullptr, object);
        EXPECT_TRUE(skin.IsPersistent(name));
        listeners.push_back(std::make_unique<CNamed>(order, name));
        object->GetValueChangedEvent().ConnectRef(*listeners.back());
    }
    EXPECT_EQ(1.0f, skin.Find("v.transform.ty")->GetValue());
    // Only the exact "true" asks for them.
    EXPECT_EQ(nullptr, skin.Find("w.transform.tx"));
    EXPECT_EQ("", Problems(skin.log));

    // The view still stands at its home viewpoint, so the reset changes no value. All six objects
    // must notify all the same, once each.
    viewer->ResetView();
    EXPECT_EQ(std::vector<std::string>(std::begin(names), std::end(names)), order);
    // The listeners are destroyed before the skin, so each one is taken off its event here.
    for (std::size_t i = 0; i < listeners.size(); ++i)
        skin.Find(names[i])->GetValueChangedEvent().Disconnect(listeners[i].get());
}

// The id decides two things at once: whether the viewer's capture is passed on to the skin, and
// whether the view has names to publish under. An empty id counts as none.
TEST(View3DElements, OnlyAViewWithAnIdCountsItsDragsAsGesturesOfTheSkinAndPublishes)
{
    struct CRow
    {
        const char* name;
        const char* element;
        // Whether the skin data reports a capture while the viewer holds one.
        bool counted;
    };
    const CRow rows[] = {
        {"with an id", "<VIEW_3D id=\"v\"><PROBE/></VIEW_3D>", true},
        {"without an id", "<VIEW_3D><PROBE/></VIEW_3D>", false},
        {"with an empty id", "<VIEW_3D id=\"\"><PROBE/></VIEW_3D>", false},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        C3DSkin skin;
        ASSERT_TRUE(skin.Parse(row.element)) << skin.Log();
        CGUI3DObjectViewer* viewer = skin.Viewer(0);
        ASSERT_NE(nullptr, viewer);
        // Stands for a drag without needing mouse input or a window on screen. It has to be paired
        // with EndCapture(), after which the skin must be free again in every row.
        viewer->GetCapture().BeginCapture();
        EXPECT_EQ(row.counted, skin.window.skinData.IsCaptured());
        viewer->GetCapture().EndCapture();
        EXPECT_FALSE(skin.window.skinData.IsCaptured());
    }

    // Without an id nothing is published, under no form of the names; the links then find
    // nothing.
    C3DSkin skin;
    // Tries the bare property name and the name behind a dot, the two forms an empty prefix could
    // lead to. persistent_viewpoint is set too, so even a direct request for the transform objects
    // must create none.
    EXPECT_FALSE(skin.Parse("<MODEL><PARAM id=\"sink\"/></MODEL>"
                            "<PARAM_LINK from=\"transform.tx\" to=\"sink\"/>"
                            "<PARAM_LINK from=\".transform.tx\" to=\"sink\"/>"
                            "<PARAM_LINK from=\"x_ratio\" to=\"sink\"/><TEXT string_id=\"vendor\"/>"
                            "<VIEW_3D persistent_viewpoint=\"true\"><PROBE/></VIEW_3D>"));
    // The parse fails because of the links, yet the view itself was made; the missing objects
    // below are therefore not due to a missing view.
    ASSERT_NE(nullptr, skin.Viewer(0));
    EXPECT_EQ(nullptr, skin.Find("transform.tx"));
    EXPECT_EQ(nullptr, skin.Find(".transform.tx"));
    EXPECT_EQ(nullptr, skin.Find("x_ratio"));
    EXPECT_EQ(nullptr, skin.Find<TConstStringObject>("vendor"));
}

// The model already holds a parameter called v.x_ratio, so the view cannot add its own under that
// name. The other two requested properties are still expected, which shows that one refusal does
// not stop the publishing.
TEST(View3DElements, APublicationTheModelRefusesFailsTheViewButTheOthersAreStillMade)
{
    C3DSkin skin;
    EXPECT_FALSE(skin.Parse("<MODEL><PARAM id=\"v.x_ratio\"/><PARAM id=\"sink\"/><PARAM id=\"sink2\"/></MODEL>"
                            "<PARAM_LINK from=\"v.x_ratio\" to=\"sink\"/>"
                            "<PARAM_LINK from=\"v.transform.tz\" to=\"sink2\"/>"
                            "<TEXT string_id=\"v.version\"/>"
                            "<VIEW_3D id=\"v\"><PROBE/></VIEW_3D>"));
    ASSERT_NE(nullptr, skin.Viewer(0)) << "the viewer stays in place";
    EXPECT_NE(nullptr, skin.Find("v.transform.tz"));
    EXPECT_NE(nullptr, skin.Find<TConstStringObject>("v.version"));
}

// The eight PROBEs sit at 0 outside, 1 in the outer view, 2 in the refused one, 3 after it, 4 in a
// grid, 5 after a grid holding a refused view, 6 outside again and 7 in a second view.
TEST(View3DElements, ANestedViewIsRefusedAndItsEndLeavesTheEnclosingEntriesInPlace)
{
    C3DSkin skin;
    EXPECT_FALSE(skin.Parse("<PROBE/>"
                            "<VIEW_3D text_color=\"#0000ff\"><PROBE/>"
                            "<VIEW_3D text_color=\"#00ff00\" width=\"10\"><PROBE/></VIEW_3D>"
                            "<PROBE/><GRID_3D><PROBE/></GRID_3D>"
                            "<GRID_3D><VIEW_3D/></GRID_3D><PROBE/>"
                            "</VIEW_3D>"
                            "<PROBE/>"
                            "<VIEW_3D><PROBE/></VIEW_3D>"));
    // One message for each of the two nested views, then one for the parse as a whole: a refusal
    // does not stop the parser, so the later elements are still handled and can be checked.
    EXPECT_EQ("0:Cannot instantiate a 3D viewer within another\n"
              "0:Cannot instantiate a 3D viewer within another\n"
              "0:Fatal error: skin parsing failed\n",
              Problems(skin.log));
    ASSERT_EQ(8u, skin.seen.size());
    // Reference states for the comparisons below: what holds outside any view and what holds
    // directly inside the outer one.
    CSeen const& outside = skin.seen[0];
    CSeen const& inView = skin.seen[1];
    ASSERT_NE(nullptr, skin.Viewer(1));
    // Inside the refused view only its text colour applies.
    EXPECT_EQ(inView.container3D, skin.seen[2].container3D);
    // Had the refused element pushed a viewer of its own, the native parent would differ here.
    EXPECT_EQ(inView.native, skin.seen[2].native);
    // Green comes from the refused view, while the outer view has blue, so the text colour is
    // handled apart from the creation of the viewer.
    EXPECT_EQ(0x00ff00u, skin.seen[2].textColor);
    // After its end the outer view's entries are current again.
    EXPECT_TRUE(inView == skin.seen[3]);
    // If the end of the refused view had popped an entry it did not push, the outer container
    // would be gone and this grid would be refused as well.
    EXPECT_NE(nullptr, skin.Object3D<C3DGrid>(4)) << "a later object still lands in the outer view";
    EXPECT_TRUE(inView == skin.seen[5]) << "a view refused inside a 3D object";
    // The outer view's end must remove exactly its own entries, the text colour among them.
    EXPECT_TRUE(outside == skin.seen[6]);
    // A view after the first one's end is accepted.
    ASSERT_NE(nullptr, skin.Viewer(7));
    EXPECT_NE(skin.Viewer(1), skin.Viewer(7));
    EXPECT_NE(nullptr, skin.seen[7].container3D);
    // The second view has a root of its own; objects placed in it do not land in the first view.
    EXPECT_NE(inView.container3D, skin.seen[7].container3D);
}

// Runs the same markup for three element names. The first PROBE sits inside the refused object and
// the second after it, which shows whether the refusal touched the nesting state.
TEST(View3DElements, A3DObjectOutsideAViewLogsTheErrorAndCreatesNothing)
{
    for (const char* name : {"GRID_3D", "COLOR_SURFACE_3D", "XY_CURVES_3D"})
    {
        SCOPED_TRACE(name);
        C3DSkin skin;
        // A string, so that the opening and the closing tag can be built from the same name.
        const std::string element(name);
        // An object made here would belong to nothing: the leak check would see it.
        EXPECT_FALSE(skin.Parse("<" + element + " id=\"o\"><PROBE/></" + element + "><PROBE/>"));
        EXPECT_EQ("0:Cannot create 3D Object outside of a 3D Viewer\n0:Fatal error: skin parsing failed\n",
                  Problems(skin.log));
        // The children of a refused object are still parsed, so the inner PROBE has run too.
        ASSERT_EQ(2u, skin.seen.size());
        EXPECT_EQ(nullptr, skin.seen[0].container3D);
        EXPECT_TRUE(skin.seen[0] == skin.seen[1]) << "nothing was pushed";
    }
}

// Each row gives an opening tag and a check; the loop closes the tag, puts a PROBE inside and
// hands the parsed skin to the check.
TEST(View3DElements, The3DObjectsReadTheirAttributesAsWritten)
{
    struct CRow
    {
        const char* name;
        // Just the opening tag; the loop derives the closing one from it.
        const char* element;
        // Runs after a successful parse, with the object under test at index 0.
        std::function<void(C3DSkin&)> check;
    };
    const CRow rows[] = {
        {"defaults: opaque, visible, solid, 1024 positions", "<COLOR_SURFACE_3D>",
         [](C3DSkin& skin) {
             auto* surface = skin.Object3D<C3DColorSurface>(0);
             // Opacity is a factor with 1 as opaque, but the attribute is not limited to that: the
             // next row reads 50 from "50%", the percent sign being ignored.
             EXPECT_EQ(1.0f, surface->GetOpacity());
             EXPECT_TRUE(surface->IsVisible());
             EXPECT_EQ(C3DColorSurface::kSolid, surface->GetDrawStyle());
         }},
        {"\"50%\" is an opacity of 50", "<GRID_3D opacity=\"50%\">",
         [](C3DSkin& skin) { EXPECT_EQ(50.0f, skin.Object3D<C3DGrid>(0)->GetOpacity()); }},
        {"only \"false\" hides", "<XY_CURVES_3D visible=\"False\">",
         [](C3DSkin& skin) {
             auto* curves = skin.Object3D<C3DXYZCurves>(0);
             // The comparison is case-sensitive, so "False" leaves the object visible.
             EXPECT_TRUE(curves->IsVisible());
             // This row gives no positions_count, so it is also the check of the default.
             EXPECT_EQ(1024, curves->GetPositionsCount());
         }},
        {"\"false\" hides", "<COLOR_SURFACE_3D visible=\"false\" draw_style=\"points\">",
         [](C3DSkin& skin) {
             auto* surface = skin.Object3D<C3DColorSurface>(0);
             EXPECT_FALSE(surface->IsVisible());
             EXPECT_EQ(C3DColorSurface::kPoints, surface->GetDrawStyle());
         }},
        {"wireframe, surface axes without prefix",
         "<COLOR_SURFACE_3D draw_style=\"wireframe\" x_zoom=\"2\" z_zoom=\"4\">",
         [](C3DSkin& skin) {
             auto* surface = skin.Object3D<C3DColorSurface>(0);
             EXPECT_EQ(C3DColorSurface::kWireframe, surface->GetDrawStyle());
             EXPECT_EQ(2.0f, surface->GetViewer().GetXConfig().GetZoom());
             // y_zoom is not written and stays at 1, so neither of its neighbours leaks into this
             // axis.
             EXPECT_EQ(1.0f, surface->GetViewer().GetYConfig().GetZoom());
             EXPECT_EQ(4.0f, surface->GetViewer().GetZConfig().GetZoom());
         }},
        {"\"Wireframe\" is solid", "<COLOR_SURFACE_3D draw_style=\"Wireframe\">",
         [](C3DSkin& skin) { EXPECT_EQ(C3DColorSurface::kSolid, skin.Object3D<C3DColorSurface>(0)->GetDrawStyle()); }},
        {"curve viewers under x_curve. and y_curve.",
         "<XY_CURVES_3D x_curve.x_zoom=\"2\" y_curve.y_zoom=\"3\" x_zoom=\"5\" positions_count=\"7\">",
         [](C3DSkin& skin) {
             // Four zooms tell the two viewers and their two axes apart. The bare x_zoom of 5
             // carries no curve prefix and reaches neither viewer: the X axis reads 2 in one and 1
             // in the other.
             auto* curves = skin.Object3D<C3DXYZCurves>(0);
             EXPECT_EQ(2.0f, curves->GetXViewer().GetXConfig().GetZoom());
             EXPECT_EQ(1.0f, curves->GetXViewer().GetYConfig().GetZoom());
             EXPECT_EQ(1.0f, curves->GetYViewer().GetXConfig().GetZoom());
             EXPECT_EQ(3.0f, curves->GetYViewer().GetYConfig().GetZoom());
             EXPECT_EQ(7, curves->GetPositionsCount());
         }},
        {"curves bound behind x_ and y_", "<XY_CURVES_3D x_curve_id=\"ramp\" y_curve_id=\"flat\">",
         [](C3DSkin& skin) {
             auto* curves = skin.Object3D<C3DXYZCurves>(0);
             // Compares addresses, not contents: the viewer has to refer to the model's own object
             // for later changes of the curve to show.
             EXPECT_EQ(skin.Find<TConstCurveObject>("ramp"), &curves->GetXViewer().GetCurve());
             EXPECT_EQ(skin.Find<TConstCurveObject>("flat"), &curves->GetYViewer().GetCurve());
         }},
        {"surface bound", "<COLOR_SURFACE_3D surface_id=\"sum\">",
         [](C3DSkin& skin) {
             EXPECT_EQ(skin.Find<TConstSurfaceObject>("sum"),
                       &skin.Object3D<C3DColorSurface>(0)->GetViewer().GetSurface());
         }},
        {"grid axes each under their prefix", "<GRID_3D y_param_info_id=\"p.info\" z_zoom=\"3\" zoom=\"9\">",
         [](C3DSkin& skin) {
             auto* grid = skin.Object3D<C3DGrid>(0);
             // The bare zoom of 9 names no axis, so the X axis keeps 1.
             EXPECT_EQ(1.0f, grid->GetXConfig().GetZoom());
             EXPECT_EQ(3.0f, grid->GetZConfig().GetZoom());
             EXPECT_EQ(skin.Find<DataModel::Objects::IConstParamInfo>("p.info"), &grid->GetYConfig().GetParamInfo());
             // An axis without a parameter id uses the info of the model's fallback parameter, so
             // GetParamInfo() has an object to refer to even when nothing is bound.
             EXPECT_EQ(&skin.window.skinData.GetModel().GetFallbackParam().GetInfo(),
                       &grid->GetXConfig().GetParamInfo());
         }},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        C3DSkin skin;
        const std::string element(row.element);
        // Cuts the element's name out of the tag. In "<GRID_3D opacity=...>" the first space is at
        // position 8, so 7 characters from position 1 give GRID_3D; a tag without attributes ends
        // its name at the ">".
        const std::string name = element.substr(1, element.find_first_of(" >") - 1);
        ASSERT_TRUE(skin.Parse(std::string(kModel) + "<VIEW_3D>" + element + "<PROBE/></" + name + "></VIEW_3D>"))
            << skin.Log();
        ASSERT_EQ(1u, skin.seen.size());
        // The checks use the cast container without testing it, so an empty one has to stop the
        // test here.
        ASSERT_NE(nullptr, skin.seen[0].container3D);
        row.check(skin);
    }
}

// Draws two curve objects through the recorder to see their colours, then uses a surface nested in
// the first to see which parent hears of its changes.
TEST(View3DElements, CurvesWithoutColourDrawInTheViewsTextColourAndHoldTheirNestedSurface)
{
    C3DSkin skin;
    ASSERT_TRUE(skin.Parse(std::string(kModel) +
                           "<PARAM_LINK from=\"s.visible\" to=\"sink\"/><PARAM_LINK from=\"s.opacity\" to=\"sink2\"/>"
                           "<VIEW_3D text_color=\"#ff0000\"><PROBE/>"
                           "<XY_CURVES_3D x_curve_id=\"ramp\" y_curve_id=\"ramp\"><PROBE/>"
                           "<COLOR_SURFACE_3D id=\"s\"><PROBE/></COLOR_SURFACE_3D></XY_CURVES_3D>"
                           "<XY_CURVES_3D color=\"#00ff00\"><PROBE/></XY_CURVES_3D>"
                           "</VIEW_3D>"))
        << skin.Log();
    // In order: the view itself, the curves without a colour, the surface nested in them, and the
    // curves with their own colour.
    ASSERT_EQ(4u, skin.seen.size());
    auto* red = skin.Object3D<C3DXYZCurves>(1);
    auto* surface = skin.Object3D<C3DColorSurface>(2);
    auto* green = skin.Object3D<C3DXYZCurves>(3);
    ASSERT_NE(nullptr, red);
    ASSERT_NE(nullptr, surface);
    ASSERT_NE(nullptr, green);
    {
        // Lives for this block, so the previous drawing interface is back before the rest of the
        // test runs.
        CColorRecorder recorder;
        red->DrawContent();
        ASSERT_FALSE(recorder.colors.empty());
        for (std::string const& color : recorder.colors)
            EXPECT_EQ("255,0,0", color);
        // Drops the first object's colours, or the entry at index 0 would still be its red.
        recorder.colors.clear();
        green->DrawContent();
        ASSERT_FALSE(recorder.colors.empty());
        // This object binds no curves and still sets its own colour first, instead of the view's
        // red.
        EXPECT_EQ("0,255,0", recorder.colors[0]);
    }

    // The surface is the curves' child: its changes reach the curves, not the sibling.
    CCounter redChanges, greenChanges;
    // Both objects are watched because they are siblings in one view: the count on the second
    // shows that a change goes up to the parent and does not spread sideways.
    red->GetChangedEvent().ConnectRef(redChanges);
    green->GetChangedEvent().ConnectRef(greenChanges);
    TParamObject* opacity = skin.Find("s.opacity");
    TParamObject* visible = skin.Find("s.visible");
    ASSERT_NE(nullptr, opacity);
    ASSERT_NE(nullptr, visible);
    EXPECT_STREQ("s.visible", visible->GetInfo().GetName());
    opacity->SetValue(0.5f);
    EXPECT_EQ(0.5f, surface->GetOpacity());
    // One write, one notification at the parent.
    EXPECT_EQ(1, redChanges.count);
    // A flag is published as a number, with 0 for hidden.
    visible->SetValue(0.0f);
    EXPECT_FALSE(surface->IsVisible());
    EXPECT_EQ(0.0f, visible->GetValue());
    // The counter runs on from the opacity change, so 2 means one more notification.
    EXPECT_EQ(2, redChanges.count);
    EXPECT_EQ(0, greenChanges.count);
    // The counters are destroyed before the skin and its objects.
    red->GetChangedEvent().Disconnect(&redChanges);
    green->GetChangedEvent().Disconnect(&greenChanges);
}

// Checks two integer properties published as float parameters, one whose starting value lies below
// its range and one whose maximum does not fit into an int.
TEST(View3DElements, ThePublishedDrawStyleAndPositionsCountWriteThroughWithinTheirRanges)
{
    C3DSkin skin;
    ASSERT_TRUE(skin.Parse(std::string(kModel) +
                           "<PARAM_LINK from=\"s.draw_style\" to=\"sink\"/>"
                           "<PARAM_LINK from=\"c.positions_count\" to=\"sink2\"/>"
                           "<VIEW_3D><COLOR_SURFACE_3D id=\"s\" draw_style=\"points\"><PROBE/></COLOR_SURFACE_3D>"
                           "<XY_CURVES_3D id=\"c\"><PROBE/></XY_CURVES_3D></VIEW_3D>"))
        << skin.Log();
    auto* surface = skin.Object3D<C3DColorSurface>(0);
    auto* curves = skin.Object3D<C3DXYZCurves>(1);
    ASSERT_NE(nullptr, surface);
    ASSERT_NE(nullptr, curves);
    TParamObject* style = skin.Find("s.draw_style");
    ASSERT_NE(nullptr, style);
    // Points lie below the published range.
    EXPECT_EQ(1.0f, style->GetInfo().GetMin());
    EXPECT_EQ(2.0f, style->GetInfo().GetMax());
    // The markup's "points" is reported as 0 although the minimum is 1; the starting value is not
    // raised to the range.
    EXPECT_EQ(0.0f, style->GetValue());
    // The lowest value of the published range, which selects the wireframe.
    style->SetValue(1.0f);
    EXPECT_EQ(C3DColorSurface::kWireframe, surface->GetDrawStyle());

    TParamObject* positions = skin.Find("c.positions_count");
    ASSERT_NE(nullptr, positions);
    // 2147483648 is 2 to the power of 31, one more than INT_MAX. A float cannot hold 2147483647,
    // and this is its nearest neighbour.
    EXPECT_EQ(2147483648.0f, positions->GetInfo().GetMax());
    EXPECT_EQ(1024.0f, positions->GetValue());
    positions->SetValue(2147483648.0f);
    // The maximum is one too large for an int, and converting such a float directly is undefined
    // behaviour in C++. The write must therefore end at INT_MAX, not at a negative count.
    EXPECT_EQ(INT_MAX, curves->GetPositionsCount());
}

} // namespace
} // namespace Orvex::SkinEngine

// In a skin window on screen: the view's native creation, its GL context and the window's
// picture.

#include "tests/skin_ui/OnScreenSkin.h"

namespace Orvex::SkinEngine {
namespace {

/// A skin window of 200 x 150 in a framework window on one 1280 x 800 screen.
class View3DWindowTest : public ::testing::Test
{
protected:
    bool Load(std::string const& text) { return m_screen.Load(text); }

    // Gives the first viewer among the skin's widgets, or null. The pointer belongs to the loaded
    // skin, so it has to be fetched again after a Destroy() and a new Load().
    CGUI3DObjectViewer* Viewer()
    {
        for (GUI::IChildCreate* widget : m_skin.GetSkinData().GetWidgets())
            if (auto* viewer = dynamic_cast<CGUI3DObjectViewer*>(widget))
                return viewer;
        return nullptr;
    }

    template <class Object = TParamObject>
    Object* Find(const char* name)
    {
        return m_screen.Find<Object>(name);
    }

    /// The window's PNG (kept in $ORVEX_TEST_PNG_DIR when set), read back.
    OrvexTest::CRgbaImage Picture(std::string const& name) { return m_screen.Render(name + ".png"); }

    // Must stay declared before m_skin, which is bound to a member of it: members are initialised
    // in the order of their declaration.
    SkinUITest::COnScreenSkin m_screen{200, 150};
    CGUISkinWindow& m_skin = m_screen.skin;
};

// Loads the same markup twice with a Destroy() between. The first load shows the GL texts, the
// second shows that the moved viewpoint was kept.
TEST_F(View3DWindowTest, TheGLTextsAreFilledOnceTheViewExistsAndAChangedViewpointComesBackAfterAReload)
{
    // The texts come before the view, so they are laid out ahead of the GL context that supplies
    // their content.
    const std::string skin = "<SKIN width=\"200\" height=\"150\"><ROW><TEXT string_id=\"v.vendor\"/>"
                             "<TEXT string_id=\"v.renderer\"/><TEXT string_id=\"v.version\"/></ROW>"
                             "<VIEW_3D id=\"v\" persistent_viewpoint=\"true\" width=\"64\" height=\"64\"/></SKIN>";
    ASSERT_TRUE(Load(skin)) << SkinUITest::FormatLog(m_skin.GetMessageLog());
    CGUI3DObjectViewer* viewer = Viewer();
    ASSERT_NE(nullptr, viewer);
    // The GL strings need a context, which requires the native window to exist; otherwise the
    // texts would be empty, as they are in the tests without a screen.
    ASSERT_TRUE(viewer->IsCreated());
    for (const char* name : {"v.vendor", "v.renderer", "v.version"})
    {
        SCOPED_TRACE(name);
        TConstStringObject* text = Find<TConstStringObject>(name);
        ASSERT_NE(nullptr, text);
        EXPECT_STRNE("", text->GetValue());
    }
    EXPECT_STREQ(viewer->GetGLVendor(), Find<TConstStringObject>("v.vendor")->GetValue());
    EXPECT_STREQ(viewer->GetGLVersion(), Find<TConstStringObject>("v.version")->GetValue());

    // The user turns and moves the scene.
    viewer->SetTranslationX(1.5f);
    viewer->SetTranslationZ(-4.0f);
    // Three of the six values are changed and the rest left alone, so the reload can be checked
    // for both.
    viewer->SetRotationY(20.0f);
    // Ends the first skin. The viewer pointer is stale from here until it is fetched again.
    m_skin.Destroy();

    ASSERT_TRUE(Load(skin)) << SkinUITest::FormatLog(m_skin.GetMessageLog());
    viewer = Viewer();
    ASSERT_NE(nullptr, viewer);
    // The markup has no transform attributes, so a fresh view would stand at 0, 0, -2. The values
    // 1.5 and -4 can come just from what was kept across the reload.
    EXPECT_EQ(1.5f, viewer->GetTranslationX());
    EXPECT_EQ(0.0f, viewer->GetTranslationY());
    EXPECT_EQ(-4.0f, viewer->GetTranslationZ());
    // The angle passes through radians, hence the tolerance.
    EXPECT_NEAR(20.0f, viewer->GetRotationY(), 1e-4f);
}

// Renders the window and sorts its pixels: outside the view's frame every one must be the
// background, inside it they are the clear colour or part of the surface.
TEST_F(View3DWindowTest, ASurfaceInAViewIsDrawnInsideTheViewsFrameOnly)
{
    // The surface x * y over the unit square, centred and tilted towards the eye, its low
    // corner blue and its high corner yellow.
    ASSERT_TRUE(
        Load("<SKIN width=\"200\" height=\"150\" background_color=\"#102030\">"
             "<MODEL><FORMULA_SURFACE id=\"sum\" formula=\"x*y\" x_max=\"1\" y_max=\"1\" z_max=\"1\"/></MODEL>"
             "<VIEW_3D width=\"160\" height=\"120\" transform.rx=\"-35\" transform.rz=\"20\" transform.tz=\"-2.5\">"
             "<COLOR_SURFACE_3D surface_id=\"sum\" low_color=\"#0000ff\" high_color=\"#ffff00\" "
             "x_position=\"-0.5\" y_position=\"-0.5\"/></VIEW_3D></SKIN>"))
        << SkinUITest::FormatLog(m_skin.GetMessageLog());
    const OrvexTest::CRgbaImage image = Picture("view3d");
    // The frame used below follows from these sizes: a view of 160 x 120 centred in 200 x 150
    // leaves (200 - 160) / 2 = 20 pixels at the sides and (150 - 120) / 2 = 15 above and below.
    ASSERT_EQ(200, image.width);
    ASSERT_EQ(150, image.height);
    // The view is centred in the window's cell; the GL clear colour shows around the surface.
    const int left = 20, top = 15, right = 180, bottom = 135;
    int wrongOutside = 0, surface = 0, blue = 0, yellow = 0, other = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const std::uint8_t* p = image.At(x, y);
            const bool inside = x >= left && x < right && y >= top && y < bottom;
            if (!inside)
            {
                // Adds 1 for a pixel that differs from #102030 in any channel, so a scene drawn
                // past its frame is counted.
                wrongOutside += p[0] != 0x10 || p[1] != 0x20 || p[2] != 0x30;
                continue;
            }
            // Pure black is the clear colour and does not count as surface.
            if (p[0] == 0 && p[1] == 0 && p[2] == 0)
                continue;
            ++surface;
            // The limits leave some room around pure blue and yellow, since few pixels lie exactly
            // on a corner of the surface.
            blue += p[0] < 40 && p[1] < 40 && p[2] > 215;
            yellow += p[0] > 215 && p[1] > 215 && p[2] < 40;
            // Between blue and yellow in hue: never red.
            other += p[0] > 100 && p[1] < 60;
        }
    EXPECT_EQ(0, wrongOutside) << "the window's background around the view";
    // The view has 160 * 120 = 19200 pixels, so this asks for a little over a tenth of them.
    EXPECT_GT(surface, 2000) << "the surface fills a good part of the view";
    EXPECT_GT(blue, 0) << "its low corner";
    EXPECT_GT(yellow, 0) << "its high corner";
    // Blending from #0000ff to #ffff00 raises red and green together, so strong red with little
    // green cannot come from the right colour scale.
    EXPECT_EQ(0, other);
    // Two pixels in from the corner, clear of the frame's edge and of the tilted surface.
    const std::uint8_t* corner = image.At(left + 2, top + 2);
    EXPECT_EQ(0, corner[0] + corner[1] + corner[2]) << "the clear colour at the view's corner";
}

// Changes the number of items from 1 to 0 to 2 and renders after each step, so that both the
// removal of an item's object from the scene and the adding of new ones are drawn.
TEST_F(View3DWindowTest, AnObjectOfACollectionItemLeavesTheViewWithItsItem)
{
    // Under AddressSanitizer a surface left behind would be drawn from its item's freed model.
    ASSERT_TRUE(Load("<SKIN width=\"200\" height=\"150\" background_color=\"#102030\">"
                     "<MODEL><FORMULA_SURFACE id=\"sum\" formula=\"x*y\" x_max=\"1\" y_max=\"1\" z_max=\"1\"/></MODEL>"
                     "<VIEW_3D width=\"160\" height=\"120\" transform.rx=\"-35\" transform.rz=\"20\" "
                     "transform.tz=\"-2.5\"><COLLECTION id=\"c\" count=\"1\"><COLOR_SURFACE_3D surface_id=\"sum\" "
                     "x_position=\"-0.5\" y_position=\"-0.5\"/></COLLECTION></VIEW_3D></SKIN>"))
        << SkinUITest::FormatLog(m_skin.GetMessageLog());
    auto* collection = Find<DataModel::ICollection>("c");
    ASSERT_NE(nullptr, collection);
    // Neither the window's background nor the view's clear colour.
    auto drawn = [](OrvexTest::CRgbaImage const& image) {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
            {
                const std::uint8_t* p = image.At(x, y);
                const bool background = p[0] == 0x10 && p[1] == 0x20 && p[2] == 0x30;
                // Sums the channels to detect black: a pixel counts when it is neither #102030 nor
                // 0, 0, 0.
                count += !background && p[0] + p[1] + p[2] != 0;
            }
        return count;
    };
    EXPECT_GT(drawn(Picture("view3d-item")), 2000);
    collection->SetCount(0);
    // Exactly 0, not merely fewer: no pixel of the removed item's surface may remain.
    EXPECT_EQ(0, drawn(Picture("view3d-no-item")));
    collection->SetCount(2);
    // Both items have the same position and surface, so they cover the same pixels and the limit
    // stays what it was for one.
    EXPECT_GT(drawn(Picture("view3d-two-items")), 2000);
}

// Finds the white square in each picture by the average position and the number of its pixels, and
// compares both with the first row.
TEST_F(View3DWindowTest, AnObjectsPositionMovesItInTheScene)
{
    // A white unit square seen from the front, 3 units away: the 120 pixels of the view's
    // height span 2 * 3 * tan(22.5 degrees) units, about 48 pixels a unit; x runs to the right
    // and y up the picture.
    struct CRow
    {
        const char* name;
        const char* position;
        // Picture rows count downwards, so a move up is negative. With 120 / 2.485 = 48.3 pixels a
        // unit, half a unit gives 24.1 and 0.3 units give 14.5.
        double dx, dy; // pixels the centre of the square moves from the first row's
        // Half a unit nearer means 2.5 units away instead of 3. The sides grow by 3 / 2.5 = 1.2
        // and the area by 1.44.
        bool larger;
    };
    // The centred row has to come first, because the others are measured against it.
    const CRow rows[] = {
        {"centred", "x_position=\"-0.5\" y_position=\"-0.5\"", 0, 0, false},
        {"half a unit to the right", "x_position=\"0\" y_position=\"-0.5\"", 24.1, 0, false},
        {"0.3 units up", "x_position=\"-0.5\" y_position=\"-0.2\"", 0, -14.5, false},
        {"half a unit nearer", "x_position=\"-0.5\" y_position=\"-0.5\" z_position=\"0.5\"", 0, 0, true},
    };
    double x0 = 0.0, y0 = 0.0;
    // 0 means that no reference has been taken yet.
    int area0 = 0;
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The formula is 0 everywhere, so the whole square takes the low colour, white, and is
        // easy to tell from the rest.
        ASSERT_TRUE(Load(std::string("<SKIN width=\"200\" height=\"150\" background_color=\"#102030\">"
                                     "<MODEL><FORMULA_SURFACE id=\"flat\" formula=\"0\" x_max=\"1\" y_max=\"1\" "
                                     "z_max=\"1\"/></MODEL><VIEW_3D width=\"160\" height=\"120\" "
                                     "transform.tz=\"-3\"><COLOR_SURFACE_3D surface_id=\"flat\" "
                                     "low_color=\"#ffffff\" ") +
                         row.position + "/></VIEW_3D></SKIN>"))
            << SkinUITest::FormatLog(m_skin.GetMessageLog());
        const OrvexTest::CRgbaImage image = Picture("view3d-position");
        // The picture is already read back, so the skin can go before the next row loads its own.
        m_skin.Destroy();
        double x = 0.0, y = 0.0;
        int area = 0;
        for (int py = 0; py < image.height; ++py)
            for (int px = 0; px < image.width; ++px)
            {
                const std::uint8_t* p = image.At(px, py);
                // White passes in all three channels, while the background #102030 and the black
                // clear colour stay far below.
                if (p[0] > 128 && p[1] > 128 && p[2] > 128)
                {
                    x += px;
                    y += py;
                    ++area;
                }
            }
        // Guards the divisions that follow, and makes sure that the first row leaves a reference
        // area other than 0.
        ASSERT_GT(area, 100);
        x /= area;
        y /= area;
        if (area0 == 0)
        {
            x0 = x;
            y0 = y;
            area0 = area;
        }
        // Two pixels of slack for the rasterised edges, small against the moves of 14.5 and 24.1.
        EXPECT_NEAR(x0 + row.dx, x, 2.0);
        EXPECT_NEAR(y0 + row.dy, y, 2.0);
        // The limit of 1.25 lies between an unchanged area and the 1.44 of the nearer square. With
        // about 48 x 48 = 2304 pixels at first, the limit is 2880 and the nearer square has about
        // 3300. Rows that merely shift the square must stay below it.
        EXPECT_EQ(row.larger, area > area0 * 5 / 4) << area << " pixels, " << area0 << " at first";
    }
}

} // namespace
} // namespace Orvex::SkinEngine
