#pragma once

#include "core/C2DRectangle.h"
#include "core/CColor.h"
#include "core/TCommand.h"
#include "core/TIConstValue.h"
#include "gui/IChildCreate.h"
#include "platform/appkit/AppKit.h"

namespace Orvex::Graphics {
class IFont;
}

namespace Orvex::GUI::Widgets {

/// A tool tip over a text it does not own, shown by AppKit when the mouse rests over the
/// widget or light widget it is created in: it registers one tool-tip rectangle there and
/// answers AppKit's request for the text, so the text shown is always the current one. Only
/// size changes of the parent register the rectangle again. The parent must outlive the
/// attachment: destroy or detach the tool tip first. [main-thread]
class CTooltipBase : public virtual IChildCreate
{
public:
    /// Borrows the text source, which must outlive the tool tip.
    explicit CTooltipBase(Core::TIConstValue<char const*>* textSource);
    CTooltipBase(CTooltipBase const&) = delete;
    CTooltipBase& operator=(CTooltipBase const&) = delete;
    /// Deletes the font, detaches, releases the owner object.
    ~CTooltipBase() override;

    /// True when the light widget has a host to register in; the tool tip follows the light
    /// widget's size either way and registers once a host exists.
    bool CreateInLightWidget(ILightWidget& parent) override;
    /// Registers a rectangle over the whole widget; true.
    bool CreateInWidget(IWidget& parent) override;
    /// CreateInWidget on the window's content widget; false when it has none.
    bool CreateInWindow(IWindow& window) override;

    /// The widget or light widget the tool tip is created in; both null while detached.
    IWidget* GetParentWidget() const { return m_parentWidget; }
    ILightWidget* GetParentLightWidget() const { return m_parentLightWidget; }
    /// The text the next showing shows ("" for a null text).
    char const* GetText() const
    {
        char const* text = m_textSource != nullptr ? m_textSource->GetValue() : nullptr;
        return text != nullptr ? text : "";
    }

    /// Removes the rectangle and lets go of the parent.
    void Detach();
    /// Registers the rectangle again over the parent's current size.
    void Refresh();

    /// Keeps a clone (the font given may be the one held). The native tip draws with the
    /// system's font.
    void SetFont(Graphics::IFont const& font);
    Graphics::IFont const& GetFont() const { return *m_font; }
    // Accepted and without effect: the native tip keeps the system's colours and timing.
    void SetBackgroundColor(Graphics::CColor color);
    void SetTextColor(Graphics::CColor color);
    void SetDelay(int milliseconds);
    void SetShowTime(int milliseconds);
    void SetShowOnClick(bool showOnClick);

    /// AppKit's request: the text when the point (the view's native coordinates) hits the
    /// parent, else nil. Over light widgets the tip of the one drawn on top of those with a tip
    /// there answers, whichever rectangle was asked. Autoreleased; a
    /// null text gives "".
    id StringForToolTip(id view, NSPoint point);

private:
    /// The native view the rectangle lives in: the parent widget's, or the light widget's host's.
    id NativeParentView() const;
    void RemoveRectangle();
    /// Registers the rectangle over the parent (widget or hosted light widget).
    void Register();

    // The light-widget parent.
    /// The native view of the light widget's host; null without one.
    void* LightWidgetHostView() const;
    /// The light widget's part that its ancestors do not clip, in host coordinates; false
    /// without a host.
    bool LightWidgetArea(Core::C2DRectangle& area) const;
    /// Stops following the light widget's size.
    void DetachLightWidget();
    /// The tip of the light widget drawn on top of those with a tip that the point (host
    /// coordinates) hits; null for none.
    CTooltipBase* LightWidgetTipOnTop(Core::C2DPoint const& point);

    Core::TIConstValue<char const*>* m_textSource; // borrowed
    Graphics::IFont* m_font;                       // owned
    IWidget* m_parentWidget = nullptr;             // borrowed
    ILightWidget* m_parentLightWidget = nullptr;   // borrowed
    Core::TCommand<CTooltipBase> m_geometryCommand;
    NSToolTipTag m_tag = -1;
    id m_owner = nil; // owned
};

} // namespace Orvex::GUI::Widgets
