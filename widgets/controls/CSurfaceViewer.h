#pragma once

#include "core/CEventProvider.h"
#include "core/IUpdate.h"
#include "core/TCommand.h"
#include "core/TIConnect.h"
#include "widgets/controls/CParamViewerConfig.h"
#include "widgets/controls/ISurfaceViewer.h"

namespace Orvex::DataModel::Controls {

/// The binding of the surface plots to a surface object: x, y and z configurations on the
/// surface's axis descriptions, and every reason to redraw gathered into three events, as in
/// the curve viewer (without orientation). Rebinding announces itself only through the
/// configurations' events.
///
/// [main-thread] No locks. The surface is borrowed: it must outlive the viewer or be replaced
/// with ConnectSurface first.
class CSurfaceViewer : public virtual ISurfaceViewer,
                       public Core::IUpdate,
                       public virtual Core::TIConnect<ISurfaceViewer::TConstSurface>
{
public:
    explicit CSurfaceViewer(TConstSurface& surface);
    CSurfaceViewer(CSurfaceViewer const&) = delete;
    CSurfaceViewer& operator=(CSurfaceViewer const&) = delete;
    ~CSurfaceViewer() override;

    /// ConnectSurface.
    void Connect(TConstSurface& surface) override { ConnectSurface(surface); }
    /// The function changed: notifies changed.
    void Update() override;
    /// Follows another surface: its function and capture, then its three axes (each
    /// configuration's event fires display-changed and changed; nothing else is notified).
    void ConnectSurface(TConstSurface& surface);

    // ISurfaceViewer
    IParamViewerConfig const& GetXConfig() const override { return m_xConfig; }
    IParamViewerConfig& GetXConfig() override { return m_xConfig; }
    IParamViewerConfig const& GetYConfig() const override { return m_yConfig; }
    IParamViewerConfig& GetYConfig() override { return m_yConfig; }
    IParamViewerConfig const& GetZConfig() const override { return m_zConfig; }
    IParamViewerConfig& GetZConfig() override { return m_zConfig; }
    float GetSurfacePositionAt(float xPosition, float yPosition, bool clamp) const override;
    void ResetPositionsCounts() override;
    Core::IEventProvider& GetChangedEvent() override { return m_changedEvent; }
    Core::IEventProvider& GetDisplayChangedEvent() override { return m_displayChangedEvent; }
    Core::IEventProvider& GetZoomChangedEvent() override { return m_zoomChangedEvent; }
    TConstSurface& GetSurface() override { return *m_surface; }

    // IConstCapture: the surface object's capture, forwarded.
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_endCaptureEvent; }
    bool IsCaptured() const override { return m_surface->IsCaptured(); }

private:
    void OnConfigChanged();
    void OnZoomChanged() { m_zoomChangedEvent.Notify(); }
    void OnBeginCapture() { m_beginCaptureEvent.Notify(); }
    void OnEndCapture() { m_endCaptureEvent.Notify(); }
    void DisconnectSurface();

    TConstSurface* m_surface;
    CParamViewerConfig m_xConfig;
    CParamViewerConfig m_yConfig;
    CParamViewerConfig m_zConfig;
    Core::CEventProvider m_changedEvent;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    Core::CEventProvider m_displayChangedEvent;
    Core::CEventProvider m_zoomChangedEvent;
    Core::TCommand<Core::IUpdate> m_valueCommand;
    Core::TCommand<CSurfaceViewer> m_beginCommand;
    Core::TCommand<CSurfaceViewer> m_endCommand;
    Core::TCommand<CSurfaceViewer> m_configCommand;
    Core::TCommand<CSurfaceViewer> m_zoomCommand;
};

} // namespace Orvex::DataModel::Controls
