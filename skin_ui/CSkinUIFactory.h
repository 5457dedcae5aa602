#pragma once

#include "skin_ui/CSkinUIElementsHandler.h"

namespace Orvex::GUI {
class CWidgetLayoutCell;
}

namespace Orvex::SkinEngine {

class ISkinWindow;

/// Runs the two passes of a skin file for one skin window and handles its root element SKIN:
/// a pre-parse pass in which the elements only request the model objects they name, then the
/// parse pass that builds the model and the widgets.
///
/// Log, parser, window and resources manager are borrowed and must outlive the factory.
/// [main-thread], no locks.
class CSkinUIFactory
{
public:
    CSkinUIFactory(CoreUtilities::CMemMessageLog* log, CSkinParser* parser, ISkinWindow* window,
                   GUI::CResourcesManager* resources);
    CSkinUIFactory(CSkinUIFactory const&) = delete;
    CSkinUIFactory& operator=(CSkinUIFactory const&) = delete;
    ~CSkinUIFactory();

    /// A default handler state, applied, and every stack and queued widget gone: called
    /// before each load.
    void ResetState();
    /// The pre-parse pass alone; a success is not repeated by the next Parse.
    bool PreParse(const char* path);
    /// The parse pass, after the pre-parse pass unless one succeeded since the last Parse.
    /// False, with "Fatal error: skin parsing failed", when either pass fails.
    bool Parse(const char* path);
    /// SKIN, then the element handlers.
    void RegisterSkinHandlers();

    bool OnSkinStart(Containers::IConstNamedAttributes const& attributes);
    bool OnSkinEnd();

    CSkinUIElementsHandler& GetElementsHandler() { return m_handler; }
    /// The handler's stack entries when the last Parse ended (before ResetState empties them).
    std::size_t GetStackEntriesLeftByLastParse() const { return m_stackEntriesLeft; }
    /// Whether the background is a light widget inside an adapter (else the window draws it).
    bool IsLightModeBackground() const { return m_lightModeBackground; }

private:
    void LogMessage(int type, const char* text);
    /// Gives the skin data a window cell whose routine failed (null) after pushing it.
    void OwnRefusedRoot(GUI::CWidgetLayoutCell* cell);

    CoreUtilities::CMemMessageLog* m_log;
    CSkinParser* m_parser;
    bool m_preParsed = false;
    ISkinWindow* m_window;
    bool m_lightModeBackground = false;
    std::size_t m_stackEntriesLeft = 0;
    CSkinUIElementsHandler m_handler;
};

} // namespace Orvex::SkinEngine
