#pragma once

#include "core/ICommand.h"
#include "gui/IChildCreate.h"

namespace Orvex::GUI {

/// Creates a child in a light widget or a widget.
inline bool CreateChildIn(IChildCreate& child, ILightWidget& parent) { return child.CreateInLightWidget(parent); }
inline bool CreateChildIn(IChildCreate& child, IWidget& parent) { return child.CreateInWidget(parent); }

/// The deferred creation of an object (a tool tip) in its parent, a light widget or a widget.
/// Both are borrowed and must outlive the command.
template <class Parent>
class TOpenWindowCommand : public virtual Core::ICommand
{
public:
    TOpenWindowCommand(IChildCreate& object, Parent& parent) : m_object(object), m_parent(parent) {}
    void Execute() override { CreateChildIn(m_object, m_parent); }

private:
    IChildCreate& m_object;
    Parent& m_parent;
};

} // namespace Orvex::GUI
