/*
 * Manages the shared graphic resources; fonts come from the graphics layer's own manager, so Clear
 * does not call on it.
 */
#include "gui/CResourcesManager.h"

#include "graphics/FontFunctions.h"

namespace Orvex::GUI {

CResourcesManager::~CResourcesManager() { Clear(true); }

Graphics::CFontManager& CResourcesManager::GetFontManager() { return Graphics::GetFontManager(); }

void CResourcesManager::Clear(bool all) { m_graphicResources.Clear(all); }

CResourcesManager& GetResourcesManager()
{
    static CResourcesManager manager;
    return manager;
}

} // namespace Orvex::GUI
