/*
 * Feeds small skin files to the factory of a recording window and checks what is left behind: pass
 * messages in the log, creation and stacking lines in the journal, parameter bindings and
 * requested ids. The fixture registers three test elements whose static callbacks use the handler
 * as a widget element does: push state, hand the widget to the skin data, queue its creation, and
 * take the pushes back at the end tag. Log, journal and window are shared within a test, so
 * parsing again there calls for clearing the log, resetting the factory and clearing the skin data
 * first.
 */
#include "skin_ui/CSkinUIFactory.h"

#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ISkinModelExposure.h"
#include "SkinEngine/LookupObject.h"
#include "SkinUITestSupport.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/IConstAction.h"
#include "graphics/C2DRectangleGraphics.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CResourcesManager.h"
#include "gui/osx/SystemOpen.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace Orvex::SkinEngine {
namespace {

using SkinUITest::CBoundWidget;
using SkinUITest::Journal;

/// The parse of one skin through a skin window's factory, with two test elements: TEST_WIDGET
/// (a native widget bound to "param_id", its "fail" attribute "true" makes the start fail) and
/// its pre-parse collector.
class SkinUIFactory : public ::testing::Test
{
protected:
    // The members are already built when this body runs, so the factory is ready to take the
    // elements, and they are registered before a test can parse.
    SkinUIFactory()
    {
        CSkinUIElementsHandler::CExtraElement element;
        element.name = "TEST_WIDGET";
        element.collect = &Collect;
        element.start = &Start;
        element.end = &End;
        element.context = this;
        factory.GetElementsHandler().AddExtraElement(element);

        // No collect callback, so this element requests nothing in the pre-parse, and no context,
        // as StartLight and End ignore theirs.
        CSkinUIElementsHandler::CExtraElement light;
        light.name = "TEST_LIGHT";
        light.start = &StartLight;
        light.end = &End;
        factory.GetElementsHandler().AddExtraElement(light);

        // No end callback: StartTip pushes nothing, so there is nothing to pop.
        CSkinUIElementsHandler::CExtraElement tip;
        tip.name = "TEST_TIP";
        tip.start = &StartTip;
        tip.context = this;
        factory.GetElementsHandler().AddExtraElement(tip);
    }

    // A light widget in the current light parent; its children are built inside it.
    static bool StartLight(void*, CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes)
    {
        // This push and the container push are both undone by the one PopElementState in End.
        handler.PushFontAndTextColor(attributes);
        handler.PushContainer(nullptr);
        auto* widget = new GUI::LightWidgets::CGraphicsLightWidget(new Graphics::C2DRectangleGraphics, true);
        handler.GetSkinUI().AddLightWidget(widget);
        // The parent has to be read before the push below, which makes this widget the current
        // light parent. It is null for a light element that is not inside another one.
        if (GUI::ILightWidget* parent = handler.GetCurrentLightParent())
            parent->AddChild(widget, false);
        // The native parent is passed on unchanged with the light widget on top, so children see
        // both and are created in the light widget.
        handler.PushOpenWidget(handler.GetCurrentNativeParent(), widget);
        return true;
    }
    // A child that is only created, as a tool tip is; it pushes nothing.
    static bool StartTip(void* context, CSkinUIElementsHandler& handler,
                         Containers::IConstNamedAttributes const& attributes)
    {
        auto& test = *static_cast<SkinUIFactory*>(context);
        const char* name = attributes.GetValue("name");
        auto* tip = new SkinUITest::CRecordingWidget(test.journal, name != nullptr ? name : "");
        handler.GetSkinUI().AddWidget(tip);
        // A tip is queued for creation only and does not count as a sibling: after tip0 the first
        // real widget of the window is still put "at the back", not above the tip.
        handler.QueueWindowOpen(tip);
        return true;
    }

    // Runs in the pre-parse and requests the id in "param_id", so that the model has the parameter
    // by the time the link phase looks it up.
    static bool Collect(void*, CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes)
    {
        return handler.CollectParamId(attributes);
    }
    static bool Start(void* context, CSkinUIElementsHandler& handler,
                      Containers::IConstNamedAttributes const& attributes)
    {
        auto& test = *static_cast<SkinUIFactory*>(context);
        handler.PushFontAndTextColor(attributes);
        handler.PushContainer(nullptr);
        const char* name = attributes.GetValue("name");
        // The widget starts on the fallback parameter, so its pointer is valid even if no id is
        // given or the id is unknown.
        auto* widget = new CBoundWidget(test.journal, name != nullptr ? name : "",
                                        handler.GetSkinUI().GetModel().GetFallbackParam());
        handler.GetSkinUI().AddWidget(widget);
        handler.ConnectParam(*widget, attributes, nullptr);
        // Only queued here. The journal stays empty until the build step runs the queue, which a
        // failed parse does not reach.
        handler.QueueWidgetOpen(widget);
        // The null light parent makes children go into this native widget, even when it stands
        // inside a light one itself.
        handler.PushOpenWidget(widget, nullptr);
        test.widgets.push_back(widget);
        // The failure is reported last, after the widget is registered, queued and pushed, so a
        // failing element leaves the same state behind as a good one.
        return !Containers::AttributeEquals(attributes, "fail", "true");
    }
    // Serves both TEST_WIDGET and TEST_LIGHT, whose start callbacks make the same pushes, and
    // takes them back in reverse order.
    static bool End(void*, CSkinUIElementsHandler& handler)
    {
        handler.PopOpenWidget();
        handler.PopElementState();
        return true;
    }

    // Each call overwrites the same skin.xml. The text colour is not 0, so an entry left on the
    // colour stack can be told from an empty stack.
    std::string Skin(std::string const& body)
    {
        // Without light mode the window is the native parent of the skin's top-level widgets.
        return folder.Write("skin.xml", "<SKIN text_color=\"#102030\" light_mode=\"false\">" + body + "</SKIN>");
    }
    std::string Log() const { return SkinUITest::FormatLog(log); }
    /// The pass messages of the log, in order.
    std::string Passes() const
    {
        std::string passes;
        for (int i = 0; i < log.GetCount(); ++i)
        {
            // Compared as whole texts, so other messages in the log do not disturb the expected
            // sequence.
            const std::string text = log.GetMessage(i).text.GetString();
            if (text == "Pre-Parsing the model..." || text == "Parsing the skin..." || text == "Building widgets...")
                passes += text + "\n";
        }
        return passes;
    }
    TParamObject& Fallback() { return window.skinData.GetModel().GetFallbackParam(); }

    // The window, parser and factory below keep hold of the log, and members are destroyed in
    // reverse order, so it has to be declared before them.
    CoreUtilities::CMemMessageLog log;
    // Widgets owned by the window's skin data write into this list, so it must outlive the window.
    Journal journal;
    std::vector<CBoundWidget*> widgets; // owned by the skin data
    SkinUITest::CTempFolder folder;
    SkinUITest::CTestSkinWindow window{journal, &log};
    CSkinParser parser{log};
    // Declared last and so destroyed first, while the log, parser and window it points to still
    // exist.
    CSkinUIFactory factory{&log, &parser, &window, &GUI::GetResourcesManager()};
};

TEST_F(SkinUIFactory, ParseWithoutPreParseRunsBothPassesAndAPreParseIsNotRepeated)
{
    const std::string kAllPasses = "Pre-Parsing the model...\nParsing the skin...\nBuilding widgets...\n";
    const std::string path = Skin("<TEST_WIDGET name=\"a\"/>");
    ASSERT_TRUE(factory.Parse(path.c_str())) << Log();
    EXPECT_EQ(kAllPasses, Passes());

    // Log, factory and skin data are all put back, so the next parse starts fresh and its messages
    // are counted from zero.
    log.Clear();
    factory.ResetState();
    window.skinData.Clear();
    // PreParse logs the first message and Parse must add just the other two. A repeated pre-parse
    // would show its line twice.
    ASSERT_TRUE(factory.PreParse(path.c_str()));
    ASSERT_TRUE(factory.Parse(path.c_str()));
    EXPECT_EQ(kAllPasses, Passes()) << "the parse after PreParse does not pre-parse again";

    // No PreParse this time: the first line must come back, which shows that the earlier pre-parse
    // is not taken as still valid.
    log.Clear();
    factory.ResetState();
    window.skinData.Clear();
    ASSERT_TRUE(factory.Parse(path.c_str()));
    EXPECT_EQ(kAllPasses, Passes()) << "a second Parse pre-parses again";
}

TEST_F(SkinUIFactory, AFailingHandlerFailsTheParseReadsOnAndCreatesNoWidget)
{
    // The failing element stands between two good ones, so that c proves reading goes on and a
    // proves that widgets queued before the failure are dropped too.
    const std::string path =
        Skin("<TEST_WIDGET name=\"a\"/><TEST_WIDGET name=\"b\" fail=\"true\"/><TEST_WIDGET name=\"c\"/>");
    EXPECT_FALSE(factory.Parse(path.c_str()));
    EXPECT_NE(std::string::npos, Log().find("0:Fatal error: skin parsing failed\n")) << Log();
    ASSERT_EQ(3u, widgets.size()) << "the elements after the failure are still handled";
    // The streamed message is evaluated only when the check fails, and then the journal has a
    // first entry.
    EXPECT_TRUE(journal.empty()) << journal.front();
    factory.ResetState(); // deletes the queued commands unrun
    EXPECT_TRUE(journal.empty());
}

TEST_F(SkinUIFactory, QueuedWidgetsAreCreatedInOrderEachAboveItsPreviousSiblingOnly)
{
    const std::string path = Skin("<TEST_WIDGET name=\"a\"/>"
                                  "<TEST_WIDGET name=\"b\"><TEST_WIDGET name=\"c\"/><TEST_WIDGET name=\"d\"/>"
                                  "</TEST_WIDGET>"
                                  "<TEST_WIDGET name=\"e\"/>");
    ASSERT_TRUE(factory.Parse(path.c_str())) << Log();
    // Each goes above the last one queued into the same view: c, b's first child, below all
    // in b (a is in the window), and e above b, not above d.
    EXPECT_EQ((Journal{"create a in window", "a at the back", "create b in window", "b above a", "create c in b",
                       "c at the back", "create d in b", "d above c", "create e in window", "e above b"}),
              journal);
    // An element that pushed without popping would leave its widget or colour behind here.
    CSkinUIElementsHandler& handler = factory.GetElementsHandler();
    EXPECT_EQ(nullptr, handler.GetCurrentNativeParent()) << "the open-widget stack ends empty";
    EXPECT_EQ(0u, handler.GetCurrentTextColor()) << "the text colour stack ends empty";
}

TEST_F(SkinUIFactory, InsideALightWidgetWidgetsAndTipsAreCreatedInItAndOutsideInTheNativeParent)
{
    const std::string path = Skin("<TEST_TIP name=\"tip0\"/>"
                                  "<TEST_WIDGET name=\"a\"><TEST_TIP name=\"tip1\"/></TEST_WIDGET>"
                                  "<TEST_LIGHT><TEST_WIDGET name=\"b\"/><TEST_TIP name=\"tip2\"/>"
                                  "<TEST_LIGHT><TEST_WIDGET name=\"c\"/></TEST_LIGHT></TEST_LIGHT>"
                                  "<TEST_WIDGET name=\"d\"/>");
    // The journal is compared whole, so it also checks what is absent: b and c get no placing
    // line, since widgets created in a light widget are not stacked among native siblings.
    ASSERT_TRUE(factory.Parse(path.c_str())) << Log();
    // d goes above a, the last native widget queued into the window: the light widget between
    // them has no native view there.
    EXPECT_EQ((Journal{"create tip0 in window", "create a in window", "a at the back", "create tip1 in a",
                       "create b in a light widget", "create tip2 in a light widget", "create c in a light widget",
                       "create d in window", "d above a"}),
              journal);
}

TEST_F(SkinUIFactory, AWidgetIsBoundInTheLinkPhaseAndBackOnTheFallbackAfterUnload)
{
    const std::string path = Skin("<MODEL><PARAM id=\"gain\" max=\"2\"/></MODEL>"
                                  "<TEST_WIDGET name=\"bound\" param_id=\"gain\"/>"
                                  "<TEST_WIDGET name=\"unknown\" param_id=\"nope\"/>"
                                  "<TEST_WIDGET name=\"no id\"/>");
    // The unknown id fails the link phase, and so the parse.
    EXPECT_FALSE(factory.Parse(path.c_str()));
    // An assertion rather than an expectation, because the checks below index three widgets.
    ASSERT_EQ(3u, widgets.size());
    auto* gain = LookupObject<TParamObject>(window.skinData.GetModel().GetConstAllObjects(), "gain", false);
    ASSERT_NE(nullptr, gain) << "the pre-parse requested it" << Log();
    // Compared by address: the widget must hold the model's own object, not one that is merely
    // equal.
    EXPECT_EQ(gain, widgets[0]->param);
    EXPECT_EQ(&Fallback(), widgets[1]->param);
    EXPECT_EQ(&Fallback(), widgets[2]->param);
    EXPECT_NE(std::string::npos, Log().find("0:nope: Unknown identifier (object does not exist).\n")) << Log();
    // The message starts with the log type and the id, so an empty id would read "0:" followed by
    // ": Unknown", which is the text searched for.
    EXPECT_EQ(std::string::npos, Log().find("0:: Unknown")) << "an element without its id binds nothing";

    // The widgets outlive the unload and are still read below, so they must have let go of the
    // model's parameters by then.
    window.skinData.Unload();
    EXPECT_EQ(&Fallback(), widgets[0]->param);
    // Reading through the pointer shows that the fallback is still usable after the unload.
    EXPECT_STREQ("Parameter not found", widgets[0]->param->GetInfo().GetComment());
}

TEST_F(SkinUIFactory, ThePrePassRequestsTheIdsThatEachElementNames)
{
    struct CCase
    {
        const char* element;
        const char* requested; // ";"-separated
    };
    // The rows cover elements with one id and with several. The last one names no parameter
    // itself: its six ids are built from the element's id "v" and a suffix.
    const CCase cases[] = {
        {"<TEXT string_id=\"s\"/>", "s"},
        {"<TOOLTIP string_id=\"s\"/>", "s"},
        {"<IMAGE_PARAM_KNOB param_id=\"p\"/>", "p"},
        {"<PARAM_TOOLTIP param_id=\"p\"/>", "p"},
        {"<XY_PARAM_PAD x_param_id=\"x\" y_param_id=\"y\" z_param_id=\"z\"/>", "x;y;z"},
        {"<XY_ZOOM_SELECT_PAD x_param_id=\"a\" y_param_id=\"b\" x_zoom_param_id=\"c\" y_zoom_param_id=\"d\" "
         "x_offset_param_id=\"e\" y_offset_param_id=\"f\"/>",
         "a;b;c;d;e;f"},
        {"<RULER param_info_id=\"i\"/>", "i"},
        {"<GRID x_param_info_id=\"x\" y_param_info_id=\"y\" z_param_info_id=\"z\"/>", "x;y;z"},
        {"<CURVE_GRAPH curve_id=\"c\"/>", "c"},
        {"<XY_CURVES_3D x_curve_id=\"x\" y_curve_id=\"y\"/>", "x;y"},
        {"<COLOR_SURFACE_3D surface_id=\"s\"/>", "s"},
        {"<INVISIBLE_ACTION_BUTTON action_id=\"a\" action=\"b\"/>", "a;b"},
        {"<VIEW_3D id=\"v\" persistent_viewpoint=\"true\"/>",
         "v.transform.tx;v.transform.ty;v.transform.tz;v.transform.rx;v.transform.ry;v.transform.rz"},
    };
    for (CCase const& row : cases)
    {
        SCOPED_TRACE(row.element);
        // Each row gets its own log, window, parser and factory, so that an id requested by an
        // earlier row, such as "s", cannot satisfy a later one.
        CoreUtilities::CMemMessageLog caseLog;
        SkinUITest::CTestSkinWindow caseWindow(journal, &caseLog);
        CSkinParser caseParser(caseLog);
        CSkinUIFactory caseFactory(&caseLog, &caseParser, &caseWindow, &GUI::GetResourcesManager());
        const std::string path = folder.Write("prepass.xml", std::string("<SKIN>") + row.element + "</SKIN>");
        // Only the pre-parse runs, so the ids need not exist in a model: requesting them is
        // enough.
        ASSERT_TRUE(caseFactory.PreParse(path.c_str())) << SkinUITest::FormatLog(caseLog);
        ISkinModelExposure& exposure = caseWindow.skinData.GetModel().GetExposure();
        std::string ids = row.requested;
        // Splits the list at each ";". For "x;y" the first round takes "x" and moves start to 2,
        // the second finds no separator, takes "y" up to the end at 3 and sets start to 4, which
        // ends the loop.
        for (std::size_t start = 0; start <= ids.size();)
        {
            const std::size_t end = std::min(ids.find(';', start), ids.size());
            const std::string id = ids.substr(start, end - start);
            EXPECT_TRUE(exposure.IsRequested(id.c_str())) << id;
            start = end + 1;
        }
        // Guards against an exposure that says yes to whatever it is asked.
        EXPECT_FALSE(exposure.IsRequested("other"));
    }
}

TEST_F(SkinUIFactory, APersistentViewpointWithoutIdRequestsNothing)
{
    const std::string path = folder.Write("view.xml", "<SKIN><VIEW_3D id=\"\" persistent_viewpoint=\"true\"/></SKIN>");
    ASSERT_TRUE(factory.PreParse(path.c_str()));
    // This is the name that an empty id and the suffix would give, as "v" gives "v.transform.tx".
    EXPECT_FALSE(window.skinData.GetModel().GetExposure().IsRequested(".transform.tx"));
}

TEST_F(SkinUIFactory, ASkinActionOpensItsUrlWithTheSystemOpenProgram)
{
    const std::string record = folder.File("record");
    // The script appends each argument on a line of its own, so a split argument, an extra one or
    // a second run would change the recorded text.
    const std::string recorder =
        folder.Write("recorder", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + record + "'\n");
    // The file is written without execute permission, and the system needs it to start the script.
    ASSERT_EQ(0, chmod(recorder.c_str(), 0755));
    // The button is what names the action: its action_id makes the pre-parse request "open" from
    // the model.
    const std::string path =
        Skin("<MODEL><FUNCTION_INVOKE_ACTION id=\"open\" function=\"OpenUrl\" arg_url=\"'https://example.com/x'\"/>"
             "</MODEL><INVISIBLE_ACTION_BUTTON action_id=\"open\"/>");
    ASSERT_TRUE(factory.Parse(path.c_str())) << Log();
    auto* action =
        LookupObject<DataModel::Objects::IConstAction>(window.skinData.GetModel().GetConstAllObjects(), "open", false);
    ASSERT_NE(nullptr, action) << "the pre-parse requested it";
    GUI::SetSystemOpenProgram(recorder.c_str());
    action->Execute();
    // Put back right after the action, so that later code does not start the script.
    GUI::SetSystemOpenProgram(nullptr);
    // The file is read at once, so the check relies on Execute returning only after the program
    // has finished.
    std::ifstream in(record);
    std::ostringstream recorded;
    recorded << in.rdbuf();
    EXPECT_EQ("https://example.com/x\n", recorded.str());
}

} // namespace
} // namespace Orvex::SkinEngine
