#pragma once

#include "gui/ICreatableWidget.h"
#include "widgets/exposure/TOpenWindowCommand.h"

namespace Orvex::GUI {

/// The deferred creation of a native widget in its parent (a light widget or a widget), then
/// placed above the native widget written before it in the same view, or below all without
/// one, so that native views stack in document order whenever they are created. Widget,
/// parent and sibling are borrowed and must outlive the command.
template <class Parent>
class TOpenWidgetCommand : public virtual Core::ICommand
{
public:
    /// sibling may be null.
    TOpenWidgetCommand(ICreatableWidget& widget, Parent& parent, IWidget* sibling)
        : m_widget(widget), m_parent(parent), m_sibling(sibling)
    {
    }
    /// The sibling is only reordered against when it shares the new view's superview: the
    /// element closed before a container's first child lies outside the container, and
    /// placing above it would move the new view out of its parent.
    void Execute() override
    {
        CreateChildIn(m_widget, m_parent);
        if (m_widget.GetParent() == nullptr || m_sibling == &m_widget)
            return;
        if (m_sibling == nullptr)
            m_widget.SendToBack();
        else if (m_sibling->GetParent() == m_widget.GetParent())
            m_widget.PlaceAbove(*m_sibling);
    }

private:
    ICreatableWidget& m_widget;
    Parent& m_parent;
    IWidget* m_sibling;
};

} // namespace Orvex::GUI
