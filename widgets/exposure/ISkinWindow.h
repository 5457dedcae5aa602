#pragma once

#include "core/IEventProvider.h"
#include "gui/ICreatableWidget.h"

namespace Orvex::Graphics {
class I2DGraphics;
}

namespace Orvex::SkinEngine {

class ISkinUI;

/// The native widget that shows a skin, as the SKIN element sees it while it is read: the
/// skin's information texts, its skin data, refresh mode, background and opacity.
class ISkinWindow : public virtual GUI::ICreatableWidget
{
public:
    /// The five texts are copied; null empties them.
    virtual void SetAuthor(const char* author) = 0;
    virtual void SetComment(const char* comment) = 0;
    virtual void SetSkinName(const char* name) = 0;
    virtual void SetLanguageVersion(const char* version) = 0;
    virtual void SetEngineVersion(const char* version) = 0;
    /// Which message kinds the parse report shows besides errors.
    virtual void SetShowInfo(bool show) = 0;
    virtual void SetShowWarnings(bool show) = 0;
    virtual ISkinUI& GetSkinUI() = 0;
    /// 0, 1 normal or 2 high: where the window's refresh timer runs.
    virtual void SetRefreshMode(int mode) = 0;
    virtual bool IsLoaded() const = 0;
    virtual Core::IEventProvider& GetLoadedChangedEvent() = 0;
    /// Drawn by the window itself; ownership passes.
    virtual void SetBackground(Graphics::I2DGraphics* background) = 0;
    /// 0 to 1.
    void SetOpacity(float opacity) override = 0;
    float GetOpacity() const override = 0;
};

} // namespace Orvex::SkinEngine
