/*
 * Runs one skin's life inside a native widget. Creating the native view parses the skin file into
 * the skin data and, when no error was logged, restores the kept state, starts the model thread
 * and marks the skin loaded; destroying the view saves a loaded skin's state and takes the rest
 * down. One message log is shared by the skin data, the parser and the UI builder, so errors must
 * be counted and reported before it is emptied. Model changes leave as a window event posted to
 * the GUI thread and as one undo step per edit gesture.
 */
#include "skin_ui/CGUISkinWindow.h"

#include "skin_ui/ShowSkinParseReport.h"
#include "core/CDynamicObject.h"
#include "core/IRefreshTime.h"
#include "core/TOwnership.h"
#include "core/I2DGraphics.h"
#include "gui/CResourcesManager.h"
#include "gui/EventIndexes.h"
#include "gui/IMouseEvent.h"
#include "gui/NativeServices.h"
#include "serialization/IHistoryManager.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

#include <cstdio>
#include <utility>

namespace Orvex::SkinEngine {

namespace {

constexpr int kStateVersion = 2;
constexpr int kModelThreadPeriodMs = 50;
constexpr char const* kModelThreadId = "model_thread";

/// Notifies an event when run; posted to the GUI thread.
class CNotifyCommand : public virtual Core::ICommand
{
public:
    explicit CNotifyCommand(Core::CEventProvider& event) : m_event(event) {}
    void Execute() override { m_event.Notify(); }

private:
    Core::CEventProvider& m_event;
};

// Deserialize commits through this swap: a state member left out here would keep its old value in
// the kept state.
void SwapStates(CSkinModel::CState& a, CSkinModel::CState& b)
{
    a.paramStates.swap(b.paramStates);
    a.curveStates.swap(b.curveStates);
    a.surfaceStates.swap(b.surfaceStates);
    a.stringStates.swap(b.stringStates);
    a.collectionCountStates.swap(b.collectionCountStates);
}

} // namespace

// Members are built in the order of their declaration: the log, the timers and the model thread
// come before the skin data, parser and factory, which receive their addresses.
CGUISkinWindow::CGUISkinWindow()
    : GUI::CWidgetEventsTarget(&NativeEventsHandler()), GUI::CMouseTarget(&CWidget::GetMouseTarget()),
      m_persistentChangedListener(this, &CGUISkinWindow::OnPersistentChanged),
      m_modelChangedListener(this, &CGUISkinWindow::OnModelChanged),
      m_endCaptureListener(this, &CGUISkinWindow::OnEndCapture), m_timerThread(GetThreadInvoker(), false),
      m_modelTimer(GetTimerProvider()), m_modelThread(GetThreadInvoker(), &m_modelTimer, kModelThreadPeriodMs),
      m_skinData(&m_modelTimer, &m_modelThread, &m_log), m_parser(m_log),
      m_uiFactory(&m_log, &m_parser, this, &GUI::GetResourcesManager())
{
    m_skinData.GetEndCaptureEvent().ConnectRef(m_endCaptureListener);
}

CGUISkinWindow::~CGUISkinWindow()
{
    // Goes first so that clearing the skin data below can no longer reach OnEndCapture.
    m_skinData.GetEndCaptureEvent().Disconnect(&m_endCaptureListener);
    if (m_listenerConnected)
        m_skinData.GetModel().GetPersistentChangedEvent().Disconnect(&m_persistentChangedListener);
    m_created = false;
    m_timerThread.SetEnabled(false);
    m_modelThread.Stop();
    m_modelThread.Clear();
    // Widgets and cells of the skin go before the background they may draw over.
    m_skinData.Clear();
    // The skin data was built with this invoker, so it is cleared once more after the skin data is
    // empty.
    m_modelThread.Clear();
    delete m_background;
    m_background = nullptr;
}

void CGUISkinWindow::SetRefreshMode(int mode)
{
    if (mode == m_skinData.GetRefreshMode())
        return;
    m_skinData.SetRefreshMode(mode);
    // The skin data keeps pointing at m_modelTimer; only the provider behind it is exchanged, so
    // the model need not be told.
    if (mode == 1 || mode == 2)
        m_modelTimer.SetTimerProvider(&m_timerThread);
    else
        m_modelTimer.SetTimerProvider(GetTimerProvider());
}

void CGUISkinWindow::SetBackground(Graphics::I2DGraphics* background)
{
    // Without this test, passing the current background again would delete it and then keep the
    // dead pointer.
    if (background == m_background)
        return;
    delete m_background;
    m_background = background;
    if (m_background != nullptr)
        m_background->SetSize(GetSize());
}

void CGUISkinWindow::SetOpacity(float opacity)
{
    const float previous = m_opacity;
    m_opacity = opacity;
    // Without a native window the value is only stored, with no event; OnMovedToWindow applies it
    // later.
    void* window = GetNativeWindow();
    if (window == nullptr)
        return;
    // 0.003921569 is 1/255. Opacity 0 still gives about 0.139, so the window never fades out
    // completely, and 1 gives about 1.002.
    GUI::SetNativeWindowOpacity(window, (220.0f * opacity + 35.5f) * 0.003921569f);
    if (opacity != previous)
        m_opacityChangedEvent.Notify();
}

float CGUISkinWindow::GetOpacity() const
{
    void* window = const_cast<CGUISkinWindow*>(this)->GetNativeWindow();
    if (window != nullptr && GUI::IsNativeWindowOpaque(window))
        return 1.0f;
    return m_opacity;
}

bool CGUISkinWindow::CreateInParent(GUI::IWidget& parent, const char* skinFilePath, bool visible)
{
    // Must be stored before the view is created, since OnCreate reads the path from here.
    m_skinFilePath = skinFilePath;
    SetVisible(visible);
    CreateInWidget(parent);
    return IsCreated();
}

bool CGUISkinWindow::CheckSize()
{
    const Core::C2DSize size = GetSize();
    // A zero side passes, because OnCreate replaces such a size afterwards: 0x300 is accepted and
    // becomes 20x20, while 16385x300 is refused.
    if (size.width >= 0 && size.width <= kMaxSide && size.height >= 0 && size.height <= kMaxSide)
        return true;
    char text[160];
    std::snprintf(text, sizeof text, "The skin's size %dx%d is outside the editor's 1 to %d pixels a side.",
                  size.width, size.height, kMaxSide);
    // Logged as type 0, the type CountErrors counts, so the refusal also appears in the report.
    m_log.AddMessage(0, text, 0);
    return false;
}

int CGUISkinWindow::CountErrors() const
{
    int errors = 0;
    for (int i = 0; i < m_log.GetCount(); ++i)
        if (m_log.GetMessage(i).type == 0)
            ++errors;
    return errors;
}

void CGUISkinWindow::ClearLog()
{
    m_lastMessages = m_log;
    m_log.Clear();
}

void CGUISkinWindow::ShowReport()
{
    if (m_reportErrors)
        ShowSkinParseReport(m_log, this, m_showWarnings, m_showInfo);
}

ISkinModelExposure* CGUISkinWindow::PreParse(const char* skinFilePath)
{
    const bool ok = m_uiFactory.PreParse(skinFilePath);
    // Counted before ClearLog empties the log. The pass can return true and still have logged an
    // error, so both results are tested below.
    const int errors = CountErrors();
    ShowReport();
    ClearLog();
    if (errors != 0 || !ok)
        return nullptr;
    return &m_skinData.GetModel().GetExposure();
}

bool CGUISkinWindow::OnCreate(GUI::IWindowCreateEvent const& event)
{
    m_opacity = 1.0f;
    bool result = GUI::CWidgetEventsTarget::OnCreate(event);
    SetAutoFocus(false);
    if (result)
    {
        // Added before the parse, so the model already holds this id while the skin is built.
        auto* modelThread = new Runtime::CDynamicObject();
        modelThread->AddInterface(new Core::TOwnership<Core::IRefreshTime>(&m_modelThread, 0),
                                  Core::IRefreshTime::InterfaceID);
        m_skinData.GetModel().GetAllObjects().Add(kModelThreadId, modelThread, true);

        // The size is known only after a successful parse, hence the short circuit; CheckSize may
        // add an error, so counting comes after it.
        const bool ok = m_uiFactory.Parse(m_skinFilePath.GetString()) && CheckSize();
        const int errors = CountErrors();
        ShowReport();
        const Core::C2DSize size = GetSize();
        if (size.width == 0 || size.height == 0)
            SetSize(Core::C2DSize(20, 20));
        if (errors == 0 && ok)
        {
            GUI::GetResourcesManager().Clear(false);
            // Restored before the listener is connected and the model thread starts, so the
            // restore itself raises no window event.
            m_skinData.GetSkinModel().RestoreState(m_keptState);
            m_skinData.GetModel().GetPersistentChangedEvent().ConnectRef(m_persistentChangedListener);
            m_listenerConnected = true;
            ClearLog();
            m_created = true;
            m_modelThread.Start();
            if (m_skinData.GetRefreshMode() != 0)
                m_timerThread.SetEnabled(true);
            m_loaded = true;
            // Comes last, so listeners find IsLoaded true and the model running.
            m_loadedChangedEvent.Notify();
        }
        else
        {
            ClearLog();
            result = false;
        }
    }
    // Runs after success and failure alike: handlers, cached files and builder state serve a
    // single parse.
    m_parser.ResetHandlers();
    m_parser.ClearFileCache();
    m_uiFactory.ResetState();
    return result;
}

void CGUISkinWindow::OnDestroy(GUI::IEvent const& event)
{
    // Only a skin that finished loading holds the user's values: a half-built model would
    // overwrite the kept state with its defaults.
    if (IsCreated() && m_loaded)
        m_skinData.GetSkinModel().SaveState(m_keptState);
    // Cleared before the teardown, so changes arriving from other threads stop posting window
    // events.
    m_created = false;
    GUI::CWidgetEventsTarget::OnDestroy(event);
    m_timerThread.SetEnabled(false);
    m_modelThread.Stop();
    m_modelThread.Clear();
    if (m_listenerConnected)
    {
        m_skinData.GetModel().GetPersistentChangedEvent().Disconnect(&m_persistentChangedListener);
        m_listenerConnected = false;
    }
    // An edit cut off by the unload must not become an undo step of the next skin.
    m_changedInGesture = false;
    m_skinData.Clear();
    m_modelThread.Clear();
    if (m_loaded)
    {
        m_loaded = false;
        m_loadedChangedEvent.Notify();
    }
}

void CGUISkinWindow::OnMovedToWindow(GUI::IEvent const& event)
{
    GUI::CWidgetEventsTarget::OnMovedToWindow(event);
    SetOpacity(m_opacity);
}

void CGUISkinWindow::OnRightClick(GUI::IMouseEvent const& event)
{
    if (m_menuCommand != nullptr)
        m_menuCommand->Execute();
    else
        GUI::CMouseTarget::OnRightClick(event);
}

void CGUISkinWindow::OnLeftClick(GUI::IMouseEvent const& event)
{
    if (m_menuCommand != nullptr && event.IsModifierDown(GUI::kControlModifier))
        m_menuCommand->Execute();
    else
        GUI::CMouseTarget::OnLeftClick(event);
}

void CGUISkinWindow::OnPersistentChanged()
{
    // The change may come from any thread, so the event is posted instead of notified here.
    if (m_created)
        GetThreadInvoker()->Post(new CNotifyCommand(m_windowEvent), true);
}

void CGUISkinWindow::OnModelChanged()
{
    if (m_skinData.IsCaptured())
        m_changedInGesture = true;
}

void CGUISkinWindow::OnEndCapture()
{
    // With two captures open, ending the first returns here because one is still held; ending the
    // second stores a single step for both.
    if (!m_changedInGesture || m_skinData.IsCaptured())
        return;
    m_changedInGesture = false;
    if (m_history != nullptr)
        m_history->Store();
}

bool CGUISkinWindow::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (const_cast<CGUISkinWindow*>(this)->IsCreated() && m_loaded)
        m_skinData.GetSkinModel().SaveState(m_keptState);
    bool ok = stream.WriteInt("version", kStateVersion);
    // The write stands before "&& ok", so the state is written even when the version was refused.
    ok = stream.WriteObject("state", m_keptState) && ok;
    return ok;
}

bool CGUISkinWindow::Deserialize(Serialization::IReadDataStream const& stream)
{
    int version = 0;
    if (!stream.ReadInt("version", version))
        version = 0; // missing or unreadable: the old form
    // Read into a local first, so a failed read leaves the kept state and the model untouched.
    CSkinModel::CState state;
    const bool read = version <= 1 ? state.Deserialize(stream) : stream.ReadObject("state", state);
    if (!read)
        return false;
    SwapStates(m_keptState, state);
    // The kept copy stays as well: OnCreate restores from it at the next load.
    m_skinData.GetSkinModel().RestoreState(m_keptState);
    return true;
}

} // namespace Orvex::SkinEngine
