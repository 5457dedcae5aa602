/*
 * Tracks the nesting of a skin's user-interface elements during parsing and creates their native
 * widgets once the skin ends. Containers, tables, widgets, fonts and colours go on stacks, and the
 * GetCurrent methods return the top of a stack or, while it is empty, the matching field of
 * m_state, so a collection item can start inside parents it never opened itself. Open commands
 * collect in a list meanwhile; OnSkinElementEnd links the model, switches the layout and then runs
 * them in queue order. CaptureState flattens stacks and state into one value, and RestoreState
 * makes such a value the base for later elements.
 */
#include "skin_ui/CSkinUIElementsHandler.h"

#include "skin_ui/CGUISkinData.h"
#include "skin_ui/CSkinUICollectionItemFactory.h"
#include "skin_ui/ISkinUI.h"
#include "core/CMemMessageLog.h"
#include "core/I2WaysIterator.h"
#include "graphics/CFont.h"
#include "graphics/FontFunctions.h"
#include "gui/ICreatableWidget.h"
#include "gui/ILightWidget.h"
#include "gui/layout/CTableLayoutCell.h"
#include "gui/layout/IGroupLayoutCell.h"
#include "gui/osx/SystemOpen.h"
#include "widgets/exposure/TOpenWidgetCommand.h"

#include <algorithm>
#include <memory>

namespace Orvex::SkinEngine {

namespace {

// The default font description at weight 400 without underline.
void SetDefaultFont(Graphics::CSharedFont& font)
{
    font.CopyFrom(Graphics::GetDefaultFontDescription());
    // Weight and underline are set after the copy, which would otherwise overwrite them.
    font.SetWeight(400);
    font.SetUnderline(false);
}

template <class T>
void Pop(std::vector<T>& stack)
{
    if (!stack.empty())
        stack.pop_back();
}

} // namespace

// Handler state.

CSkinUIElementsHandler::CHandlerState::CHandlerState() : font(Graphics::GetFontManager()) { SetDefaultFont(font); }

// The fields are listed by hand here and in the assignment below. A new field has to join both
// lists: left out here, a copy starts with the field's default; left out there, the target keeps
// its old value. The pointers are copied as addresses only.
CSkinUIElementsHandler::CHandlerState::CHandlerState(CHandlerState const& other)
    : container(other.container), insertPosition(other.insertPosition), table(other.table),
      currentRow(other.currentRow), nativeParent(other.nativeParent), lightParent(other.lightParent),
      lightInsertAfter(other.lightInsertAfter), lightInsert(other.lightInsert), lastClosed(other.lastClosed),
      nativeAfter(other.nativeAfter), container3D(other.container3D), font(other.font), textColor(other.textColor),
      lightMode(other.lightMode)
{
}

CSkinUIElementsHandler::CHandlerState& CSkinUIElementsHandler::CHandlerState::operator=(CHandlerState const& other)
{
    if (this == &other)
        return *this;
    container = other.container;
    insertPosition = other.insertPosition;
    table = other.table;
    currentRow = other.currentRow;
    nativeParent = other.nativeParent;
    lightParent = other.lightParent;
    lightInsertAfter = other.lightInsertAfter;
    lightInsert = other.lightInsert;
    lastClosed = other.lastClosed;
    nativeAfter = other.nativeAfter;
    container3D = other.container3D;
    font.CopyFrom(other.font);
    textColor = other.textColor;
    lightMode = other.lightMode;
    return *this;
}

void* CSkinUIElementsHandler::CHandlerState::GetPlace(EPlace kind) const
{
    switch (kind)
    {
        case EPlace::kCell:
            return insertPosition;
        case EPlace::kRow:
            return currentRow;
        case EPlace::kLight:
            return lightInsertAfter;
        case EPlace::kNative:
            return nativeAfter;
    }
    return nullptr;
}

// The pointer must have been converted to void* from exactly the type named in the case, as
// GetPlace does. A pointer to a derived class converted directly may hold another address under
// multiple inheritance, and the cast back would not correct it.
void CSkinUIElementsHandler::CHandlerState::SetPlace(EPlace kind, void* place)
{
    switch (kind)
    {
        case EPlace::kCell:
            insertPosition = static_cast<Layout::ILayoutCell*>(place);
            break;
        case EPlace::kRow:
            currentRow = static_cast<Layout::ITableLayoutRow*>(place);
            break;
        case EPlace::kLight:
            lightInsertAfter = static_cast<GUI::ILightWidget*>(place);
            break;
        case EPlace::kNative:
            nativeAfter = static_cast<GUI::IWidget*>(place);
            break;
    }
}

CSkinUIElementsHandler::CPlaces CSkinUIElementsHandler::CHandlerState::GetPlaces() const
{
    // A new kind needs an entry here and a larger kPlaceKinds. With the size alone raised, the
    // missing entry would silently be null, which reads as "first".
    return {GetPlace(EPlace::kCell), GetPlace(EPlace::kRow), GetPlace(EPlace::kLight), GetPlace(EPlace::kNative)};
}

// Two states that both lack a container or table share nothing, so null never matches null there.
// For native places both parents must agree, because QueueWidgetOpen prefers the light parent:
// native N with light L and native N with no light parent are different places, while N with no
// light parent on both sides is the same one.
bool CSkinUIElementsHandler::CHandlerState::SharesParentAt(CHandlerState const& other, EPlace kind) const
{
    switch (kind)
    {
        case EPlace::kCell:
            return container != nullptr && container == other.container;
        case EPlace::kRow:
            return table != nullptr && table == other.table;
        case EPlace::kLight:
            return lightInsert && other.lightInsert && lightParent == other.lightParent;
        case EPlace::kNative:
            return (nativeParent != nullptr || lightParent != nullptr) && nativeParent == other.nativeParent &&
                   lightParent == other.lightParent;
    }
    return false;
}

// Construction.

CSkinUIElementsHandler::CSkinUIElementsHandler(CoreUtilities::CMemMessageLog* log, CSkinParser* parser, ISkinUI* skinUI,
                                               GUI::CResourcesManager* resources, ISkinUI* outerSkinUI)
    : m_parser(parser), m_log(log), m_resources(resources),
      m_modelFactory(*log, *parser, skinUI->GetModel(), nullptr, nullptr), m_skinUI(skinUI), m_outerSkinUI(outerSkinUI),
      m_openListTarget(this)
{
    // Only the outer skin data may be null here; the initialisers above already dereference log,
    // parser and skinUI.
    if (outerSkinUI != nullptr)
        m_modelFactory.SetOuterModel(&outerSkinUI->GetModel());
    m_modelFactory.SetUrlOpener(&GUI::OpenWithSystem);
    ClearStacks();
    RegisterElementHandlers();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
    DeleteOpenCommands();
    m_parser->ResetHandlers();
}

bool CSkinUIElementsHandler::StartModel(Containers::IConstNamedAttributes const& attributes)
{
    m_reportedImages.clear();
    // A parse that failed may not have reached the end of its SKIN.
    ForgetLastCollection();
    const bool result = m_modelFactory.OnModelElementStart(attributes);
    if (m_outerSkinUI != nullptr)
        m_skinUI->SetRefreshMode(m_outerSkinUI->GetRefreshMode());
    return result;
}

// The order matters: linking comes first, and the deferred raises close with their block, so the
// light children are in their final order before the layout is switched and the native widgets are
// created. The result is that of the link phase alone; a failed parse changes only whether the
// commands run.
bool CSkinUIElementsHandler::OnSkinElementEnd()
{
    bool linked = false;
    if (m_outerSkinUI == nullptr)
    {
        // The collections built at load put their light parents' children in order once.
        CDeferredLightRaises raises;
        linked = m_modelFactory.OnModelElementEnd();
    }
    else
        linked = m_modelFactory.OnModelElementEnd();
    // Switching a group walks all its cells. An item of a collection ends in the collection's
    // group, which the collection keeps off while it builds: switching it off again for every
    // item would cost the square of the items.
    if (m_state.container != nullptr && (m_rootEndFlag || m_state.container->IsLayoutEnabled()))
        m_state.container->EnableLayout(m_rootEndFlag);
    LogMessage(Core::IMessageLog::kInformation, "Building widgets...");
    // The widgets of a skin that already failed are never created: ResetState before the
    // next load deletes their commands.
    if (!m_parser->IsParseSucceeding())
    {
        // Both exits detach the factories. They belong to their collections, so they must not keep
        // reporting widgets to this list after the skin has ended.
        DetachItemFactories();
        return linked;
    }
    // A parent is queued before its children, so it exists before they are created in it.
    // Commands are taken out of the list before they run, so that one that queues or removes
    // widgets cannot invalidate the walk.
    std::vector<COpenEntry> queued;
    queued.swap(m_openList);
    for (COpenEntry& entry : queued)
    {
        // Each command is freed as soon as it has run. Anything queued meanwhile lands in the
        // emptied m_openList and is not run by this loop.
        entry.command->Execute();
        entry.command.reset();
    }
    DetachItemFactories();
    return linked;
}

void CSkinUIElementsHandler::DetachItemFactories()
{
    // Items built from now on create their own widgets.
    for (CSkinUICollectionItemFactory* factory : m_itemFactories)
        factory->SetElementsHandler(nullptr);
    m_itemFactories.clear();
    ForgetLastCollection();
}

void CSkinUIElementsHandler::ForgetLastCollection() { m_lastCollection = nullptr; }

// State.

void CSkinUIElementsHandler::ReadBackPositions(CHandlerState& state)
{
    // The container and table hold the live positions; the fields keep what was last written to
    // them until they are read back here.
    if (state.container != nullptr)
        state.insertPosition = state.container->GetInsertPosition();
    if (state.table != nullptr)
        state.currentRow = state.table->GetInsertRow();
}

void CSkinUIElementsHandler::ApplyState(CHandlerState const& state)
{
    // The reverse of ReadBackPositions: the stored positions are written into the container and
    // table themselves, so whatever adds to them next continues from there.
    m_state = state;
    if (m_state.container != nullptr)
        m_state.container->SetInsertPosition(m_state.insertPosition);
    if (m_state.table != nullptr)
        m_state.table->SetInsertRow(m_state.currentRow);
    m_lastClosed = m_state.lastClosed;
}

// Returns the base state and ignores the stacks. With container A in m_state and B pushed on top,
// this gives A, while CaptureState gives B.
CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::SaveState()
{
    CHandlerState state(m_state);
    state.lastClosed = m_lastClosed;
    ReadBackPositions(state);
    return state;
}

void CSkinUIElementsHandler::RestoreState(CHandlerState const& state) { ApplyState(state); }

CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::CaptureState()
{
    CHandlerState state;
    state.container = GetCurrentContainer();
    state.table = GetCurrentTable();
    state.nativeParent = GetCurrentNativeParent();
    state.lightParent = GetCurrentLightParent();
    // Items go behind the light parent's last child so far: the siblings that follow stay
    // in front of them. Inside an item that goes in mid-list that child may follow the item:
    // there they go behind the item's last widget so far.
    state.lightInsert = state.lightParent != nullptr;
    if (m_state.lightInsert && state.lightParent == m_state.lightParent)
        state.lightInsertAfter = m_state.lightInsertAfter;
    else if (state.lightParent != nullptr)
    {
        // A parent without children leaves lightInsertAfter null, so the items go first.
        std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> it(state.lightParent->CreateChildrenIterator());
        it->Last();
        if (!it->IsDone())
            state.lightInsertAfter = &it->GetCurrentMutable();
    }
    state.container3D = GetCurrent3DContainer();
    state.textColor = GetCurrentTextColor();
    state.font.CopyFrom(GetCurrentFont());
    state.lastClosed = m_lastClosed;
    state.nativeAfter = LastQueuedNative();
    // The light mode has no stack, so the base state's value is the current one.
    state.lightMode = m_state.lightMode;
    // Has to follow the assignments of container and table, whose positions it reads.
    ReadBackPositions(state);
    return state;
}

void CSkinUIElementsHandler::DeleteOpenCommands() { m_openList.clear(); }

// m_state is left alone, so the current values fall back to it afterwards. Fonts are owned by
// their stack and freed; the other stacks only drop their pointers.
void CSkinUIElementsHandler::ClearStacks()
{
    DeleteOpenCommands();
    m_containers.clear();
    m_tables.clear();
    m_containers3D.clear();
    m_refusedViews3D.clear();
    m_openWidgets.clear();
    m_nativeLevels.clear();
    m_textColors.clear();
    m_fonts.clear();
    m_modelFactory.Clean();
}

// The open list.

void CSkinUIElementsHandler::AddWidget(GUI::IChildCreate* widget, Core::ICommand* openCommand)
{
    m_openList.push_back({widget, std::unique_ptr<Core::ICommand>(openCommand)});
}

// Drops the first entry for the widget and deletes its command unrun, so the widget is not opened
// at the end of the skin. A widget that is not in the list is ignored.
void CSkinUIElementsHandler::RemoveWidget(GUI::IChildCreate* widget)
{
    auto entry = std::find_if(m_openList.begin(), m_openList.end(),
                              [widget](COpenEntry const& candidate) { return candidate.widget == widget; });
    if (entry != m_openList.end())
        m_openList.erase(entry);
}

void CSkinUIElementsHandler::QueueWidgetOpen(GUI::ICreatableWidget* widget)
{
    if (widget == nullptr)
        return;
    // This is a reference into the innermost native level or m_state, so nothing may push or pop a
    // level before it is written below. It chains the siblings: for A, B and C queued into one
    // view, A gets null as its predecessor, B gets A and C gets B.
    GUI::IWidget*& last = LastQueuedNative();
    GUI::IWidget* previous = last;
    Core::ICommand* command = nullptr;
    if (GUI::ILightWidget* light = GetCurrentLightParent())
        command = new GUI::TOpenWidgetCommand<GUI::ILightWidget>(*widget, *light, previous);
    else if (GUI::IWidget* native = GetCurrentNativeParent())
        command = new GUI::TOpenWidgetCommand<GUI::IWidget>(*widget, *native, previous);
    if (command != nullptr)
    {
        // The chain advances only when a command was made; otherwise the next widget would name a
        // predecessor that was never queued.
        last = widget;
        m_openListTarget->AddWidget(widget, command);
    }
}

// Leaves the chain of native siblings untouched, so such a child never becomes the predecessor of
// a later widget.
void CSkinUIElementsHandler::QueueWindowOpen(GUI::IChildCreate* object)
{
    if (object == nullptr)
        return;
    Core::ICommand* command = nullptr;
    if (GUI::ILightWidget* light = GetCurrentLightParent())
        command = new GUI::TOpenWindowCommand<GUI::ILightWidget>(*object, *light);
    else if (GUI::IWidget* native = GetCurrentNativeParent())
        command = new GUI::TOpenWindowCommand<GUI::IWidget>(*object, *native);
    if (command != nullptr)
        m_openListTarget->AddWidget(object, command);
}

// Stacks.

void CSkinUIElementsHandler::PopElementState()
{
    Pop(m_fonts);
    Pop(m_textColors);
    Pop(m_containers);
}

void CSkinUIElementsHandler::PopOpenWidget()
{
    if (m_openWidgets.empty())
    {
        m_lastClosed = m_state.lastClosed;
        return;
    }
    m_lastClosed = m_openWidgets.back();
    m_openWidgets.pop_back();
    // Mirrors PushOpenWidget, which adds a level only for a non-null native widget. After pushing
    // (N, L) and then (null, M) there is one level; closing the second pair keeps it, so later
    // native children still stack above those already in N.
    if (m_lastClosed.native != nullptr && !m_nativeLevels.empty())
        m_nativeLevels.pop_back();
}

void CSkinUIElementsHandler::Pop3DContainer() { Pop(m_containers3D); }

void CSkinUIElementsHandler::PopTable() { Pop(m_tables); }

Layout::IGroupLayoutCell* CSkinUIElementsHandler::GetCurrentContainer() const
{
    return m_containers.empty() ? m_state.container : m_containers.back();
}

Layout::CTableLayoutCell* CSkinUIElementsHandler::GetCurrentTable() const
{
    return m_tables.empty() ? m_state.table : m_tables.back();
}

// Looks at the top pair only. If that pair has no native widget the result is null, even when one
// is open further out; the light parent then decides where children go.
GUI::IWidget* CSkinUIElementsHandler::GetCurrentNativeParent() const
{
    return m_openWidgets.empty() ? m_state.nativeParent : m_openWidgets.back().native;
}

GUI::ILightWidget* CSkinUIElementsHandler::GetCurrentLightParent() const
{
    return m_openWidgets.empty() ? m_state.lightParent : m_openWidgets.back().light;
}

GUI::OpenGL::I3DObject* CSkinUIElementsHandler::GetCurrent3DContainer() const
{
    return m_containers3D.empty() ? m_state.container3D : m_containers3D.back();
}

Graphics::CSharedFont const& CSkinUIElementsHandler::GetCurrentFont() const
{
    // The reference points into the stack or m_state. Further pushes leave it valid because each
    // font is allocated separately, but popping that font ends it, so copy the font to keep it
    // longer.
    return m_fonts.empty() ? m_state.font : *m_fonts.back();
}

std::uint32_t CSkinUIElementsHandler::GetCurrentTextColor() const
{
    return m_textColors.empty() ? m_state.textColor : m_textColors.back();
}

void CSkinUIElementsHandler::LogMessage(int type, const char* text)
{
    if (m_log != nullptr)
        m_log->AddMessage(type, text, 0);
}

} // namespace Orvex::SkinEngine
