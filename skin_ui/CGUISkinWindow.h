#pragma once

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/CSkinParser.h"
#include "skin_ui/CGUISkinData.h"
#include "skin_ui/CSkinUIFactory.h"
#include "widgets/exposure/ISkinWindow.h"
#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "core/CMemMessageLog.h"
#include "core/CThreadInvokerSerializer.h"
#include "core/CThreadedTimer.h"
#include "core/CTimerSerializer.h"
#include "core/TCommand.h"
#include "gui/CMouseTarget.h"
#include "gui/CWidgetEventsTarget.h"
#include "gui/osx/CCustomWidget.h"
#include "serialization/ISerializable.h"

#include <atomic>

namespace Orvex::Serialization {
class IHistoryManager;
}

namespace Orvex::SkinEngine {

class ISkinModelExposure;

/// The native widget that shows one skin: it owns the parser, the UI builder, the skin data
/// with its model, their message log, the model's timers and thread invoker, and the model state
/// kept from one load to the next. A skin is loaded when the native view is created and
/// unloaded when it is destroyed. [main-thread]; the model's persistent-changed event may come
/// from any thread.
class CGUISkinWindow : public GUI::CCustomWidget,
                       public virtual ISkinWindow,
                       public virtual Serialization::ISerializable,
                       public GUI::CWidgetEventsTarget,
                       public GUI::CMouseTarget
{
public:
    /// The longest side of a skin's window: a skin that asks for more, or for a negative side,
    /// is refused at load.
    static constexpr int kMaxSide = 16384;

    CGUISkinWindow();
    CGUISkinWindow(CGUISkinWindow const&) = delete;
    CGUISkinWindow& operator=(CGUISkinWindow const&) = delete;
    ~CGUISkinWindow() override;

    // ISkinWindow
    void SetAuthor(const char* author) override { m_author = author; }
    void SetComment(const char* comment) override { m_comment = comment; }
    void SetSkinName(const char* name) override { m_skinName = name; }
    void SetLanguageVersion(const char* version) override { m_languageVersion = version; }
    void SetEngineVersion(const char* version) override { m_engineVersion = version; }
    void SetShowInfo(bool show) override { m_showInfo = show; }
    void SetShowWarnings(bool show) override { m_showWarnings = show; }
    ISkinUI& GetSkinUI() override { return m_skinData; }
    /// Modes 1 and 2 run the model timers on the window's timer thread, others on the widget's
    /// timer provider; the current mode does nothing.
    void SetRefreshMode(int mode) override;
    bool IsLoaded() const override { return m_loaded; }
    Core::IEventProvider& GetLoadedChangedEvent() override { return m_loadedChangedEvent; }
    /// Deletes the previous background; the new one gets the widget's size.
    void SetBackground(Graphics::I2DGraphics* background) override;
    /// In a native window also its alpha, (220 x + 35.5) / 255, and the opacity-changed event
    /// when the value changed.
    void SetOpacity(float opacity) override;
    /// 1 in an opaque native window, else the stored value.
    float GetOpacity() const override;

    /// Stores the path, applies the visibility and creates the native view (which loads the
    /// skin); whether the view exists afterwards.
    bool CreateInParent(GUI::IWidget& parent, const char* skinFilePath, bool visible);
    /// The pre-parse pass alone: the model's exposure record, or null when the pass failed or
    /// logged an error. The log is emptied.
    ISkinModelExposure* PreParse(const char* skinFilePath);

    const char* GetAuthor() const { return m_author.GetString(); }
    const char* GetSkinName() const { return m_skinName.GetString(); }
    const char* GetComment() const { return m_comment.GetString(); }
    const char* GetLanguageVersion() const { return m_languageVersion.GetString(); }
    const char* GetEngineVersion() const { return m_engineVersion.GetString(); }
    const char* GetSkinFilePath() const { return m_skinFilePath.GetString(); }
    void SetReportErrors(bool report) { m_reportErrors = report; }
    Core::IEventProvider& GetOpacityChangedEvent() override { return m_opacityChangedEvent; }
    /// Notified on the GUI thread, once per change, after a persistent model object changed.
    Core::IEventProvider& GetWindowEvent() { return m_windowEvent; }
    void ReapplyOpacity() { SetOpacity(m_opacity); }
    CGUISkinData& GetSkinData() { return m_skinData; }
    CSkinUIFactory& GetUIFactory() { return m_uiFactory; }
    CoreUtilities::CMemMessageLog& GetMessageLog() { return m_log; }
    /// A copy of what the last load or pre-parse logged before the log was emptied, for tools
    /// that show it.
    CoreUtilities::CMemMessageLog const& GetLastMessages() const { return m_lastMessages; }

    /// The editor's undo history (borrowed, may be null): one Store when a user's edit gesture
    /// in the skin ends after a change marked by the model-changed command.
    void SetHistory(Serialization::IHistoryManager* history) { m_history = history; }
    /// [any-thread] While the native view exists, queues the window event on the GUI thread.
    Core::ICommand& GetWindowChangedCommand() { return m_persistentChangedListener; }
    /// Marks the model changed when a user's edit gesture is open; changes outside a gesture
    /// (automation, MIDI, timers) store no undo step.
    Core::ICommand& GetModelChangedCommand() { return m_modelChangedListener; }
    /// Run on a right click and on a left click with Control held (borrowed, may be null).
    void SetMenuCommand(Core::ICommand* command) { m_menuCommand = command; }

    /// The kept state as "version" 2 and the object "state" (refreshed from a loaded model
    /// first); false when the stream refused an entry.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads "version" 2 with "state", or the old form (no "version", or 1) with the state's
    /// entries inline, and applies it to the model. A failed read changes nothing (false).
    bool Deserialize(Serialization::IReadDataStream const& stream) override;

    // CWidget
    Graphics::I2DGraphics* GetGraphics() override { return m_background; }
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
    GUI::IMouseTarget& GetMouseTarget() override { return *this; }

    // IWidgetEventsTarget
    bool OnCreate(GUI::IWindowCreateEvent const& event) override;
    void OnDestroy(GUI::IEvent const& event) override;
    void OnMovedToWindow(GUI::IEvent const& event) override;

    // IMouseTarget
    void OnRightClick(GUI::IMouseEvent const& event) override;
    void OnLeftClick(GUI::IMouseEvent const& event) override;

private:
    void OnPersistentChanged();
    void OnModelChanged();
    void OnEndCapture();
    int CountErrors() const;
    void ShowReport();
    /// False, with an error in the log naming the size, when the built skin's size lies outside
    /// 0 to kMaxSide a side.
    bool CheckSize();
    /// Keeps a copy of the log for GetLastMessages, then empties it.
    void ClearLog();

    CoreUtilities::CMemMessageLog m_log;
    Graphics::I2DGraphics* m_background = nullptr;
    Core::TCommand<CGUISkinWindow> m_persistentChangedListener;
    Core::TCommand<CGUISkinWindow> m_modelChangedListener;
    Core::TCommand<CGUISkinWindow> m_endCaptureListener;
    Core::CCharString m_author;
    Core::CCharString m_skinName;
    Core::CCharString m_comment;
    Core::CCharString m_languageVersion;
    Core::CCharString m_engineVersion;
    Core::CCharString m_skinFilePath;
    bool m_showWarnings = true;
    bool m_showInfo = false;
    bool m_reportErrors = true;
    bool m_loaded = false;
    bool m_listenerConnected = false;
    /// The listener may run on another thread: it reads this, not the view.
    std::atomic<bool> m_created{false};
    bool m_changedInGesture = false;
    Serialization::IHistoryManager* m_history = nullptr;
    Core::ICommand* m_menuCommand = nullptr;
    Core::CEventProvider m_loadedChangedEvent;
    Core::CEventProvider m_windowEvent;
    Core::CEventProvider m_opacityChangedEvent;
    System::CThreadedTimer m_timerThread;
    System::CTimerSerializer m_modelTimer;
    System::CThreadInvokerSerializer m_modelThread;
    CGUISkinData m_skinData;
    CSkinParser m_parser;
    CSkinUIFactory m_uiFactory;
    float m_opacity = 1.0f;
    mutable CSkinModel::CState m_keptState;
    CoreUtilities::CMemMessageLog m_lastMessages;
};

} // namespace Orvex::SkinEngine
