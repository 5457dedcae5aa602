/*
 * Lets a skin be parsed and its widgets built without a real window: the widgets note creation and
 * stacking calls as lines in a journal, which a test compares. The window double owns the skin
 * data that takes in what the elements make, and writes to the same journal. CProbeSkin joins
 * folder, log, window, parser and factory, and calls a test's function from inside a parse. The
 * other helpers turn logs and values into text and make pictures with known pixels. Journal and
 * log are only referred to, so they must outlive the window.
 */
#pragma once
// Stand-ins for the widgets and the skin window, and skin files in a scratch folder, for the
// tests of the element handlers until the widget elements arrive.

#include "skin_ui/CGUISkinData.h"
#include "SkinEngine/CSkinParser.h"
#include "skin_ui/CSkinUIElementsHandler.h"
#include "skin_ui/CSkinUIFactory.h"
#include "skin_ui/ISkinUI.h"
#include "widgets/exposure/ISkinWindow.h"
#include "core/C2DSize.h"
#include "core/CColor.h"
#include "core/CEventProvider.h"
#include "core/CMemMessageLog.h"
#include "core/TArgEventProvider.h"
#include "core/TIConnect.h"
#include "core/I2DGraphics.h"
#include "gui/CResourcesManager.h"
#include "gui/ICreatableWidget.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "serialization/IHistoryManager.h"
#include "tests/support/PngCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace SkinUITest {

using Journal = std::vector<std::string>;
namespace GUI = Orvex::GUI;
namespace Core = Orvex::Core;

/// A scratch folder, removed with everything in it when the test ends.
class CTempFolder
{
public:
    CTempFolder()
    {
        // mkdtemp replaces the six X in place, so it needs the string's own writable buffer and
        // not a constant.
        std::string pattern = ::testing::TempDir() + "orvex-skin-ui-XXXXXX";
        // An empty path records that no folder was made, and the destructor then removes nothing.
        m_path = mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
    }
    ~CTempFolder()
    {
        // The overload with an error code reports a failed removal there instead of throwing,
        // which a destructor must not do.
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    CTempFolder(CTempFolder const&) = delete;
    CTempFolder& operator=(CTempFolder const&) = delete;
    std::string File(std::string const& name) const { return m_path + "/" + name; }
    std::string Write(std::string const& name, std::string const& text) const
    {
        const std::string path = File(name);
        // Makes the subfolders in the name too, so "images/a.png" can be written directly.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned. Binary mode keeps the text byte for byte.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    /// A picture of one colour: alpha 255 gives an opaque (RGB) file, any other alpha an RGBA one
    /// whose left half is transparent.
    std::string WritePicture(std::string const& name, int width, int height, std::uint8_t alpha = 255) const
    {
        OrvexTest::CRgbaImage image;
        image.width = width;
        image.height = height;
        // Four bytes a pixel. The sides are widened before the multiplication, so the product is
        // not formed in int.
        image.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Rows follow each other without padding: in a picture 4 wide, the pixel at (1, 2)
                // starts at byte (2 * 4 + 1) * 4 = 36.
                std::uint8_t* pixel = &image.pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
                pixel[0] = 200;
                pixel[1] = 100;
                pixel[2] = 50;
                // With width 5 and alpha 128 the half is 5 / 2 = 2, so columns 0 and 1 get alpha 0
                // and columns 2 to 4 get 128.
                pixel[3] = alpha == 255 ? 255 : (x < width / 2 ? 0 : alpha);
            }
        const std::string path = File(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string error;
        // An expectation and not an assertion, because a fatal assertion returns without a value
        // and this method returns the path.
        EXPECT_TRUE(OrvexTest::WritePng(path, image, &error)) << error;
        return path;
    }

private:
    std::string m_path;
};

/// A vertical film strip of 20 x 20 frames whose frame f has the pixel (80 f + 40, 12 x, 12 y)
/// at (x, y): every frame and every pixel of a frame differs from the others.
inline OrvexTest::CRgbaImage FilmStrip(int frames)
{
    OrvexTest::CRgbaImage image;
    image.width = 20;
    image.height = 20 * frames;
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            std::uint8_t* p = &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
            // Frames 0, 1 and 2 get red 40, 120 and 200. Frame 3 would be 280, which wraps to 24
            // in the byte, and the values start over at frame 16.
            p[0] = std::uint8_t(80 * (y / 20) + 40);
            // The largest value is 12 * 19 = 228, so green fits the byte without wrapping, and so
            // does blue below.
            p[1] = std::uint8_t(12 * x);
            // The row within the frame: y = 45 lies in frame 2, row 5, and gets blue 60.
            p[2] = std::uint8_t(12 * (y % 20));
            p[3] = 255;
        }
    return image;
}

/// The messages of a log, one "type:text" a line.
inline std::string FormatLog(Orvex::CoreUtilities::CMemMessageLog const& log)
{
    std::string text;
    for (int i = 0; i < log.GetCount(); ++i)
        text += std::to_string(log.GetMessage(i).type) + ":" + log.GetMessage(i).text.GetString() + "\n";
    return text;
}

/// The warnings and errors of a log, one "type:text" a line.
inline std::string Problems(Orvex::CoreUtilities::CMemMessageLog const& log)
{
    std::string text;
    // Lower numbers are the more serious types, so 0 and 1 pass and the rest is dropped.
    for (int i = 0; i < log.GetCount(); ++i)
        if (log.GetMessage(i).type < 2)
            text += std::to_string(log.GetMessage(i).type) + ":" + log.GetMessage(i).text.GetString() + "\n";
    return text;
}

/// "r,g,b" of a colour.
inline std::string Rgb(Orvex::Graphics::CColor const& color)
{
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
}

/// "widthxheight" of a size.
inline std::string Size(Core::C2DSize const& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

/// A native widget that writes its creation and placement into a journal.
class CRecordingWidget : public virtual GUI::ICreatableWidget
{
public:
    // The journal is kept by reference, so that widgets of one test write into one list in the
    // order of their calls.
    CRecordingWidget(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    std::string const& GetName() const { return m_name; }

    // Leaves the parent null and the created flag false: only CreateInWidget sets them.
    bool CreateInLightWidget(GUI::ILightWidget&) override
    {
        m_journal.push_back("create " + m_name + " in a light widget");
        return true;
    }
    bool CreateInWidget(GUI::IWidget& parent) override
    {
        // The cast finds the parent's name for the journal. It has to be dynamic, since a static
        // cast cannot go down from a virtual base. A parent of another type is written as "?".
        auto* recording = dynamic_cast<CRecordingWidget*>(&parent);
        m_journal.push_back("create " + m_name + " in " + (recording != nullptr ? recording->m_name : "?"));
        m_parent = &parent;
        m_created = true;
        return true;
    }
    // Refuses without a journal line, so a widget created by this way would show up as a failure
    // and not as a creation.
    bool CreateInWindow(GUI::IWindow&) override { return false; }
    void PlaceAbove(GUI::IWidget& sibling) override
    {
        auto* recording = dynamic_cast<CRecordingWidget*>(&sibling);
        m_journal.push_back(m_name + " above " + (recording != nullptr ? recording->m_name : "?"));
    }
    void SendToBack() override { m_journal.push_back(m_name + " at the back"); }
    GUI::IWidget* GetParent() override { return m_parent; }

    // The rest is not used by the handlers.
    void* GetNativeView() override { return nullptr; }
    void UpdateNative(Core::C2DRectangle const&, bool) override {}
    // Changes the parent silently: only creation and placing calls are journalled.
    void SetParent(GUI::IWidget& parent) override { m_parent = &parent; }
    Orvex::Containers::I2WaysIterator<GUI::IWidget*>* CreateChildrenIterator() override { return nullptr; }
    bool CanBecomeKeyView() const override { return false; }
    void SetCanBecomeKeyView(bool) override {}
    Core::C2DPoint GetNativePositionInWindow() override { return {}; }
    Core::C2DPoint GetScreenPosition() override { return {}; }
    void OnCreated() override {}
    void SetOffscreenMode(int) override {}
    void SetAsyncRedraw(bool) override {}
    void SetAutoFocus(bool) override {}
    bool IsAutoFocus() const override { return false; }
    bool IsMouseOver() const override { return false; }
    bool HitTest(Core::C2DPoint const&) override { return false; }
    Core::TIArgEventProvider<Core::C2DPoint const&>& GetMouseMoveEvent() override { return m_mouseMove; }
    Core::IEventProvider& GetMouseOverChangedEvent() override { return m_event; }
    void SetAcceptsMouse(bool) override {}
    bool AcceptsMouse() const override { return false; }
    void InvalidateRect(Core::C2DRectangle const&) override {}
    void Invalidate() override {}
    void SetCursor(GUI::ICursor*) override {}
    GUI::ICursor* GetCursor() override { return nullptr; }
    Core::C2DPoint GetPositionInWindow() override { return {}; }
    void* GetNativeWindow() override { return nullptr; }
    void SetVisible(bool) override {}
    bool IsVisible() const override { return true; }
    bool IsShown() const override { return true; }
    Core::IEventProvider& GetVisibleChangedEvent() override { return m_event; }
    void SetPosition(Core::C2DPoint const&) override {}
    void MoveBy(Core::C2DPoint const&) override {}
    Core::C2DPoint GetPosition() override { return {}; }
    void BringToFront() override {}
    bool IsTransparent() const override { return false; }
    void SetFocus(bool) override {}
    bool IsFocused() const override { return false; }
    Core::IEventProvider& GetFocusChangedEvent() override { return m_event; }
    void SetOpacity(float opacity) override { m_opacity = opacity; }
    float GetOpacity() const override { return m_opacity; }
    Core::IEventProvider& GetOpacityChangedEvent() override { return m_event; }
    Core::TIArgEventProvider<GUI::IEvent const&>& GetEventNotifier() override { return m_eventNotifier; }
    void SetEnabled(bool) override {}
    bool IsEnabled() const override { return true; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return m_event; }
    // Only stored for GetSize. The client size and the rectangle below stay at their defaults
    // whatever is set here.
    void SetSize(Core::C2DSize const& size) override { m_size = size; }
    Core::C2DSize GetSize() const override { return m_size; }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_event; }
    void Destroy() override {}
    Core::IEventProvider& GetDestroyEvent() override { return m_event; }
    bool IsCreated() const override { return m_created; }
    Core::C2DSize GetClientSize() override { return {}; }
    Core::C2DRectangle GetRectangle() override { return {}; }
    Orvex::System::ITimerProvider* GetTimerProvider() override { return nullptr; }
    Orvex::System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }

private:
    Journal& m_journal;
    std::string m_name;
    GUI::IWidget* m_parent = nullptr;
    bool m_created = false;
    float m_opacity = 1.0f;
    Core::C2DSize m_size;
    // One provider answers for the visibility, focus, opacity, size and other plain events. This
    // class does not raise it, so a setter changes its value without notice to listeners.
    Core::CEventProvider m_event;
    Core::TArgEventProvider<Core::C2DPoint const&> m_mouseMove;
    Core::TArgEventProvider<GUI::IEvent const&> m_eventNotifier;
};

/// A skin window that records its widgets' creation and owns its skin data.
class CTestSkinWindow : public CRecordingWidget, public virtual Orvex::SkinEngine::ISkinWindow
{
public:
    // The window is itself a recording widget, and this name is what top-level widgets show in the
    // journal, as in "create a in window".
    CTestSkinWindow(Journal& journal, Orvex::CoreUtilities::CMemMessageLog* log)
        : CRecordingWidget(journal, "window"), skinData(nullptr, nullptr, log)
    {
    }
    // Null is stored as "(null)", so a test can tell it from an empty text, and also from a setter
    // that was not called.
    void SetAuthor(const char* text) override { author = text != nullptr ? text : "(null)"; }
    void SetComment(const char* text) override { comment = text != nullptr ? text : "(null)"; }
    void SetSkinName(const char* text) override { name = text != nullptr ? text : "(null)"; }
    void SetLanguageVersion(const char* text) override { languageVersion = text != nullptr ? text : "(null)"; }
    void SetEngineVersion(const char* text) override { engineVersion = text != nullptr ? text : "(null)"; }
    void SetShowInfo(bool show) override { showInfo = show; }
    void SetShowWarnings(bool show) override { showWarnings = show; }
    Orvex::SkinEngine::ISkinUI& GetSkinUI() override { return skinData; }
    void SetRefreshMode(int mode) override { skinData.SetRefreshMode(mode); }
    // Stays false however the parse ends, and the event below is not raised by this class.
    bool IsLoaded() const override { return false; }
    Core::IEventProvider& GetLoadedChangedEvent() override { return loadedEvent; }
    // Takes ownership of the drawer, and the one set before is deleted.
    void SetBackground(Orvex::Graphics::I2DGraphics* drawer) override { background.reset(drawer); }
    // Forwarded to the recording widget, so there is one stored opacity whichever base the call
    // comes through.
    void SetOpacity(float opacity) override { CRecordingWidget::SetOpacity(opacity); }
    float GetOpacity() const override { return CRecordingWidget::GetOpacity(); }

    // Declared before the skin data, whose model's wrappers follow it.
    Core::CEventProvider loadedEvent;
    Orvex::SkinEngine::CGUISkinData skinData;
    // Declared after the skin data, so it is destroyed before it.
    std::unique_ptr<Orvex::Graphics::I2DGraphics> background;
    std::string author, comment, name, languageVersion, engineVersion;
    bool showInfo = false, showWarnings = false;
};

/// A widget bound to a parameter: what it is connected to now.
struct CBoundWidget : CRecordingWidget, Core::TIConnect<Orvex::SkinEngine::TParamObject>
{
    // Starts on the fallback, so param is not null before the first Connect.
    CBoundWidget(Journal& journal, std::string name, Orvex::SkinEngine::TParamObject& fallback)
        : CRecordingWidget(journal, std::move(name)), param(&fallback)
    {
    }
    // Only moves the pointer, without taking ownership or listening to the parameter. A test
    // compares param with the address it expects.
    void Connect(Orvex::SkinEngine::TParamObject& object) override { param = &object; }
    Orvex::SkinEngine::TParamObject* param;
};

/// A ROOT element for the elements handler: a vertical root cell owned by the skin data, the
/// container of what it holds (the SKIN element's cell in small). *made (may be null) receives
/// the cell.
inline Orvex::SkinEngine::CSkinUIElementsHandler::CExtraElement RootElement(Orvex::Layout::CGroupLayoutCell** made =
                                                                                nullptr)
{
    using Orvex::SkinEngine::CSkinUIElementsHandler;
    CSkinUIElementsHandler::CExtraElement root;
    root.name = "ROOT";
    // The callbacks capture nothing, so what they need comes in through the context.
    root.start = [](void* context, CSkinUIElementsHandler& handler,
                    Orvex::Containers::IConstNamedAttributes const& attributes) {
        auto* cell = new Orvex::Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Orvex::Layout::eLayoutTypeVertical);
        // Written while the skin is parsed, not when this function returns, so the caller's
        // pointer must still exist then.
        if (context != nullptr)
            *static_cast<Orvex::Layout::CGroupLayoutCell**>(context) = cell;
        // The skin data takes the cell before it becomes the container, so it has an owner
        // whatever the children do.
        handler.GetSkinUI().AddLayoutCell(cell);
        handler.PushFontAndTextColor(attributes);
        handler.PushContainer(cell);
        return true;
    };
    root.end = [](void*, CSkinUIElementsHandler& handler) {
        // Takes back the colour and the container together. No widget was opened, so there is no
        // PopOpenWidget as in an element that makes one.
        handler.PopElementState();
        return true;
    };
    root.context = made;
    return root;
}

/// A skin window's factory with a PROBE element that runs a test's function with the handler
/// and the element's attributes, in the parse pass (where paths resolve against the skin's
/// folder). Images load through a resources manager of its own.
class CProbeSkin
{
public:
    using TProbe = std::function<bool(Orvex::SkinEngine::CSkinUIElementsHandler&,
                                      Orvex::Containers::IConstNamedAttributes const&)>;

    // The element keeps this object's address as its context, so the object must stay where it was
    // built. It has no collect callback, which is why the probe does not run in the pre-parse.
    CProbeSkin()
    {
        Orvex::SkinEngine::CSkinUIElementsHandler::CExtraElement element;
        element.name = "PROBE";
        element.start = &Start;
        element.end = &End;
        element.context = this;
        factory.GetElementsHandler().AddExtraElement(element);
    }
    /// Parses a SKIN around body, written into skin.xml of the folder.
    bool Parse(std::string const& body, std::string const& skinAttributes = "")
    {
        // Each call overwrites the same file, so only the last skin is in the folder.
        const std::string path = folder.Write("skin.xml", "<SKIN " + skinAttributes + ">" + body + "</SKIN>");
        // Nothing is reset first: log, journal and skin data keep what an earlier parse left.
        return factory.Parse(path.c_str());
    }
    std::string Log() const { return FormatLog(log); }

    // May be left empty, and the element then simply succeeds. It is read when the element starts,
    // so it can be set or changed until Parse is called.
    TProbe probe;
    /// Runs at the element's end when set.
    std::function<bool(Orvex::SkinEngine::CSkinUIElementsHandler&)> probeEnd;
    Orvex::CoreUtilities::CMemMessageLog log;
    Journal journal;
    CTempFolder folder;
    // Declared before the window, so it outlives the skin data and the widgets that may use its
    // images.
    GUI::CResourcesManager resources;
    CTestSkinWindow window{journal, &log};
    Orvex::SkinEngine::CSkinParser parser{log};
    // Built last from the addresses of the members above, and so destroyed before them.
    Orvex::SkinEngine::CSkinUIFactory factory{&log, &parser, &window, &resources};

private:
    static bool Start(void* context, Orvex::SkinEngine::CSkinUIElementsHandler& handler,
                      Orvex::Containers::IConstNamedAttributes const& attributes)
    {
        auto& skin = *static_cast<CProbeSkin*>(context);
        // The probe's result becomes the element's result, so a probe that returns false fails the
        // parse.
        return skin.probe ? skin.probe(handler, attributes) : true;
    }
    static bool End(void* context, Orvex::SkinEngine::CSkinUIElementsHandler& handler)
    {
        auto& skin = *static_cast<CProbeSkin*>(context);
        return skin.probeEnd ? skin.probeEnd(handler) : true;
    }
};

/// A history that only counts its stores.
struct CCountingHistory : public Orvex::Serialization::IHistoryManager
{
    bool CanRedo() const override { return false; }
    // True from the first store on. Undo and Clear do nothing, so it does not turn false again
    // unless a test sets stores back.
    bool CanUndo() const override { return stores > 0; }
    void Redo() override {}
    void Undo() override {}
    void Store() override { ++stores; }
    void Revert() override {}
    void Clear() override {}
    Core::IEventProvider& GetCanRedoChangedEvent() override { return event; }
    Core::IEventProvider& GetCanUndoChangedEvent() override { return event; }
    int stores = 0;
    // Shared by both change events and not raised by Store, so listeners hear nothing when CanUndo
    // changes.
    Core::CEventProvider event;
};

} // namespace SkinUITest
