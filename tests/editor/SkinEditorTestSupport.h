#pragma once
// A plug-in instance with the skin editor, in a scratch module folder, opened in a framework
// window; skins written into that folder; the modal requests that the editor made.

#include "audio/dsp/CGain.h"
#include "audio/plugin/AudioPluginFolders.h"
#include "audio/plugin/CAudioPluginDefaultSettings.h"
#include "SkinEngine/CSkinModel.h"
#include "editor/CAudioPluginSkinGUI.h"
#include "gui/osx/CFrameWindow.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"
#include "platform/foundation/Foundation.h"
#include "platform/objc/message.h"
#include "tests/plugin/InternalsTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace EditorTest {

inline SEL Sel(const char* name) { return sel_registerName(name); }

/// Pumps the calling thread's run loop until done() or thirty seconds passed.
inline bool RunLoopUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, true);
    }
    return true;
}

/// Ends the process when the test has not finished in time: a deadlock then fails the test
/// instead of hanging it.
class CWatchdog
{
public:
    explicit CWatchdog(int seconds)
        : m_thread([this, seconds] {
              for (int i = 0; i < seconds * 100 && !m_done; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (!m_done)
              {
                  std::fprintf(stderr, "deadlock: the editor's state call never returned\n");
                  std::_Exit(3);
              }
          })
    {
    }
    ~CWatchdog()
    {
        m_done = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// A skin of the size with a plain background colour ("#rrggbb").
inline std::string PlainSkin(int width, int height, const char* colour = "#102030", const std::string& body = "")
{
    return "<SKIN width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" background_color=\"" + colour + "\">" + body + "</SKIN>";
}

/// One modal request as "kind|title|text": alerts "alert|<headline>|<text>", open panels
/// "open|<title>|".
inline std::vector<std::string> ModalRequests()
{
    std::vector<std::string> requests;
    for (size_t i = 0; i < OrvexModalRequestCount(); ++i)
    {
        OrvexModalRecord record;
        OrvexModalRequestAt(i, &record);
        if (record.request == OrvexRequestAlert)
            requests.push_back(std::string("alert|") + record.headline + "|" + record.text);
        else if (record.request == OrvexRequestOpenPanel)
            requests.push_back(std::string("open|") + record.title + "|");
        else
            requests.push_back("other|" + std::string(record.asker) + "|");
    }
    return requests;
}

inline void AnswerAlert()
{
    OrvexModalAnswer answer;
    answer.request = OrvexRequestAlert;
    answer.response = 1000;
    OrvexModalScriptAddAnswer(&answer);
}

/// An open panel answered with the path, or cancelled with null.
inline void AnswerOpenPanel(const char* path)
{
    OrvexModalAnswer answer;
    answer.request = OrvexRequestOpenPanel;
    answer.response = path != nullptr ? 1 : 0;
    answer.path = path;
    OrvexModalScriptAddAnswer(&answer);
}

/// The instance as the host adapter holds it, with the skin editor, over a scratch module
/// folder whose "default.xml" is the factory (and at first the global) skin; the editor opens
/// in the content view of a framework window of 400 x 300 on one screen.
class SkinEditorTest : public ::testing::Test
{
protected:
    using CInternals = Orvex::Audio::Plugin::CAudioPluginInternalsBase;
    using CEditor = Orvex::Audio::Plugin::CAudioPluginSkinGUI;

    SkinEditorTest()
    {
        NSApplicationLoad();
        m_pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), Sel("alloc")), Sel("init"));
        const NSRect screen = NSMakeRect(0, 0, 1280, 800);
        OrvexSetScreens(&screen, 1);
        OrvexModalScriptClear();
        OrvexModalClearRequests();
        OrvexModalClearMessages();
        m_frame.SetPosition(Orvex::Core::C2DPoint(100, 100));
        m_frame.SetSize(Orvex::Core::C2DSize(400, 300));
    }
    ~SkinEditorTest() override
    {
        m_instance.reset();
        FactoryBank().clear();
        m_frame.Destroy();
        OrvexModalScriptClear();
        OrvexModalClearRequests();
        OrvexModalClearMessages();
        objc_msgSend(m_pool, Sel("release"));
        OrvexSetScreens(nullptr, 0);
    }

    /// The factory preset bank that the next instance finds in its folder; none when empty.
    static std::string& FactoryBank()
    {
        static std::string bank;
        return bank;
    }

    struct CInstance
    {
        CInstance()
            : bankWritten(WriteBank(module)), editor(new CEditor),
              internals(new Orvex::Audio::DSP::Filters::CGain, 50.0, editor, nullptr, module.config.get()),
              inputs(internals.GetInputParamsInfo()), outputs(internals.GetOutputParamsInfo())
        {
            editor->GetSkinWindow().SetReportErrors(false);
            internals.ConnectGUI(inputs, outputs);
        }
        ~CInstance() { internals.DisconnectGUI(); }

        static bool WriteBank(Orvex::Audio::Plugin::Testing::CTestModule& module)
        {
            if (FactoryBank().empty())
                return false;
            std::ofstream(module.temp.File("factory.presets")) << FactoryBank();
            return true;
        }

        Orvex::Audio::Plugin::Testing::CTestModule module;
        bool bankWritten;
        CEditor* editor;
        CInternals internals;
        Orvex::Audio::Plugin::Testing::CInputParamObjects inputs;
        Orvex::Audio::Plugin::Testing::COutputParamObjects outputs;
    };

    /// Builds the instance; the skins the test writes before go to the module folder.
    CInstance& Instance()
    {
        if (!m_instance)
            m_instance = std::make_unique<CInstance>();
        return *m_instance;
    }
    CEditor& Editor() { return *Instance().editor; }
    std::string ModuleFile(const std::string& name) { return Instance().module.temp.File(name); }
    std::string FactorySkin() { return ModuleFile("default.xml"); }

    /// The host's view: the frame window's content view.
    void* HostView()
    {
        if (!m_frame.IsCreated())
            m_frame.CreateWithNativeParent(nullptr);
        return m_frame.GetContentWidget() != nullptr ? m_frame.GetContentWidget()->GetNativeView() : nullptr;
    }

    std::string GlobalSkin()
    {
        char* path = nullptr;
        Instance().internals.GetConnections().GetDefaultSettings()->GetSkinFile(path);
        std::string text = path != nullptr ? path : "";
        delete[] path;
        return text;
    }

    id m_pool = nil;
    Orvex::GUI::CFrameWindow m_frame;
    std::unique_ptr<CInstance> m_instance;
};

} // namespace EditorTest

namespace EditorTest {

/// An editor state naming its own skin file, with an empty kept skin state.
inline void WritePresetState(Orvex::Serialization::IWriteDataStream& stream, const std::string& skinFile)
{
    const Orvex::SkinEngine::CSkinModel::CState none;
    stream.WriteBool("useDefault", false);
    stream.WriteString("skinFile", skinFile.c_str());
    stream.WriteInt("version", 2);
    stream.WriteObject("state", none);
}

} // namespace EditorTest

#include "tests/support/PngCompare.h"

namespace EditorTest {

/// A one-colour opaque picture.
inline void WritePicture(const std::string& path, int width, int height)
{
    OrvexTest::CRgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(std::size_t(width) * std::size_t(height) * 4, 255);
    std::string error;
    EXPECT_TRUE(OrvexTest::WritePng(path, image, &error)) << error;
}

/// The screen point of a point of a view (top-left coordinates of the view).
inline NSPoint ScreenPoint(id view, int x, int y)
{
    const NSRect bounds = objc_msgSend<NSRect>(view, Sel("bounds"));
    const bool flipped = objc_msgSend<BOOL>(view, Sel("isFlipped")) == YES;
    const NSPoint local =
        NSMakePoint(CGFloat(x) + 0.5f, flipped ? CGFloat(y) + 0.5f : bounds.size.height - CGFloat(y) - 0.5f);
    const NSPoint inWindow = objc_msgSend<NSPoint>(view, Sel("convertPoint:toView:"), local, static_cast<id>(nil));
    id window = objc_msgSend<id>(view, Sel("window"));
    return objc_msgSend<NSPoint>(window, Sel("convertBaseToScreen:"), inWindow);
}

/// The user drags from the point of the view upwards by dy pixels and lets go.
inline void DragUp(id view, int x, int y, int dy)
{
    OrvexUserMoveMouse(ScreenPoint(view, x, y));
    OrvexUserPress(ScreenPoint(view, x, y), OrvexLeftButton, 1);
    OrvexUserDrag(ScreenPoint(view, x, y - dy / 2));
    OrvexUserDrag(ScreenPoint(view, x, y - dy));
    OrvexUserRelease(ScreenPoint(view, x, y - dy));
}

} // namespace EditorTest
