/*
 * Collects what a built skin registers and takes it down in two stages. Unload freezes and
 * detaches the parts while they all still exist; Clear first drops the capture listeners, then
 * runs Unload, and only then deletes the objects. Begin and end events of the registered capture
 * objects meet in one shared depth counter, which turns overlapping gestures into a single begin
 * and a single end notification.
 */
#include "skin_ui/CGUISkinData.h"

#include "graphics/FontFunctions.h"
#include "gui/IChildCreate.h"
#include "gui/ILightWidget.h"
#include "gui/layout/ILayoutCell.h"
#include "gui/layout/ITableLayoutRow.h"
#include "gui/osx/CTooltipBase.h"

#include <algorithm>

namespace Orvex::SkinEngine {

CGUISkinData::CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                           CoreUtilities::CMemMessageLog* log)
    : m_model(timerProvider, threadInvoker, log), m_beginListener(this, &CGUISkinData::OnBeginCapture),
      m_endListener(this, &CGUISkinData::OnEndCapture)
{
}

// The body runs before any member is destroyed, so the model and both listeners still exist while
// Clear uses them.
CGUISkinData::~CGUISkinData() { Clear(); }

void CGUISkinData::AddFontFile(const char* path) { m_fontFiles.emplace_back(path); }

void CGUISkinData::AddWidget(GUI::IChildCreate* widget) { m_widgets.push_back(widget); }

void CGUISkinData::AddLightWidget(GUI::ILightWidget* widget) { m_lightWidgets.push_back(widget); }

void CGUISkinData::AddLayoutCell(Layout::ILayoutCell* cell) { m_layoutCells.push_back(cell); }

void CGUISkinData::AddObject(Layout::ITableLayoutRow* row) { m_objects.push_back(row); }

void CGUISkinData::AddDisconnectable(Core::IDisconnect* disconnectable) { m_disconnectables.push_back(disconnectable); }

void CGUISkinData::RegisterCaptureObject(Core::IConstCapture* object)
{
    if (object == nullptr)
        return;
    m_captureObjects.push_back(object);
    object->GetBeginCaptureEvent().ConnectRef(m_beginListener);
    object->GetEndCaptureEvent().ConnectRef(m_endListener);
}

void CGUISkinData::UnregisterCaptureObject(Core::IConstCapture* object)
{
    if (object == nullptr)
        return;
    m_captureObjects.erase(std::remove(m_captureObjects.begin(), m_captureObjects.end(), object),
                           m_captureObjects.end());
    object->GetBeginCaptureEvent().Disconnect(&m_beginListener);
    object->GetEndCaptureEvent().Disconnect(&m_endListener);
}

void CGUISkinData::OnBeginCapture()
{
    // With two overlapping gestures the depth goes 0, 1, 2, 1, 0: listeners hear the begin at the
    // first step and the end at the last. The depth is already raised when they run, so IsCaptured
    // answers true inside the notification.
    if (m_captureDepth++ == 0)
        m_beginCaptureEvent.Notify();
}

void CGUISkinData::OnEndCapture()
{
    // A stray end must not make the depth negative.
    if (m_captureDepth > 0 && --m_captureDepth == 0)
        m_endCaptureEvent.Notify();
}

void CGUISkinData::Unload()
{
    // Every cell is frozen before anything leaves, the items of UI collections (which the
    // model's disconnection unloads) included, so that no detach lays out a cell about to go.
    // The loops re-read their lists: an operation may change them.
    for (std::size_t i = 0; i < m_layoutCells.size(); ++i)
        m_layoutCells[i]->EnableLayout(false);
    m_model.DisconnectAll();
    for (std::size_t i = 0; i < m_layoutCells.size(); ++i)
        m_layoutCells[i]->DetachFromParent();
    // A tool tip's rectangle lives in its parent's native view (a light widget's host): it is
    // removed while that parent is still there.
    for (std::size_t i = 0; i < m_widgets.size(); ++i)
        if (auto* tooltip = dynamic_cast<GUI::Widgets::CTooltipBase*>(m_widgets[i]))
            tooltip->Detach();
    for (std::size_t i = 0; i < m_lightWidgets.size(); ++i)
        m_lightWidgets[i]->SetParent(nullptr, true);
    for (std::size_t i = 0; i < m_disconnectables.size(); ++i)
    {
        // The pointer is copied first because Disconnect may change the list; the delete must hit
        // the same object that was disconnected.
        Core::IDisconnect* disconnectable = m_disconnectables[i];
        disconnectable->Disconnect();
        delete disconnectable;
    }
    // Drops the deleted pointers, so that an Unload followed by Clear, which unloads again, does
    // not delete them twice.
    m_disconnectables.clear();
}

void CGUISkinData::Clear()
{
    for (Core::IConstCapture* object : m_captureObjects)
    {
        object->GetBeginCaptureEvent().Disconnect(&m_beginListener);
        object->GetEndCaptureEvent().Disconnect(&m_endListener);
    }
    m_captureObjects.clear();
    // The listeners are gone, so no end event could bring an open gesture back to zero; without
    // this reset IsCaptured would stay true for the next skin.
    m_captureDepth = 0;
    // Must come before the deletes below, since it calls into the cells, widgets and light
    // widgets.
    Unload();
    m_model.Clear();
    for (Layout::ILayoutCell* cell : m_layoutCells)
        delete cell;
    m_layoutCells.clear();
    // Rows are given up through their own Remove, not through delete as the cells and widgets are.
    for (Layout::ITableLayoutRow* row : m_objects)
        row->Remove();
    m_objects.clear();
    for (GUI::IChildCreate* widget : m_widgets)
        delete widget;
    m_widgets.clear();
    for (GUI::ILightWidget* widget : m_lightWidgets)
        delete widget;
    m_lightWidgets.clear();
    // Fonts go last, once the widgets registered here have been deleted.
    for (Core::CCharString const& path : m_fontFiles)
        Graphics::UnloadFontFile(path.GetString());
    m_fontFiles.clear();
}

} // namespace Orvex::SkinEngine
