#pragma once
// The settings dialog's inputs and the user's steps of a scripted modal run.

#include <string>

#include "audio/plugin/CAutomationSetting.h"
#include "audio/plugin/CMIDICCSetting.h"
#include "editor/settings/CPluginSettingsDialog.h"
#include "datamodel/CCaptureText.h"
#include "datamodel/CParamInfo.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/SettingsPanesTestSupport.h"

namespace SettingsDialogTest {

using namespace Orvex;
using SettingsPanesTest::S;

class CQuietMessage : public Audio::Plugin::IConstMIDICCMessage
{
public:
    int GetChannel() const override { return 0; }
    int GetController() const override { return 0; }
    int GetValue() const override { return 0; }
    Core::IEventProvider& GetChangedEvent() const override { return changed; }
    unsigned GetChangeCount() const override { return 0; }
    mutable Core::CEventProvider changed;
};

using CMIDISettings = EditorTest::CObjectsVector<Audio::Plugin::IMIDICCSetting, Audio::Plugin::CMIDICCSetting>;
using CAutomationSettings =
    EditorTest::CObjectsVector<Audio::Plugin::IAutomationSetting, Audio::Plugin::CAutomationSetting>;

/// Parameters and settings for a dialog: the counts of the input and output settings, of the
/// automation settings (the output count when -1), one parameter per setting.
struct CDialogInputs
{
    CDialogInputs(int inputs, int outputs, int automation = -1)
    {
        for (int i = 0; i < inputs; ++i)
        {
            inputSettings.Add();
            AddParameter(inputParameters, "In " + std::to_string(i));
        }
        for (int i = 0; i < outputs; ++i)
        {
            outputSettings.Add();
            AddParameter(outputParameters, "Out " + std::to_string(i));
        }
        for (int i = 0; i < (automation < 0 ? outputs : automation); ++i)
            automationSettings.Add();
    }
    static void AddParameter(EditorTest::COutputParams& to, std::string const& name)
    {
        to.Add().GetParamInfo().CopyFrom(
            DataModel::Objects::CParamInfo(0, 0.0f, 1.0f, 0.0f, name.c_str(), "", "", nullptr, true));
    }
    /// A dialog over these inputs in the preset configuration (no refresh rate).
    std::unique_ptr<Audio::Plugin::CPluginSettingsDialog> MakeDialog()
    {
        return std::make_unique<Audio::Plugin::CPluginSettingsDialog>(
            message, skinFile, inputParameters, inputSettings, outputParameters, outputSettings, automationSettings,
            nullptr, &useGlobalSkin, &inputDefault, &outputDefault, &automationDefault);
    }

    CQuietMessage message;
    DataModel::CCaptureText skinFile{"/skins/mine.xml"};
    EditorTest::COutputParams inputParameters;
    EditorTest::COutputParams outputParameters;
    CMIDISettings inputSettings;
    CMIDISettings outputSettings;
    CAutomationSettings automationSettings;
    Core::TValue<bool> useGlobalSkin{false};
    Core::TValue<bool> inputDefault{false};
    Core::TValue<bool> outputDefault{false};
    Core::TValue<bool> automationDefault{false};
};

/// The screen point at the middle of the view (bottom-left screen coordinates).
inline NSPoint ScreenMiddle(id view)
{
    NSRect const bounds = objc_msgSend<NSRect>(view, S("bounds"));
    NSPoint const middle =
        NSMakePoint(bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2);
    NSPoint const base = objc_msgSend<NSPoint>(view, S("convertPoint:toView:"), middle, static_cast<id>(nil));
    id window = objc_msgSend<id>(view, S("window"));
    return objc_msgSend<NSPoint>(window, S("convertBaseToScreen:"), base);
}

inline NSPoint ScreenMiddle(GUI::IWidget& widget) { return ScreenMiddle(static_cast<id>(widget.GetNativeView())); }

/// The middle of the close button of a titled window.
inline NSPoint CloseButtonPoint(id window)
{
    NSRect const frame = objc_msgSend<NSRect>(window, S("frame"));
    return NSMakePoint(frame.origin.x + 14, frame.origin.y + frame.size.height - 11);
}

inline void AddClick(NSPoint screen)
{
    OrvexModalStep step;
    step.kind = OrvexStepClick;
    step.screen = screen;
    step.button = OrvexLeftButton;
    step.clickCount = 1;
    OrvexModalScriptAddStep(&step);
}

inline void AddEscape()
{
    OrvexModalStep step;
    step.kind = OrvexStepKeyDown;
    step.characters = "\x1b";
    step.keyCode = 53;
    OrvexModalScriptAddStep(&step);
}

/// A short wait: a step that the run leaves when something else ended it.
inline void AddWait()
{
    OrvexModalStep step;
    step.kind = OrvexStepWait;
    step.seconds = 0;
    OrvexModalScriptAddStep(&step);
}

/// The labels of the native tab view's items.
inline std::string TabLabels(GUI::IWidget& tabView)
{
    id view = static_cast<id>(tabView.GetNativeView());
    std::string labels;
    NSInteger const count = objc_msgSend<NSInteger>(view, S("numberOfTabViewItems"));
    for (NSInteger i = 0; i < count; ++i)
    {
        id item = objc_msgSend<id>(view, S("tabViewItemAtIndex:"), i);
        id label = objc_msgSend<id>(item, S("label"));
        labels += std::string(i > 0 ? "|" : "") + objc_msgSend<char const*>(label, S("UTF8String"));
    }
    return labels;
}

/// The index of the item the native tab view shows; -1 for none.
inline int NativeSelectedTab(GUI::IWidget& tabView)
{
    id view = static_cast<id>(tabView.GetNativeView());
    id selected = objc_msgSend<id>(view, S("selectedTabViewItem"));
    return selected != nil ? int(objc_msgSend<NSInteger>(view, S("indexOfTabViewItem:"), selected)) : -1;
}

/// A frame in window coordinates with a top-left origin.
struct CBox
{
    int left, top, right, bottom;
};

inline CBox WindowBox(GUI::IWidget& widget)
{
    id view = static_cast<id>(widget.GetNativeView());
    NSRect const bounds = objc_msgSend<NSRect>(view, S("bounds"));
    NSPoint const a = objc_msgSend<NSPoint>(view, S("convertPoint:toView:"), bounds.origin, static_cast<id>(nil));
    NSPoint const b = objc_msgSend<NSPoint>(
        view, S("convertPoint:toView:"),
        NSMakePoint(bounds.origin.x + bounds.size.width, bounds.origin.y + bounds.size.height), static_cast<id>(nil));
    id window = objc_msgSend<id>(view, S("window"));
    NSRect const content = objc_msgSend<NSRect>(objc_msgSend<id>(window, S("contentView")), S("frame"));
    int const height = int(content.size.height);
    auto const low = [](float u, float v) { return int(u < v ? u : v); };
    auto const high = [](float u, float v) { return int(u < v ? v : u); };
    return CBox{low(a.x, b.x), height - high(a.y, b.y), high(a.x, b.x), height - low(a.y, b.y)};
}

} // namespace SettingsDialogTest
