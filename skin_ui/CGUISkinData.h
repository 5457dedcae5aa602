#pragma once

#include "SkinEngine/CSkinModel.h"
#include "skin_ui/ISkinUI.h"
#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "core/TCommand.h"

#include <vector>

namespace Orvex::SkinEngine {

/// Everything one built skin leaves behind besides its root widget: the skin model and what
/// the element handlers registered. Unload stops it in a safe order, Clear empties it for the
/// next skin. Lists keep the order of registration; a pointer may appear more than once.
///
/// [main-thread] only; the capture listeners run inside the registered objects' events.
class CGUISkinData : public virtual ISkinUI
{
public:
    /// All three are borrowed (the log may be null) and handed to the model.
    CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                 CoreUtilities::CMemMessageLog* log);
    CGUISkinData(CGUISkinData const&) = delete;
    CGUISkinData& operator=(CGUISkinData const&) = delete;
    /// Clear.
    ~CGUISkinData() override;

    Core::IEventProvider& GetBeginCaptureEvent() override { return m_beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_endCaptureEvent; }
    /// While at least one gesture of a registered object is open.
    bool IsCaptured() const override { return m_captureDepth > 0; }

    void AddFontFile(const char* path) override;
    void AddWidget(GUI::IChildCreate* widget) override;
    void AddLightWidget(GUI::ILightWidget* widget) override;
    void AddLayoutCell(Layout::ILayoutCell* cell) override;
    void AddObject(Layout::ITableLayoutRow* row) override;
    void AddDisconnectable(Core::IDisconnect* disconnectable) override;
    void RegisterCaptureObject(Core::IConstCapture* object) override;
    void UnregisterCaptureObject(Core::IConstCapture* object) override;
    int GetRefreshMode() const override { return m_refreshMode; }
    void SetRefreshMode(int mode) override { m_refreshMode = mode; }
    ISkinModel& GetModel() override { return m_model; }
    /// The model with its state operations.
    CSkinModel& GetSkinModel() { return m_model; }
    CSkinModel const& GetSkinModel() const { return m_model; }
    /// The native widgets and tool tips registered, in order.
    std::vector<GUI::IChildCreate*> const& GetWidgets() const { return m_widgets; }
    std::vector<GUI::ILightWidget*> const& GetLightWidgets() const { return m_lightWidgets; }
    std::vector<Layout::ILayoutCell*> const& GetLayoutCells() const { return m_layoutCells; }

    /// The model stops, every layout cell is frozen and then detached, every tool tip detaches
    /// from its parent, every light widget leaves its parent, every disconnectable is
    /// disconnected and deleted. Widgets and cells stay.
    void Unload() override;
    void Disconnect() override { Unload(); }
    /// Forgets the capture objects without notifying, Unload, then deletes everything it
    /// holds (model objects newest first, cells, rows, widgets, light widgets) and unloads the
    /// font files.
    void Clear();

private:
    void OnBeginCapture();
    void OnEndCapture();

    CSkinModel m_model;
    int m_refreshMode = 0;
    std::vector<GUI::IChildCreate*> m_widgets;
    std::vector<GUI::ILightWidget*> m_lightWidgets;
    std::vector<Layout::ILayoutCell*> m_layoutCells;
    std::vector<Layout::ITableLayoutRow*> m_objects;
    std::vector<Core::CCharString> m_fontFiles;
    std::vector<Core::IConstCapture*> m_captureObjects;
    std::vector<Core::IDisconnect*> m_disconnectables;
    int m_captureDepth = 0;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    Core::TCommand<CGUISkinData> m_beginListener;
    Core::TCommand<CGUISkinData> m_endListener;
};

} // namespace Orvex::SkinEngine
