/*
 * Builds, sizes and dismantles the scrolled content of a settings pane. OnCreate makes the host,
 * installs it as the scroll content and calls the derived BuildContent, which fills it through the
 * Add, Keep and link helpers. FinishContent records the laid-out size, and FitHost uses that size
 * after creation and on each resize. TearDown releases everything in dependency order; it runs
 * from both OnDestroy and the destructor, so it has to cope with a pane that is already empty.
 */
#include "editor/settings/CSettingsPane.h"

#include <algorithm>

#include "editor/settings/SettingsBindings.h"
#include "graphics/C2DRectangleGraphics.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CResourcesManager.h"
#include "gui/NativeServices.h"
#include "gui/layout/CLightWidgetLayoutCell.h"
#include "gui/layout/CWidgetLayoutCell.h"
#include "widgets/gui/CGUISysParamCheckBox.h"

namespace Orvex::Audio::Plugin {

using DataModel::Objects::CCaptureParamLink;
using DataModel::Objects::CMultipleCaptureParamLink;

namespace {

// The system's text background colour.
constexpr int TextBackgroundColor = 2;

GUI::ILightWidget* NewBackground()
{
    return new GUI::LightWidgets::CGraphicsLightWidget(
        new Graphics::CColorDrawer(GUI::GetSystemColor(TextBackgroundColor), false), true);
}

} // namespace

CSettingsPane::CSettingsPane(TFlag* useGlobal)
    : CWidgetEventsTarget(&NativeEventsHandler()), m_useGlobal(useGlobal), m_host(NewBackground(), true)
{
    SetHorizontalLineScroll(5);
    SetVerticalLineScroll(20);
}

CSettingsPane::~CSettingsPane()
{
    // The host is a member and dies with this object, so the scroll view has to let go of it
    // first. The derived part is already gone here, so TearDown runs this class's version even if
    // it is overridden; a derived class must release its own things in its own destructor.
    SetContent(nullptr, false);
    TearDown();
}

bool CSettingsPane::OnCreate(GUI::IWindowCreateEvent const& event)
{
    if (!CWidgetEventsTarget::OnCreate(event))
        return false;
    // The host has to exist before BuildContent runs, because AddLabel uses its root widget
    // without a null test. On failure nothing has been built yet.
    if (!m_host.CreateInWidget(*this))
        return false;
    SetContent(&m_host, false);
    BuildContent();
    return true;
}

void CSettingsPane::OnDestroy(GUI::IEvent const& event)
{
    TearDown();
    CWidgetEventsTarget::OnDestroy(event);
}

bool CSettingsPane::CreateNativeView(GUI::IWidget& parent)
{
    if (!CScrollablePane::CreateNativeView(parent))
        return false;
    // The scroll view hides the scrollers that the content does not need only after the build.
    FitHost();
    return true;
}

void CSettingsPane::OnSize(GUI::ISizeEvent const& event)
{
    CWidgetEventsTarget::OnSize(event);
    FitHost();
}

void CSettingsPane::FitHost()
{
    // The content size is zero before FinishContent and after TearDown, so a resize arriving then
    // changes nothing.
    if (GetNativeView() == nullptr || !m_host.IsCreated() || m_contentSize.width <= 0 || m_contentSize.height <= 0)
        return;
    // The first call sets the bare content size, so that a host enlarged for an earlier, bigger
    // pane does not influence the scrollers. The visible size is read only after that, and each
    // dimension takes the larger value: content of 300 x 500 in a visible area of 400 x 350 gives
    // 400 x 500.
    m_host.SetSize(m_contentSize);
    const Core::C2DSize visible = GetVisibleSize();
    m_host.SetSize(Core::C2DSize(std::max(m_contentSize.width, visible.width),
                                 std::max(m_contentSize.height, visible.height)));
}

void CSettingsPane::TearDown()
{
    // Zeroed first, so that a resize during the removal makes FitHost return early.
    m_contentSize = Core::C2DSize(0, 0);
    for (auto& link : m_singleLinks)
    {
        link->SetSource(nullptr);
        link->SetTarget(nullptr);
    }
    for (auto& link : m_links)
        link->Disconnect();
    m_singleLinks.clear();
    m_links.clear();
    // This pointed into m_links, which is now empty. Left set, it would pass the null test in
    // LinkEnableToUseGlobal and lead to a destroyed link.
    m_lockLink = nullptr;
    m_lockTargets = 0;
    m_widgets.clear();
    // The labels are the root's only children; it deletes them.
    if (GUI::ILightWidget* root = m_host.GetRootLightWidget())
        root->RemoveAllChildren();
    m_labels.clear();
    // Newest first: a binding goes before the value it follows.
    while (!m_values.empty())
        m_values.pop_back();
}

void CSettingsPane::LinkEnableToUseGlobal(Core::IEnable& control)
{
    // Both tests are needed: AddUseGlobalRow creates the lock link even when there is no flag.
    if (m_lockLink == nullptr || m_useGlobal == nullptr)
        return;
    m_lockLink->AddLinkedObject(Keep(NewEnableBinding(control)));
    ++m_lockTargets;
}

void CSettingsPane::AddUseGlobalRow(Layout::CGroupLayoutCell& column, char const* text)
{
    m_lockLink = NewLink();
    m_lockLink->SetEnabled(true);
    // Reversed, the targets get the opposite of the flag: a set flag (1) disables them (0), a
    // cleared one (0) enables them (1).
    m_lockLink->SetReverse(true);
    if (m_useGlobal == nullptr)
        return;
    // One binding serves as the lock's source and as the check box's parameter, so both work on
    // the same flag.
    auto* flag = Keep(NewFlagBinding(*m_useGlobal));
    m_lockLink->AddObject(flag);

    auto* box = AddControl(std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(*flag));
    auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, 5, Layout::eLayoutTypeHorizontal);
    row->AddCell(CellOf(box), Layout::CLayoutOptions(), true);
    row->AddCell(CellOf(AddLabel(text, nullptr)), Layout::CLayoutOptions(), true);
    Layout::CLayoutOptions left;
    left.SetHAlign(Core::Align::eHAlignLeft);
    column.AddCell(row, left, true);
}

GUI::LightWidgets::CTextLightWidget* CSettingsPane::AddLabel(char const* text, Graphics::IFont const* font)
{
    auto* label = new GUI::LightWidgets::CTextLightWidget(true);
    if (font != nullptr)
        label->GetDrawer().SetFont(*font);
    label->GetText().SetValue(text);
    m_host.GetRootLightWidget()->AddChild(label, true);
    m_labels.push_back(label);
    return label;
}

CMultipleCaptureParamLink* CSettingsPane::NewLink()
{
    // The returned pointer stays valid while the vector grows, since only the unique_ptr moves and
    // not the link. NewSingleLink relies on the same.
    m_links.push_back(std::make_unique<CMultipleCaptureParamLink>());
    return m_links.back().get();
}

CCaptureParamLink* CSettingsPane::NewSingleLink()
{
    m_singleLinks.push_back(std::make_unique<CCaptureParamLink>());
    return m_singleLinks.back().get();
}

void CSettingsPane::FinishContent(Layout::CGroupLayoutCell& column)
{
    // The size is read after the layout, which is what determines it.
    column.LayoutAt(Core::C2DPoint(0, 0));
    m_contentSize = column.GetSize();
    m_host.SetSize(m_contentSize);
    ShowHorizontalScroller(true);
    ShowVerticalScroller(true);
}

Layout::ILayoutCell* CSettingsPane::CellOf(GUI::ILightWidget* label)
{
    auto* cell = new GUI::CLightWidgetLayoutCell(label, 0, 0, 0, Layout::eLayoutTypeVertical);
    cell->UpdateSize();
    return cell;
}

Layout::ILayoutCell* CSettingsPane::CellOf(GUI::IWidget* control)
{
    auto* cell = new GUI::CWidgetLayoutCell(control, 0, 0, 0, Layout::eLayoutTypeVertical);
    cell->UpdateSize();
    return cell;
}

Layout::CLayoutOptions CSettingsPane::Aligned(Core::Align::EHAlign h, Core::Align::EVAlign v)
{
    Layout::CLayoutOptions options;
    options.SetHAlign(h);
    options.SetVAlign(v);
    return options;
}

// A throwaway label supplies the default font, so only the height is fixed here.
Graphics::CSharedFont CSettingsPane::MakeRegularFont()
{
    GUI::LightWidgets::CTextLightWidget label(true);
    Graphics::CSharedFont font(GUI::GetResourcesManager().GetFontManager(), label.GetDrawer().GetFont());
    font.SetHeight(14);
    return font;
}

} // namespace Orvex::Audio::Plugin
