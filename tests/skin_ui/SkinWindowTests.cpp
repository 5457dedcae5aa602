// The skin window: loading and unloading a skin with its native view, the kept model state
// and its streaming, opacity, refresh mode, the window event across threads and the undo rule.

#include "tools/CSkinWindowHost.h"
#include "skin_ui/CGUISkinWindow.h"
#include "SkinEngine/ISkinModelExposure.h"
#include "SkinEngine/LookupObject.h"
#include "gui/EventIndexes.h"
#include "gui/IMouseEvent.h"
#include "SkinEngine/SkinModelObjectTypes.h"
#include "SkinUITestSupport.h"
#include "core/C2DRectangle.h"
#include "core/C2DSize.h"
#include "core/CThreadInvokerSerializer.h"
#include "core/TCommand.h"
#include "datamodel/CCaptureParam.h"
#include "gui/CTextLightWidget.h"
#include "gui/osx/CFrameWindow.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"
#include "serialization/CXmlDataObject.h"
#include "serialization/IHistoryManager.h"
#include "widgets/gui/CGUIImageParamKnob.h"

#include "platform/foundation/Foundation.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using SkinUITest::CTempFolder;
using SkinUITest::FormatLog;

namespace {

/// The stand-in's standard window frame above the content.
constexpr int kTitleBarHeight = 22;

// sel_registerName hands back the same selector for the same name on every call, so the tests can
// ask by name without keeping one.
SEL S(char const* name) { return sel_registerName(name); }

/// Pumps the calling thread's run loop until done() or thirty seconds passed.
bool RunLoopUntil(std::function<bool()> const& done)
{
    // The steady clock keeps the limit independent of changes to the system time. done() is asked
    // before the limit is looked at, so a condition that already holds returns true without
    // running the loop, and one that becomes true in the last slice still counts as success.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // The slice is at most 10 ms and, because of the last argument, ends as soon as one source
        // was handled, so done() is asked again soon after each delivery. With no source or timer
        // in the mode the call returns at once and the loop simply repeats.
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, true);
    }
    return true;
}

/// Runs the run loop for a while, so that late posts would have arrived.
void Drain(double seconds = 0.15)
{
    // The length is cut to whole milliseconds: 0.15 becomes 150 and 0.1 becomes 100.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    // There is no early way out as in RunLoopUntil: that something does not arrive can only be
    // checked by waiting the whole time. Callers compare their counters afterwards.
    while (std::chrono::steady_clock::now() < deadline)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, true);
}

/// Counts its runs and the thread of the last one.
struct CCounter : public Core::ICommand
{
    void Execute() override
    {
        ++count;
        thread = std::this_thread::get_id();
    }
    // Atomic, because a command can run on another thread than the one that reads the count.
    std::atomic<int> count{0};
    // Before the first run this is the default id, which equals no running thread. A comparison
    // with the test's own thread therefore fails when the command never ran.
    std::thread::id thread;
};

/// A skin with a persistent parameter "gain" (default 0.25) in its model.
std::string PersistentSkin(const std::string& skinAttributes = "width=\"300\" height=\"200\"")
{
    // The attributes go into the tag as they are, so callers pass whole name="value" pairs with
    // their quotes. The tests write values other than the default 0.25, so that a kept value can
    // be told from a freshly built parameter.
    return "<SKIN " + skinAttributes +
           "><MODEL><PARAM id=\"gain\" min=\"0\" max=\"1\" default=\"0.25\" persistent=\"true\"/></MODEL></SKIN>";
}

/// A framework window of 300 x 200 on one 1280 x 800 screen, with a skin window loaded in it.
class SkinWindowTest : public ::testing::Test
{
protected:
    // The frame is created on the first call and reused later, so a test may load, destroy and
    // load again. A false result can also mean that the frame or its content widget is missing,
    // not just that the skin was refused.
    bool Load(const std::string& text)
    {
        if (!m_frame.IsCreated() && !m_frame.CreateWithNativeParent(nullptr))
            return false;
        GUI::IWidget* content = m_frame.GetContentWidget();
        if (content == nullptr)
            return false;
        // The counter gives each load a file of its own, skin0.xml, then skin1.xml, and it also
        // advances when the load fails. The file lies in the same folder as the pictures the tests
        // write, which is where a skin's image="knob.png" is found.
        const std::string path = m_folder.Write("skin" + std::to_string(m_loads++) + ".xml", text);
        return m_skin.CreateInParent(*content, path.c_str(), true);
    }

    TParamObject* Gain()
    {
        // Looked up anew on each call, because unloading empties the model: a pointer taken before
        // Destroy() must not be used after it. The result is null while no model holds "gain".
        return LookupObject<TParamObject>(m_skin.GetSkinData().GetModel().GetConstAllObjects(), "gain", false);
    }

    /// The window's state as the body of a "Preset" document.
    std::string Saved()
    {
        Serialization::CXmlDataObject document("Preset", 0);
        // A non-fatal check, since the fatal macros return without a value and cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(m_skin.Serialize(document));
        // SaveToString hands over an array that the caller has to release with delete[], so the
        // text is copied first. On failure a marker is returned that none of the searched entries
        // match, and it shows up in the test's output.
        char* text = nullptr;
        if (!document.SaveToString(text))
            return "<failed>";
        std::string printed(text);
        delete[] text;
        return printed;
    }

    bool Restore(const std::string& body)
    {
        Serialization::CXmlDataObject document("Preset", 0);
        const std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset>" + body + "</Preset>";
        // Checked here and not returned, so that malformed XML in a test is not mistaken for a
        // refusal by Deserialize(), whose result is the one passed on.
        EXPECT_TRUE(document.LoadFromString(text.c_str(), static_cast<int>(text.size())));
        return m_skin.Deserialize(document);
    }

    /// Saves the skin window as a PNG file (kept in ORVEX_TEST_PNG_DIR when that is set, to be
    /// looked at) and reads it back.
    void Picture(const std::string& name, OrvexTest::CRgbaImage& image)
    {
        // An unset and an empty variable are treated alike: both put the picture into the
        // temporary folder of this test.
        const char* keep = std::getenv("ORVEX_TEST_PNG_DIR");
        const std::string path =
            (keep != nullptr && *keep != '\0' ? std::string(keep) : m_folder.File("")) + "/" + name;
        // The fatal macros need a void function, which is why the image comes back through a
        // reference. They end this function and not the calling test.
        ASSERT_TRUE(OrvexWindowWritePNG(reinterpret_cast<NSWindow*>(m_skin.GetNativeWindow()), path.c_str()));
        std::string error;
        ASSERT_TRUE(OrvexTest::ReadPng(path, image, &error)) << error;
    }

    /// The frame in window coordinates of the first light widget of the class that the skin built.
    template <class Widget>
    Core::C2DRectangle FrameOf()
    {
        // The first match in the order of the skin's list wins, and a class derived from Widget
        // matches too, so a skin measured this way should hold one such widget. Without a match
        // the test is marked as failed but goes on with an empty rectangle.
        for (GUI::ILightWidget* widget : m_skin.GetSkinData().GetLightWidgets())
            if (dynamic_cast<Widget*>(widget) != nullptr)
            {
                const Core::C2DPoint at = widget->GetPositionInWindow();
                const Core::C2DSize size = widget->GetSize();
                return Core::C2DRectangle(at.x, at.y, size.width, size.height);
            }
        ADD_FAILURE() << "no such widget";
        return Core::C2DRectangle(0, 0, 0, 0);
    }

    // Declared before the host and therefore destroyed after it: the skin and picture files still
    // exist while the windows are taken down.
    CTempFolder m_folder;
    int m_loads = 0;
    CSkinWindowHost m_host;
    // Both references point into m_host. Members are initialised in the order of their
    // declaration, so the host has to stay above them.
    GUI::CFrameWindow& m_frame = m_host.GetFrame();
    CGUISkinWindow& m_skin = m_host.GetSkinWindow();
};

} // namespace

namespace {

/// The entries of a model state holding "gain" at the value.
std::string StateEntries(const std::string& value, bool withCounts = true)
{
    // Builds one group per kind of object, each led by its count; only the parameter group has an
    // entry. Without the last group the text has the shape that the rows for the old form use. The
    // value is pasted in unchecked.
    return "<paramStates><paramCount>1</paramCount><param0><name>gain</name><value>" + value +
           "</value></param0></paramStates><curveStates><curveCount>0</curveCount></curveStates>"
           "<surfaceStates><surfaceCount>0</surfaceCount></surfaceStates>"
           "<stringStates><stringCount>0</stringCount></stringStates>" +
           std::string(withCounts ? "<collectionCountStates><collectionCount>0</collectionCount>"
                                    "</collectionCountStates>"
                                  : "");
}

} // namespace

TEST_F(SkinWindowTest, ReloadingTheSkinBringsThePersistentValuesBackAndAnUnloadedWindowWritesTheKeptState)
{
    CCounter loadedChanges;
    m_skin.GetLoadedChangedEvent().ConnectRef(loadedChanges);
    ASSERT_TRUE(Load(PersistentSkin())) << FormatLog(m_skin.GetMessageLog());
    EXPECT_TRUE(m_skin.IsLoaded());
    EXPECT_EQ(1, loadedChanges.count);
    EXPECT_EQ(0, m_skin.GetMessageLog().GetCount()) << "the log is emptied after the load";
    ASSERT_NE(nullptr, Gain());
    EXPECT_FLOAT_EQ(0.25f, Gain()->GetValue());
    // Differs from the default 0.25, so finding 0.75 later proves that the value was carried over
    // and not rebuilt from the skin.
    Gain()->SetValue(0.75f);

    m_skin.Destroy();
    EXPECT_FALSE(m_skin.IsLoaded());
    // The counter was at 1 after the load; unloading raises the same event once more.
    EXPECT_EQ(2, loadedChanges.count);
    EXPECT_EQ(nullptr, Gain()) << "unloading clears the model";

    // The model is empty at this point, so the 0.75 in the text can come only from the state the
    // window kept when it was unloaded.
    const std::string saved = Saved();
    // The outer version belongs to the window's own data, the inner one to the model state nested
    // in it. Both have to be there, in this order.
    EXPECT_NE(std::string::npos, saved.find("<version>2</version><state><version>2</version>")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<name>gain</name><value>0.75</value>")) << saved;

    ASSERT_TRUE(Load(PersistentSkin())) << FormatLog(m_skin.GetMessageLog());
    ASSERT_NE(nullptr, Gain());
    EXPECT_FLOAT_EQ(0.75f, Gain()->GetValue()) << "the kept state is applied after the second load";
    // The event was connected to a local counter, while the window belongs to the fixture and
    // outlives the test body. Without this the window's teardown could still reach the dead
    // counter.
    m_skin.GetLoadedChangedEvent().Disconnect(&loadedChanges);
}

TEST_F(SkinWindowTest, DeserializeReportsItsResultAndAFailedReadKeepsTheState)
{
    // The numbers tell the outcomes apart: the row's own value means the state was taken, 0.5
    // means the earlier one was kept, and 0.25, the skin's default, would mean that both were
    // lost.
    struct Row
    {
        const char* name;
        std::string body;
        bool result;
        float gain; // after the next load; the kept state before each row holds 0.5
    };
    const Row rows[] = {
        {"form 2", "<version>2</version><state><version>2</version>" + StateEntries("0.75") + "</state>", true, 0.75f},
        {"old form without version", StateEntries("0.125", false), true, 0.125f},
        {"old form with version 1", "<version>1</version>" + StateEntries("0.875", false), true, 0.875f},
        {"form 2 without state", "<version>2</version>", false, 0.5f},
        {"form 2 with an unreadable state",
         "<version>2</version><state><paramStates><paramCount>x</paramCount></paramStates></state>", false, 0.5f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Puts the same known state in place before each row, which also replaces what the
        // Destroy() of the previous row left behind.
        ASSERT_TRUE(Restore("<version>2</version><state>" + StateEntries("0.5") + "</state>"));
        EXPECT_EQ(row.result, Restore(row.body));
        // The window is unloaded while the row is read, so the kept state cannot be seen directly.
        // Loading a skin applies it, and the parameter then shows which state survived.
        ASSERT_TRUE(Load(PersistentSkin())) << FormatLog(m_skin.GetMessageLog());
        ASSERT_NE(nullptr, Gain());
        EXPECT_FLOAT_EQ(row.gain, Gain()->GetValue());
        // Leaves the window unloaded, so the next row again reads into the kept state and not into
        // a live model.
        m_skin.Destroy();
    }
}

TEST_F(SkinWindowTest, AStateReadWhileLoadedIsAppliedAtOnce)
{
    ASSERT_TRUE(Load(PersistentSkin())) << FormatLog(m_skin.GetMessageLog());
    // No load follows this, so the parameter can show 0.625 only if reading the state wrote it
    // into the model already built.
    ASSERT_TRUE(Restore("<version>2</version><state>" + StateEntries("0.625") + "</state>"));
    ASSERT_NE(nullptr, Gain());
    EXPECT_FLOAT_EQ(0.625f, Gain()->GetValue());
}

TEST_F(SkinWindowTest, AFailedLoadStaysUnloadedSilentlyAndKeepsTheUsersState)
{
    ASSERT_TRUE(Load(PersistentSkin())) << FormatLog(m_skin.GetMessageLog());
    // The unload below turns this value into the kept state that the failing load must leave
    // alone.
    Gain()->SetValue(0.75f);
    m_skin.Destroy();

    // Connected only after the first load and unload, so the expected count of 0 speaks for the
    // failed load alone.
    CCounter loadedChanges;
    m_skin.GetLoadedChangedEvent().ConnectRef(loadedChanges);
    // The same model, then an element that logs an error.
    EXPECT_FALSE(Load("<SKIN><MODEL><PARAM id=\"gain\" min=\"0\" max=\"1\" default=\"0.25\" persistent=\"true\"/>"
                      "</MODEL><TABLE_ROW/></SKIN>"));
    EXPECT_FALSE(m_skin.IsCreated()) << "the widget layer drops the view of a failed load";
    EXPECT_FALSE(m_skin.IsLoaded());
    EXPECT_EQ(0, loadedChanges.count);
    EXPECT_EQ(0, m_skin.GetMessageLog().GetCount());
    m_skin.GetLoadedChangedEvent().Disconnect(&loadedChanges);

    // The failed skin declared the same "gain" with the default 0.25. Had its model been saved on
    // the way out, this load would bring back 0.25 instead of 0.75.
    ASSERT_TRUE(Load(PersistentSkin())) << FormatLog(m_skin.GetMessageLog());
    ASSERT_NE(nullptr, Gain());
    EXPECT_FLOAT_EQ(0.75f, Gain()->GetValue()) << "the half-built model did not replace the kept state";
}

TEST_F(SkinWindowTest, AWindowWithoutSizeGetsTwentyByTwentyAndTheTextsDoNotSurviveAReload)
{
    // The skin gives neither width nor height. Its refresh_priority="high" is what appears as
    // refresh mode 2 below.
    ASSERT_TRUE(Load("<SKIN name=\"first\" author=\"someone\" refresh_priority=\"high\"/>"))
        << FormatLog(m_skin.GetMessageLog());
    EXPECT_EQ(20, m_skin.GetSize().width);
    EXPECT_EQ(20, m_skin.GetSize().height);
    EXPECT_STREQ("someone", m_skin.GetAuthor());
    EXPECT_STREQ("1.8", m_skin.GetEngineVersion());
    EXPECT_EQ(2, m_skin.GetSkinData().GetRefreshMode());
    m_skin.Destroy();

    // This skin leaves out author and refresh_priority. The author falls back to an empty text,
    // while the mode set by the first skin stays at 2, so a skin that says nothing about its
    // refresh inherits the earlier choice.
    ASSERT_TRUE(Load("<SKIN name=\"second\"/>")) << FormatLog(m_skin.GetMessageLog());
    EXPECT_STREQ("second", m_skin.GetSkinName());
    EXPECT_STREQ("", m_skin.GetAuthor());
    EXPECT_EQ(2, m_skin.GetSkinData().GetRefreshMode()) << "the refresh mode lives in the skin data";
}

TEST_F(SkinWindowTest, OpacityZeroStillShowsTheNativeWindowAndIsReadBack)
{
    ASSERT_TRUE(Load(PersistentSkin())) << FormatLog(m_skin.GetMessageLog());
    CCounter changes;
    m_skin.GetOpacityChangedEvent().ConnectRef(changes);
    m_skin.SetOpacity(0.0f);
    id native = static_cast<id>(m_skin.GetNativeWindow());
    ASSERT_NE(nil, native);
    // Opacity 0 gives a native alpha of about 0.139 (35.5 / 255) and not 0, yet GetOpacity() below
    // has to return exactly 0. The caller's value is thus kept apart from the figure the native
    // window gets.
    EXPECT_NEAR(35.5 / 255.0, objc_msgSend<CGFloat>(native, S("alphaValue")), 1e-4);
    EXPECT_EQ(0.0f, m_skin.GetOpacity());
    EXPECT_EQ(1, changes.count);
    m_skin.SetOpacity(0.0f);
    EXPECT_EQ(1, changes.count) << "the same value notifies nothing";
    m_skin.SetOpacity(1.0f);
    EXPECT_EQ(1.0f, m_skin.GetOpacity());
    m_skin.GetOpacityChangedEvent().Disconnect(&changes);

    // This window was never created in a parent, so there is nothing native to pass the value to.
    CGUISkinWindow detached;
    detached.SetOpacity(0.5f);
    EXPECT_EQ(0.5f, detached.GetOpacity()) << "without a native window only the value is kept";
}

TEST_F(SkinWindowTest, APersistentChangeOnAnotherThreadRaisesTheWindowEventOnceOnTheGuiThread)
{
    ASSERT_TRUE(Load(PersistentSkin())) << FormatLog(m_skin.GetMessageLog());
    CCounter windowEvents;
    m_skin.GetWindowEvent().ConnectRef(windowEvents);
    // Fetched before the thread starts, so that the write is the only thing that happens on the
    // other thread.
    TParamObject* gain = Gain();
    ASSERT_NE(nullptr, gain);
    std::thread writer([gain] { gain->SetValue(0.5f); });
    // The write is over before this thread runs its loop, so the event must arrive through
    // something queued for the run loop.
    writer.join();
    EXPECT_TRUE(RunLoopUntil([&] { return windowEvents.count >= 1; }));
    // One event is enough to end the wait above. This extra time lets a second one show up, which
    // the count of exactly 1 rules out.
    Drain();
    EXPECT_EQ(1, windowEvents.count);
    EXPECT_EQ(std::this_thread::get_id(), windowEvents.thread);

    // No run loop pass lies between this call and Destroy(), so whatever it posts is still waiting
    // when the view goes. The following Drain() would deliver it if it had not been cancelled.
    m_skin.GetWindowChangedCommand().Execute();
    m_skin.Destroy();
    Drain();
    EXPECT_EQ(1, windowEvents.count) << "a post still queued when the view goes is cancelled";
    m_skin.GetWindowChangedCommand().Execute();
    Drain();
    EXPECT_EQ(1, windowEvents.count) << "without a native view nothing arrives";
    m_skin.GetWindowEvent().Disconnect(&windowEvents);
}

TEST_F(SkinWindowTest, OnlyTheEndOfAUserGestureWithAChangeStoresOneUndoStep)
{
    ASSERT_TRUE(Load(PersistentSkin())) << FormatLog(m_skin.GetMessageLog());
    SkinUITest::CCountingHistory history;
    m_skin.SetHistory(&history);
    TParamObject* gain = Gain();
    ASSERT_NE(nullptr, gain);
    // The test makes the two connections itself: value changes run the window's model command, and
    // registering the parameter for capture lets its gestures be seen. A step needs both, a
    // gesture and a change within it.
    gain->GetValueChangedEvent().ConnectRef(m_skin.GetModelChangedCommand());
    m_skin.GetSkinData().RegisterCaptureObject(gain);

    gain->BeginCapture();
    gain->SetValue(0.3f);
    gain->SetValue(0.4f);
    gain->SetValue(0.5f);
    gain->EndCapture();
    EXPECT_EQ(1, history.stores) << "a drag: begin, three writes, end";

    // This write is followed by an empty gesture on purpose. If a change outside a gesture were
    // remembered, the EndCapture() below would store a second step and the count would become 2.
    gain->SetValue(0.9f);
    EXPECT_EQ(1, history.stores) << "a timer's write outside a gesture";
    gain->BeginCapture();
    gain->EndCapture();
    EXPECT_EQ(1, history.stores) << "a gesture without a change";

    // Undoes the two connections made above while the parameter still exists, since unloading the
    // skin clears the model it belongs to.
    m_skin.GetSkinData().UnregisterCaptureObject(gain);
    gain->GetValueChangedEvent().Disconnect(&m_skin.GetModelChangedCommand());
}

TEST_F(SkinWindowTest, TheFirstSkinOnScreenShowsItsBackgroundColourAndAKnob)
{
    // The size covers the whole window, so the title bar is added: 200 + 22 = 222 leaves a content
    // area of 300 x 200, the size of the skin.
    m_frame.SetSize(Core::C2DSize(300, 200 + kTitleBarHeight));
    m_folder.WritePicture("knob.png", 20, 20);
    ASSERT_TRUE(Load("<SKIN width=\"300\" height=\"200\" background_color=\"#102030\">"
                     "<MODEL><PARAM id=\"gain\" min=\"0\" max=\"1\" default=\"0.25\"/></MODEL>"
                     "<IMAGE_PARAM_KNOB param_id=\"gain\" image=\"knob.png\" images_count=\"1\"/></SKIN>"))
        << FormatLog(m_skin.GetMessageLog());
    EXPECT_EQ(300, m_skin.GetSize().width);
    EXPECT_EQ(200, m_skin.GetSize().height);
    // A one-frame knob, centred in the window's cell.
    const Core::C2DPoint at((300 - 20) / 2, (200 - 20) / 2);
    OrvexTest::CRgbaImage image;
    // Stops the test when no picture could be made, so the checks below do not run on an empty
    // image.
    ASSERT_NO_FATAL_FAILURE(Picture("first-skin.png", image));
    ASSERT_EQ(300, image.width);
    ASSERT_EQ(200, image.height);
    // The differences are counted and compared once after the loops. Asserting per pixel could
    // print up to 300 * 200 = 60000 failures.
    int wrongBackground = 0;
    int wrongKnob = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const std::uint8_t* p = image.At(x, y);
            // The frame includes its left and top edge but not the right and bottom ones: x from
            // 140 to 159 and y from 90 to 109, which is 20 x 20 pixels.
            const bool inKnob = x >= int(at.x) && x < int(at.x) + 20 && y >= int(at.y) && y < int(at.y) + 20;
            if (inKnob && (p[0] != 200 || p[1] != 100 || p[2] != 50))
                ++wrongKnob;
            // Outside the knob alpha is compared as well, so a pixel with the right colour that is
            // not opaque counts as wrong.
            if (!inKnob && (p[0] != 0x10 || p[1] != 0x20 || p[2] != 0x30 || p[3] != 255))
                ++wrongBackground;
        }
    EXPECT_EQ(0, wrongKnob) << "the knob's picture fills its 20 x 20 frame";
    EXPECT_EQ(0, wrongBackground) << "every other pixel is #102030";
}

TEST_F(SkinWindowTest, ABackgroundColourSkinFillsEveryPixelOfTheWindow)
{
    m_frame.SetSize(Core::C2DSize(300, 200 + kTitleBarHeight));
    // With no model and no widget the background is all there is to paint, so the loop below makes
    // no exception for any pixel, the edges included.
    ASSERT_TRUE(Load("<SKIN width=\"300\" height=\"200\" background_color=\"#102030\"/>"))
        << FormatLog(m_skin.GetMessageLog());
    EXPECT_EQ(300, m_skin.GetSize().width);
    EXPECT_EQ(200, m_skin.GetSize().height);

    OrvexTest::CRgbaImage image;
    ASSERT_NO_FATAL_FAILURE(Picture("background-colour-skin.png", image));
    ASSERT_EQ(300, image.width);
    ASSERT_EQ(200, image.height);
    int wrong = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const std::uint8_t* p = image.At(x, y);
            if (p[0] != 0x10 || p[1] != 0x20 || p[2] != 0x30 || p[3] != 255)
                ++wrong;
        }
    EXPECT_EQ(0, wrong) << "every pixel is #102030";
}

namespace {

// Answers just the question that the rows below vary, whether Control is down. The other queries
// return neutral values: no button, the origin as position and no native event.
struct CClick : public GUI::IMouseEvent
{
    explicit CClick(bool control) : control(control) {}
    // The modifier is compared as a whole, so asking for another key, or for several combined in
    // one number, gives false even when control is set.
    bool IsModifierDown(int modifier) const override { return control && modifier == GUI::kControlModifier; }
    bool IsButtonDown(int) const override { return false; }
    bool IsAnyButtonDown() const override { return false; }
    Core::C2DPoint GetPosition() const override { return {}; }
    GUI::INativeEvent* GetNativeEvent() const override { return nullptr; }
    bool control;
};

} // namespace

TEST_F(SkinWindowTest, TheMenuCommandRunsOnARightClickAndOnAControlClickOnly)
{
    CCounter menu;
    m_skin.SetMenuCommand(&menu);
    struct Row
    {
        const char* name;
        bool right;
        bool control;
        int runs;
    };
    const Row rows[] = {
        {"right click", true, false, 1},
        {"left click", false, false, 0},
        {"left click with Control", false, true, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The same counter serves all rows, so it starts from 0 for each.
        menu.count = 0;
        const CClick click(row.control);
        // The handlers are called directly through the mouse interface. No frame is created and no
        // run loop runs, so a row tests nothing but the window's own decision.
        if (row.right)
            static_cast<GUI::IMouseTarget&>(m_skin).OnRightClick(click);
        else
            static_cast<GUI::IMouseTarget&>(m_skin).OnLeftClick(click);
        EXPECT_EQ(row.runs, menu.count);
    }
    // The window holds the address of the local counter and outlives the test body, so the pointer
    // is taken back.
    m_skin.SetMenuCommand(nullptr);
}

TEST_F(SkinWindowTest, PreParseReturnsTheRequestsOfASkinAndNullForOneWithErrors)
{
    const std::string good =
        m_folder.Write("good.xml", "<SKIN><MODEL><EXPOSED_OBJECTS object_ids=\"window.opacity\"/></MODEL></SKIN>");
    // Nothing has been created or loaded here: pre-parsing works from the file alone and tells
    // which objects the skin asks to have exposed.
    ISkinModelExposure* exposure = m_skin.PreParse(good.c_str());
    ASSERT_NE(nullptr, exposure);
    EXPECT_TRUE(exposure->IsRequested("window.opacity"));
    EXPECT_EQ(0, m_skin.GetMessageLog().GetCount()) << "the log is emptied";

    // Neither element is closed, so the file is not well-formed XML. As the log is empty
    // afterwards in this case too, the null result is the caller's sign of failure.
    const std::string broken = m_folder.Write("broken.xml", "<SKIN><MODEL>");
    EXPECT_EQ(nullptr, m_skin.PreParse(broken.c_str()));
    EXPECT_EQ(0, m_skin.GetMessageLog().GetCount());
}

TEST_F(SkinWindowTest, TheRefreshModeMovesTheModelTimersAndTheCurrentModeDoesNothing)
{
    ASSERT_TRUE(Load(PersistentSkin())) << FormatLog(m_skin.GetMessageLog());
    CCounter ticks;
    ISkinModel& model = m_skin.GetSkinData().GetModel();
    ASSERT_TRUE(model.GetTimerProvider()->AddTimer(10, &ticks));
    // Waits for two ticks, because one alone would not show that the timer repeats.
    EXPECT_TRUE(RunLoopUntil([&] { return ticks.count >= 2; })) << "mode 0: the widget's timers";
    m_skin.SetRefreshMode(2);
    EXPECT_EQ(2, m_skin.GetSkinData().GetRefreshMode());
    // Setting the mode that is already active must not start anything either, which the count of 0
    // below covers together with the real change.
    m_skin.SetRefreshMode(2);
    // Cleared after the change of mode, so ticks from the time in mode 0 do not count.
    ticks.count = 0;
    Drain(0.1);
    EXPECT_EQ(0, ticks.count) << "the timer thread is started only by a load";
    m_skin.Destroy();
    // The timer is not added again: its registration has to last through the unload and the new
    // load for ticks to come back.
    ASSERT_TRUE(Load(PersistentSkin())) << FormatLog(m_skin.GetMessageLog());
    ticks.count = 0;
    EXPECT_TRUE(RunLoopUntil([&] { return ticks.count >= 2; })) << "mode 2: the timer thread's ticks";
    EXPECT_EQ(std::this_thread::get_id(), ticks.thread) << "ticks still run on the GUI thread";
    Core::ICommand* command = &ticks;
    // The provider refers to the local counter, so the timer is removed before the counter goes
    // out of scope.
    m_skin.GetSkinData().GetModel().GetTimerProvider()->RemoveTimer(command, false);
}

TEST_F(SkinWindowTest, DestroyingALoadedWindowTakesTheSkinDownWithoutUnloadEvents)
{
    ASSERT_TRUE(m_frame.CreateWithNativeParent(nullptr));
    const std::string path = m_folder.Write("knob.xml", "<SKIN width=\"100\" height=\"50\"><MODEL><PARAM id=\"gain\"/>"
                                                        "</MODEL><IMAGE_PARAM_KNOB param_id=\"gain\" "
                                                        "image=\"knob.png\"/></SKIN>");
    m_folder.WritePicture("knob.png", 20, 40);
    CCounter loadedChanges;
    {
        // A window of its own instead of the fixture's, so that its destructor runs at the end of
        // this block while the skin is still loaded and no Destroy() has been called.
        auto window = std::make_unique<CGUISkinWindow>();
        window->SetReportErrors(false);
        ASSERT_TRUE(window->CreateInParent(*m_frame.GetContentWidget(), path.c_str(), true))
            << FormatLog(window->GetMessageLog());
        ASSERT_TRUE(window->IsLoaded());
        // Connected after the load, so the expected 0 speaks for the destructor alone.
        window->GetLoadedChangedEvent().ConnectRef(loadedChanges);
    }
    EXPECT_EQ(0, loadedChanges.count);
    // Gives anything still queued for the destroyed window a chance to run within this test, where
    // touching the dead object would show.
    Drain(0.1);
}

namespace {

bool Inside(Core::C2DRectangle const& frame, int x, int y)
{
    // Right and bottom edges are excluded, so frames that touch share no pixel: a text ending at y
    // 100 and a knob starting there are told apart.
    return x >= frame.x && x < frame.x + frame.width && y >= frame.y && y < frame.y + frame.height;
}

/// The pixels of the knob's frame that differ from the strip's frame.
int KnobFrameDifferences(OrvexTest::CRgbaImage const& image, Core::C2DRectangle const& knob,
                         OrvexTest::CRgbaImage const& strip, int frame)
{
    // The frames of the strip lie one below the other, 20 rows each, so frame 1 covers rows 20 to
    // 39. All four bytes of a pixel are compared, and each differing pixel adds 1, up to 400 for
    // the whole frame.
    int wrong = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            wrong += std::memcmp(image.At(knob.x + x, knob.y + y), strip.At(x, 20 * frame + y), 4) != 0;
    return wrong;
}

} // namespace

TEST_F(SkinWindowTest, TheFirstSkinShowsItsTextAboveTheKnob)
{
    m_frame.SetSize(Core::C2DSize(300, 200 + kTitleBarHeight));
    const OrvexTest::CRgbaImage strip = SkinUITest::FilmStrip(3);
    std::string error;
    ASSERT_TRUE(OrvexTest::WritePng(m_folder.File("knob.png"), strip, &error)) << error;
    ASSERT_TRUE(Load("<SKIN width=\"300\" height=\"200\" background_color=\"#102030\" text_color=\"#ffffff\">"
                     "<MODEL><PARAM id=\"gain\" min=\"0\" max=\"1\" default=\"0\"/></MODEL>"
                     "<COLUMN><TEXT value=\"Gain\"/>"
                     "<IMAGE_PARAM_KNOB param_id=\"gain\" image=\"knob.png\" images_count=\"3\"/></COLUMN></SKIN>"))
        << FormatLog(m_skin.GetMessageLog());
    // The text's frame is asked from the widget, because its size depends on the font. The
    // positions expected below are worked out from the measured width.
    const Core::C2DRectangle text = FrameOf<GUI::LightWidgets::CTextLightWidget>();
    const Core::C2DRectangle knob = FrameOf<DataModel::GUIWidgets::CGUIImageParamKnob>();
    EXPECT_GT(text.width, text.height) << "four letters on one line";
    EXPECT_EQ(text.y + text.height, knob.y) << "the column puts the knob under the text";
    EXPECT_EQ((300 - text.width) / 2, text.x);
    // The knob is 20 wide, so centred it starts at (300 - 20) / 2 = 140.
    EXPECT_EQ(140, knob.x);
    EXPECT_EQ(20, knob.width);

    OrvexTest::CRgbaImage image;
    Picture("first-skin-with-text.png", image);
    ASSERT_EQ(300, image.width);
    ASSERT_EQ(200, image.height);
    EXPECT_EQ(0, KnobFrameDifferences(image, knob, strip, 0)) << "the knob at 0 shows its first frame";
    int wrongBackground = 0;
    int textPixels = 0;
    int white = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const std::uint8_t* p = image.At(x, y);
            const bool background = p[0] == 0x10 && p[1] == 0x20 && p[2] == 0x30 && p[3] == 255;
            if (Inside(text, x, y))
            {
                // Softened edges of the letters count as text but not as white. The limits below
                // are therefore loose: more than 20 pixels changed and at least one in the full
                // text colour, whatever the exact shape of the letters.
                textPixels += !background;
                white += p[0] == 255 && p[1] == 255 && p[2] == 255;
            }
            else if (!Inside(knob, x, y))
                wrongBackground += !background;
        }
    EXPECT_GT(textPixels, 20) << "the text is drawn inside its frame";
    EXPECT_GT(white, 0) << "in the text colour";
    EXPECT_EQ(0, wrongBackground) << "nothing outside the text and the knob";
}

TEST_F(SkinWindowTest, AKnobWrittenThroughItsPublishedValueShowsItsMiddleFramePixelForPixel)
{
    m_frame.SetSize(Core::C2DSize(300, 200 + kTitleBarHeight));
    const OrvexTest::CRgbaImage strip = SkinUITest::FilmStrip(3);
    std::string error;
    ASSERT_TRUE(OrvexTest::WritePng(m_folder.File("knob.png"), strip, &error)) << error;
    ASSERT_TRUE(
        Load("<SKIN width=\"300\" height=\"200\" background_color=\"#102030\">"
             "<MODEL><PARAM id=\"g\" min=\"0\" max=\"10\"/><EXPOSED_OBJECTS object_ids=\"knob1.value\"/></MODEL>"
             "<IMAGE_PARAM_KNOB id=\"knob1\" param_id=\"g\" image=\"knob.png\" images_count=\"3\"/></SKIN>"))
        << FormatLog(m_skin.GetMessageLog());
    const Core::C2DRectangle knob = FrameOf<DataModel::GUIWidgets::CGUIImageParamKnob>();
    // (300 - 20) / 2 = 140 and, on the next line, (200 - 20) / 2 = 90. The pixel comparison starts
    // at this corner, so a shifted knob has to end the test here.
    ASSERT_EQ(140, knob.x) << "centred in the window's cell";
    ASSERT_EQ(90, knob.y);
    OrvexTest::CRgbaImage image;
    Picture("knob-at-zero.png", image);
    EXPECT_EQ(0, KnobFrameDifferences(image, knob, strip, 0));

    ISkinDynamicObjectsDictionary const& objects = m_skin.GetSkinData().GetModel().GetConstAllObjects();
    TParamObject* value = LookupObject<TParamObject>(objects, "knob1.value", false);
    ASSERT_NE(nullptr, value);
    // The published value runs from 0 to 1 whatever the range of the parameter: 0.5 becomes 5 on
    // the scale from 0 to 10, and the knob moves from frame 0 to frame 1 of its three.
    value->SetValue(0.5f);
    EXPECT_FLOAT_EQ(5.0f, LookupObject<TParamObject>(objects, "g", false)->GetValue());
    Picture("knob-at-middle.png", image);
    EXPECT_EQ(0, KnobFrameDifferences(image, knob, strip, 1)) << "the middle of three frames";
}

TEST_F(SkinWindowTest, TheParseReportIsShownInAnAlertAndAnErrorLoggedWhileTheParseSucceedsFailsTheLoad)
{
    // An element that logs its message and still succeeds, as a handler may.
    struct CLogging
    {
        CGUISkinWindow* skin;
        int type;
        const char* text;
    };
    CLogging error{&m_skin, 0, "LOGS_AN_ERROR: something is wrong"};
    CLogging warning{&m_skin, 1, "LOGS_A_WARNING: something is odd"};
    // The lambda captures nothing; what to log comes through the context pointer registered with
    // the element.
    const auto start = [](void* context, CSkinUIElementsHandler&, Containers::IConstNamedAttributes const&) {
        auto* logging = static_cast<CLogging*>(context);
        logging->skin->GetMessageLog().AddMessage(logging->type, logging->text, 0);
        // The element reports success even after logging an error. A failed load can then only
        // come from the error found in the log.
        return true;
    };
    const auto end = [](void*, CSkinUIElementsHandler&) { return true; };
    CSkinUIElementsHandler& handler = m_skin.GetUIFactory().GetElementsHandler();
    // The handler is given the addresses of the two local structures, so they have to live as long
    // as skins with these elements are parsed.
    handler.AddExtraElement({"LOGS_AN_ERROR", nullptr, start, end, &error});
    handler.AddExtraElement({"LOGS_A_WARNING", nullptr, start, end, &warning});
    m_skin.SetReportErrors(true);

    struct Row
    {
        const char* name;
        const char* skin;
        bool loads;
        const char* title; // "" for no alert
        std::string text;  // the start of the alert's text
    };
    // The rows differ in what the skin lets through: warnings are listed unless
    // show_warnings="false", information only with show_info="true". An error fails the load
    // whether or not warnings are listed, and a warning alone is shown but does not stop it.
    const Row rows[] = {
        {"an error", "<SKIN><LOGS_A_WARNING/><LOGS_AN_ERROR/></SKIN>", false, "Skin Parsing Error",
         "There were errors while parsing the skin:\n- warning: LOGS_A_WARNING: something is odd\n"
         "- error: LOGS_AN_ERROR: something is wrong"},
        {"an error without warnings", "<SKIN show_warnings=\"false\"><LOGS_A_WARNING/><LOGS_AN_ERROR/></SKIN>", false,
         "Skin Parsing Error", "There were errors while parsing the skin:\n- error: LOGS_AN_ERROR: something is wrong"},
        {"a warning with the information", "<SKIN show_info=\"true\"><LOGS_A_WARNING/></SKIN>", true,
         "Skin Parsing Warning", "There were warnings while parsing the skin:\n- info: Pre-Parsing the model...\n"},
        {"nothing to report", "<SKIN/>", true, "", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // What the previous row recorded is dropped, so the number of requests below belongs to
        // this row.
        OrvexModalClearRequests();
        OrvexModalClearMessages();
        OrvexModalAnswer ok;
        ok.request = OrvexRequestAlert;
        ok.response = 1000;
        // The answer is prepared before the load, because the alert comes up inside Load() and has
        // to be answered there for the call to return.
        ASSERT_TRUE(OrvexModalScriptAddAnswer(&ok));
        CCounter loadedChanges;
        m_skin.GetLoadedChangedEvent().ConnectRef(loadedChanges);
        EXPECT_EQ(row.loads, Load(row.skin));
        EXPECT_EQ(row.loads, m_skin.IsLoaded());
        EXPECT_EQ(row.loads ? 1 : 0, loadedChanges.count) << "a failed load is silent";
        m_skin.GetLoadedChangedEvent().Disconnect(&loadedChanges);
        if (*row.title == '\0')
        {
            EXPECT_EQ(0u, OrvexModalRequestCount());
        }
        else
        {
            ASSERT_EQ(1u, OrvexModalRequestCount());
            OrvexModalRecord record;
            ASSERT_TRUE(OrvexModalRequestAt(0, &record));
            EXPECT_STREQ("NSAlert", record.asker);
            EXPECT_STREQ(row.title, record.headline);
            const std::string text = record.text;
            // Only the beginning is compared, since further lines may follow, as after the
            // information in the third row.
            EXPECT_EQ(0u, text.find(row.text)) << text;
            EXPECT_EQ(std::string::npos, text.find("Fatal error")) << "the parse call itself succeeded";
        }
        EXPECT_EQ(0u, OrvexModalMessageCount()) << OrvexModalMessageAt(0);
        // In the row without an alert the prepared answer was never used; left in place it would
        // be there for a later alert.
        OrvexModalScriptClear();
        // A failed load leaves no view behind, so only the rows that loaded have something to
        // destroy.
        if (m_skin.IsCreated())
            m_skin.Destroy();
    }
}
