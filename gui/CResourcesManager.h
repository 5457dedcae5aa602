#pragma once

#include "graphics/CFontManager.h"
#include "graphics/CGraphicResourcesManager.h"

namespace Orvex::GUI {

/// The one holder of the GUI's shared graphic resources (GetResourcesManager): the image and
/// mouse-mask cache that skins load through. GUI thread only.
class CResourcesManager
{
public:
    CResourcesManager() = default;
    CResourcesManager(CResourcesManager const&) = delete;
    CResourcesManager& operator=(CResourcesManager const&) = delete;
    /// Clears everything, then the cache goes.
    virtual ~CResourcesManager();

    /// The process-wide font manager.
    Graphics::CFontManager& GetFontManager();
    /// all: every cached image and mask goes; otherwise only those nobody outside holds.
    void Clear(bool all);

    /// Used by the element handlers directly.
    Graphics::CGraphicResourcesManager m_graphicResources;
};

/// The single instance, made on first use and destroyed when the bundle unloads.
CResourcesManager& GetResourcesManager();

} // namespace Orvex::GUI
