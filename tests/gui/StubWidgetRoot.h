#pragma once
// A native widget root with every operation its derived classes supply stubbed out, and a command
// that counts its runs: the shared ground of the native widget tests' fakes.

#include "core/C2DRectangle.h"
#include "core/ICommand.h"
#include "gui/INativeEvent.h"
#include "gui/osx/CWidgetRoot.h"

namespace GuiStubs {

/// Has no parent, children or timers, does not take the key view, and ignores redraws; a test
/// overrides what it watches.
class StubWidgetRoot : public Orvex::GUI::CWidgetRoot
{
public:
    void WindowProc(Orvex::GUI::INativeEvent&) override {}
    Orvex::GUI::IWidget* GetParent() override { return nullptr; }
    Orvex::Containers::I2WaysIterator<Orvex::GUI::IWidget*>* CreateChildrenIterator() override { return nullptr; }
    void UpdateNative(Orvex::Core::C2DRectangle const&, bool) override {}
    bool CanBecomeKeyView() const override { return false; }
    void SetCanBecomeKeyView(bool) override {}
    void OnCreated() override {}
    void SetOffscreenMode(int) override {}
    void SetAsyncRedraw(bool) override {}
    void InvalidateRect(Orvex::Core::C2DRectangle const&) override {}
    Orvex::System::ITimerProvider* GetTimerProvider() override { return nullptr; }
    Orvex::System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }
};

/// Counts how often it ran.
class Counter : public Orvex::Core::ICommand
{
public:
    void Execute() override { ++count; }
    int count = 0;
};

} // namespace GuiStubs
