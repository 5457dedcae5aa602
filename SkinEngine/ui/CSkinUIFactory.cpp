/*
 * Loads a skin file in two passes over the same parser and builds its interface into the window.
 * PreParse installs the pre-parse handlers and keeps its result in m_preParsed; Parse runs it
 * first if that has not succeeded, then swaps in the building handlers and reads the same path
 * again. While building, the start of SKIN opens the model and makes the window the current
 * widget, and its end undoes the pushes in reverse order.
 */
#include "SkinEngine/ui/CSkinUIFactory.h"

#include "SkinEngine/ui/ElementRegistration.h"
#include "SkinEngine/ui/ISkinUI.h"
#include "SkinEngine/ui/ISkinWindow.h"
#include "SkinEngine/ui/SkinUINames.h"
#include "core/CMemMessageLog.h"

namespace Orvex::SkinEngine {

// The window must not be null, because its skin UI is fetched in the initializer list. A null log
// is accepted by this class's own LogMessage.
CSkinUIFactory::CSkinUIFactory(CoreUtilities::CMemMessageLog* log, CSkinParser* parser, ISkinWindow* window,
                               GUI::CResourcesManager* resources)
    : m_log(log), m_parser(parser), m_window(window), m_handler(log, parser, &window->GetSkinUI(), resources, nullptr)
{
    ResetState();
    RegisterSkinHandlers();
}

CSkinUIFactory::~CSkinUIFactory() { ResetState(); }

void CSkinUIFactory::ResetState()
{
    m_handler.RestoreState(CSkinUIElementsHandler::CHandlerState());
    m_handler.ClearStacks();
}

bool CSkinUIFactory::PreParse(const char* path)
{
    m_preParsed = true;
    // Handlers of an earlier pass would otherwise remain on the parser and run in this one too.
    m_parser->ResetHandlers();
    m_parser->SetRootElementName(UINames::Element::kSkin);
    LogMessage(Core::IMessageLog::kInformation, "Pre-Parsing the model...");
    m_handler.RegisterPreParseHandlers();
    m_handler.GetModelFactory().ExportVariablesToParser();
    m_preParsed = m_parser->Parse(path);
    return m_preParsed;
}

bool CSkinUIFactory::Parse(const char* path)
{
    // A successful PreParse by the caller is not repeated. It is not tied to a path, so both calls
    // have to be given the same one.
    bool result = m_preParsed || PreParse(path);
    if (result)
    {
        LogMessage(Core::IMessageLog::kInformation, "Parsing the skin...");
        m_parser->ResetHandlers();
        m_parser->SetRootElementName(UINames::Element::kSkin);
        RegisterSkinHandlers();
        m_handler.GetModelFactory().ExportVariablesToParser();
        result = m_parser->Parse(path);
    }
    // Cleared on success and on failure alike, so the next Parse starts with a fresh pre-parse.
    m_preParsed = false;
    if (!result)
        LogMessage(Core::IMessageLog::kError, "Fatal error: skin parsing failed");
    return result;
}

void CSkinUIFactory::RegisterSkinHandlers()
{
    RegisterElementStartHandler(*m_parser, UINames::Element::kSkin, this, &CSkinUIFactory::OnSkinStart);
    RegisterElementEndHandler(*m_parser, UINames::Element::kSkin, this, &CSkinUIFactory::OnSkinEnd);
    m_handler.RegisterElementHandlers();
}

bool CSkinUIFactory::OnSkinStart(Containers::IConstNamedAttributes const& attributes)
{
    // SKIN is also the root of the skin's model.
    const bool ok = m_handler.StartModel(attributes);
    // Runs even when the model failed to start, because OnSkinEnd pops without asking whether the
    // start succeeded.
    m_handler.PushFontAndTextColor(attributes);
    // Until the layout elements arrive, the skin's widgets are built straight into the window.
    m_lightModeBackground = false;
    m_handler.PushOpenWidget(m_window, nullptr);
    return ok;
}

// Pops one open widget and one element state for what OnSkinStart pushed. If m_lightModeBackground
// was set in between, one more of each is popped first, so whoever sets it must have pushed both.
bool CSkinUIFactory::OnSkinEnd()
{
    m_handler.PopOpenWidget();
    if (m_lightModeBackground)
    {
        m_handler.PopOpenWidget();
        m_handler.PopElementState();
    }
    m_handler.PopElementState();
    return m_handler.OnSkinElementEnd();
}

void CSkinUIFactory::LogMessage(int type, const char* text)
{
    if (m_log != nullptr)
        m_log->AddMessage(type, text, 0);
}

} // namespace Orvex::SkinEngine
