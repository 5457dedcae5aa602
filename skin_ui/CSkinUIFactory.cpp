/*
 * Turns a skin description into the contents of a window by parsing the same path twice. The first
 * pass registers only the element handler's pre-parse callbacks; the second registers the full
 * set, with this class handling the SKIN root itself. The start of SKIN configures the window,
 * builds its background and root layout cell, and leaves them as the current state for nested
 * elements; the end of SKIN unwinds that state. Both callbacks share the handler's stacks and the
 * light mode flag, so what one pushes the other has to pop.
 */
#include "skin_ui/CSkinUIFactory.h"

#include "skin_ui/ElementRegistration.h"
#include "skin_ui/ISkinUI.h"
#include "widgets/exposure/ISkinWindow.h"
#include "skin_ui/SkinUINames.h"
#include "skin_ui/PropertyPublication.h"
#include "widgets/exposure/PropertyRows.h"
#include "core/CMemMessageLog.h"
#include "core/CNamedAttributes.h"
#include "core/NamedAttributesFunctions.h"
#include "graphics/C2DRectangleGraphics.h"
#include "graphics/CImageGraphics.h"
#include "graphics/ISharedBitmap.h"
#include "graphics/ISharedImage.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/layout/CWidgetLayoutCell.h"

#include <cstring>
#include <memory>

namespace Orvex::SkinEngine {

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

// Can be called ahead of Parse, which then skips its own first pass. The path is not remembered,
// so the later Parse has to be given the same one.
bool CSkinUIFactory::PreParse(const char* path)
{
    m_preParsed = true;
    // Handlers from the constructor or an earlier pass are dropped first, so that this pass does
    // not build widgets.
    m_parser->ResetHandlers();
    m_parser->SetRootElementName(UINames::Element::kSkin);
    LogMessage(Core::IMessageLog::kInformation, "Pre-Parsing the model...");
    m_handler.RegisterPreParseHandlers();
    m_handler.GetModelFactory().ExportVariablesToParser();
    // The flag keeps the outcome, so after a failed pre-parse the next Parse tries the first pass
    // again.
    m_preParsed = m_parser->Parse(path);
    return m_preParsed;
}

// Runs the second pass only when the first succeeded, either just now or in an earlier PreParse
// call.
bool CSkinUIFactory::Parse(const char* path)
{
    bool result = m_preParsed || PreParse(path);
    if (result)
    {
        LogMessage(Core::IMessageLog::kInformation, "Parsing the skin...");
        m_parser->ResetHandlers();
        m_parser->SetRootElementName(UINames::Element::kSkin);
        // ResetHandlers also removed the SKIN callbacks, so they are registered again before the
        // second pass.
        RegisterSkinHandlers();
        m_handler.GetModelFactory().ExportVariablesToParser();
        result = m_parser->Parse(path);
    }
    // Counted whatever the outcome, so it also shows what a failed parse left on the handler's
    // stacks.
    m_stackEntriesLeft = m_handler.CountStackEntries();
    // One pre-parse serves one Parse; a repeated Parse starts again with the first pass.
    m_preParsed = false;
    if (!result)
        LogMessage(Core::IMessageLog::kError, "Fatal error: skin parsing failed");
    return result;
}

// The parser calls back into this object, so the factory must be alive during any parse that uses
// these handlers.
void CSkinUIFactory::RegisterSkinHandlers()
{
    RegisterElementStartHandler(*m_parser, UINames::Element::kSkin, this, &CSkinUIFactory::OnSkinStart);
    RegisterElementEndHandler(*m_parser, UINames::Element::kSkin, this, &CSkinUIFactory::OnSkinEnd);
    m_handler.RegisterElementHandlers();
}

// Failures are gathered in the result instead of returned at once, so the remaining steps still
// run after one of them fails.
bool CSkinUIFactory::OnSkinStart(Containers::IConstNamedAttributes const& attributes)
{
    namespace A = UINames::Attribute;
    namespace V = UINames::Value;
    using Containers::AttributeEquals;
    using Containers::GetIntAttribute;
    CSkinUIElementsHandler& handler = m_handler;

    // A SKIN opens no container of an earlier load, also when Parse runs without ResetState.
    handler.RestoreState(CSkinUIElementsHandler::CHandlerState());
    // SKIN is also the root of the skin's model.
    bool result = handler.StartModel(attributes);
    handler.PushFontAndTextColor(attributes);

    // Skin information.
    m_window->SetShowInfo(AttributeEquals(attributes, A::kShowInfo, V::kTrue));
    // Warnings stay on unless the attribute turns them off, whereas the info flag above stays off
    // unless it is turned on.
    m_window->SetShowWarnings(!AttributeEquals(attributes, A::kShowWarnings, V::kFalse));
    m_window->SetSkinName(attributes.GetValue(A::kName));
    m_window->SetAuthor(attributes.GetValue(A::kAuthor));
    m_window->SetComment(attributes.GetValue(A::kComment));
    m_window->SetLanguageVersion(attributes.GetValue(A::kLanguageVersion));
    m_window->SetEngineVersion(V::kEngineVersion);
    if (attributes.GetValue(A::kRefreshPriority) != nullptr)
    {
        // A value that is neither normal nor high selects mode 0; without the attribute the
        // window's mode is left alone.
        int mode = 0;
        if (AttributeEquals(attributes, A::kRefreshPriority, V::kNormal))
            mode = 1;
        else if (AttributeEquals(attributes, A::kRefreshPriority, V::kHigh))
            mode = 2;
        m_window->SetRefreshMode(mode);
    }

    // Background, and the size it asks for.
    Core::C2DSize requested(0, 0);
    Graphics::I2DGraphics* background = nullptr;
    bool resizable = true;
    Graphics::ISharedImage* loadedImage = nullptr;
    Graphics::ISharedBitmap* loadedMask = nullptr;
    handler.LoadNamedImage(attributes, A::kBackgroundImage, loadedImage, loadedMask);
    // The loader returns raw pointers; these owners release both on return, including a mask that
    // came without an image.
    const std::unique_ptr<Graphics::ISharedImage> image(loadedImage);
    const std::unique_ptr<Graphics::ISharedBitmap> mask(loadedMask);
    if (image)
    {
        auto* drawer = new Graphics::CImageGraphics;
        drawer->SetImage(*image, mask.get());
        const bool repeat = AttributeEquals(attributes, A::kRepeat, V::kTrue);
        if (repeat)
            drawer->SetDrawMode(1);
        // Tested after repeat, so stretch decides the draw mode when both are set, while the size
        // rules below still follow repeat.
        if (AttributeEquals(attributes, A::kStretch, V::kTrue))
            drawer->SetDrawMode(2);
        // A tiled image asks for no size and leaves the window resizable. Otherwise a 640 by 480
        // image requests 640 by 480 and switches automatic sizing off for both axes.
        if (!repeat)
            requested = image->GetSize();
        resizable = repeat;
        background = drawer;
    }
    else
    {
        auto* drawer = new Graphics::CColorDrawer(Graphics::CColor(0, 0, 0), true);
        drawer->SetColor(Containers::GetColorAttribute(attributes, A::kBackgroundColor, Graphics::CColor(0, 0, 0)));
        background = drawer;
    }
    const int width = GetIntAttribute(attributes, A::kWidth, -1);
    const int height = GetIntAttribute(attributes, A::kHeight, -1);
    // -1 means not given. With width 300 and no height, the request becomes 300 by the window's
    // current height, replacing any size taken from the image.
    if (width != -1 || height != -1)
    {
        const Core::C2DSize current = m_window->GetSize();
        requested = Core::C2DSize(width != -1 ? width : current.width, height != -1 ? height : current.height);
    }
    const bool autoWidth = width == -1 && resizable;
    const bool autoHeight = height == -1 && resizable;

    CSkinUIElementsHandler::CHandlerState state;
    // Nested elements inherit this mode even when the system widget attribute sends the background
    // itself down the native branch.
    state.lightMode = !AttributeEquals(attributes, A::kLightMode, V::kFalse);

    GUI::CWidgetLayoutCell* cell = nullptr;
    if (state.lightMode && !AttributeEquals(attributes, A::kSystemWidget, V::kTrue))
    {
        // Every light widget of the skin lives in the adapter of the background.
        m_lightModeBackground = true;
        // The window's own cell gets empty attributes, zero size and automatic sizing, because the
        // SKIN attributes and the requested size go to the background widget placed inside it.
        cell = handler.CreateWidgetLayoutCell(m_window, Containers::CNamedAttributes(), Core::C2DSize(0, 0), true, true,
                                              false);
        // Must run before the next pushes, while the current container is still the one the failed
        // call left behind.
        OwnRefusedRoot(cell);
        handler.PushOpenWidget(m_window, nullptr);
        auto* widget = new GUI::LightWidgets::CGraphicsLightWidget(background, true);
        const bool placed = handler.PlaceLightWidget(widget, attributes, false, requested, autoWidth, autoHeight, true);
        result = result && placed && cell != nullptr;
    }
    else
    {
        m_lightModeBackground = false;
        m_window->SetBackground(background);
        const bool applied = handler.ApplyNativeWidgetAttributes(*m_window, attributes);
        cell = handler.CreateWidgetLayoutCell(m_window, attributes, requested, autoWidth, autoHeight, true);
        OwnRefusedRoot(cell);
        handler.PushOpenWidget(m_window, nullptr);
        result = result && applied && cell != nullptr;
    }

    // The root: laid out once, at the end of SKIN.
    if (cell != nullptr)
    {
        m_window->GetSkinUI().AddLayoutCell(cell);
        cell->EnableLayout(false);
        state.container = cell;
    }
    else
        result = false;
    // Replaces whatever state the placement above left, so children are added to the root cell.
    handler.RestoreState(state);

    // Window opacity.
    float opacity = 1.0f;
    const char* opacityText = attributes.GetValue(A::kWindowOpacity);
    if (opacityText != nullptr && *opacityText != '\0')
    {
        // A percent sign selects the 0 to 100 scale: a reading of 50 becomes 0.5, and 150 becomes
        // 1.5, which is then clamped to 1.
        opacity = std::strchr(opacityText, '%') == nullptr
                      ? Containers::GetFloatAttribute(attributes, A::kWindowOpacity, 1.0f)
                      : Containers::GetFloatAttribute(attributes, A::kWindowOpacity, 100.0f) * 0.01f;
        opacity = opacity < 0.0f ? 0.0f : (opacity > 1.0f ? 1.0f : opacity);
        m_window->SetOpacity(opacity);
    }

    // The window objects the skin asks for.
    // The default published is the opacity read here, also when the window kept its own.
    auto opacityRow = DataModel::Exposure::Rows::kWindowOpacity;
    // The row is a local copy, so the shared definition keeps its own default.
    opacityRow.description.hasFixedDefault = true;
    opacityRow.description.fixedDefault = opacity;
    ISkinWindow& window = *m_window;
    const bool opacityPublished = PublishRow(handler, nullptr, nullptr, opacityRow, window);
    const bool loadedPublished =
        PublishRow(handler, nullptr, nullptr, DataModel::Exposure::Rows::kWindowLoaded, window);
    return result && opacityPublished && loadedPublished;
}

// Relies on OnSkinStart having cleared the state beforehand; otherwise the current container could
// belong to an earlier load.
void CSkinUIFactory::OwnRefusedRoot(GUI::CWidgetLayoutCell* cell)
{
    // A window cell that failed its publication was still made and pushed; nothing else
    // owns it.
    if (cell == nullptr)
        if (Layout::IGroupLayoutCell* made = m_handler.GetCurrentContainer())
            m_window->GetSkinUI().AddLayoutCell(made);
}

// Unwinds in reverse order. The light branch has a background widget open inside the window, hence
// one more widget and one more element state to pop than the native branch.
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
