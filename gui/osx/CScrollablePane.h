#pragma once

#include "core/C2DSize.h"
#include "core/TOwnership.h"
#include "gui/CKeyboardTarget.h"
#include "gui/CMouseTarget.h"
#include "gui/osx/CWidget.h"

namespace Orvex::GUI::Widgets {

/// A scroll view (NSScrollView) showing one content widget from its top-left corner, with
/// scrollers that hide while the content fits and a line-scroll step. Its mouse and keyboard
/// target parts pass everything on to the native handling, for derived panes to build on.
/// [main-thread]
class CScrollablePane : public CWidget, public CMouseTarget, public CKeyboardTarget
{
public:
    /// Line scroll 1 pixel both ways, no content.
    CScrollablePane();
    /// Deletes an owned content.
    ~CScrollablePane() override;

    /// Shows the content (its view must exist; null shows none), deleting the owned one it
    /// replaces. Giving the current content again only takes the new owned flag.
    void SetContent(IWidget* content, bool owned);
    IWidget* GetContent() const { return m_content.GetPointer(); }
    /// Pixels per line; kept before creation and applied at creation.
    void SetHorizontalLineScroll(int pixels);
    void SetVerticalLineScroll(int pixels);
    /// Act on the existing scroll view only.
    void ShowHorizontalScroller(bool show);
    void ShowVerticalScroller(bool show);
    /// What the scroll view shows of its content, its scrollers placed for its frame first;
    /// 0 x 0 before creation.
    Core::C2DSize GetVisibleSize();

    bool CreateNativeView(IWidget& parent) override;

private:
    int m_horizontalLineScroll = 1;
    int m_verticalLineScroll = 1;
    Core::TOwnership<IWidget> m_content;
};

} // namespace Orvex::GUI::Widgets
