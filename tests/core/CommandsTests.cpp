/*
 * Checks commands that bind an object to one of its methods, called directly, through an abstract
 * interface or by an event provider. CTarget records what reached it in fields that the tests read
 * back, and CCounter counts its runs. The commands and providers here refer to objects on the
 * stack, so those objects have to outlive the calls.
 */
#include "core/CEventProvider.h"
#include "core/TArgCommand.h"
#include "core/TArgCommandWrapper.h"
#include "core/TArgEventProvider.h"
#include "core/TArgReturnCommand.h"
#include "core/TCommand.h"
#include "core/TConstArgCommand.h"
#include "core/TConstCommand.h"
#include "core/TReturnCommand.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::Core;

namespace {

class CBase
{
public:
    virtual ~CBase() = default;
    virtual void Run() { log += "base;"; }
    std::string log;
};

class CDerived : public CBase
{
public:
    void Run() override { log += "derived;"; }
};

class CTarget
{
public:
    void TakeFloat(float value) { floats += std::to_string(value) + ";"; }
    // Keeps the pointer without copying, so a test can compare addresses.
    void TakeText(char const* text) { lastText = text; }
    void TakeRef(int& value) { seen = value; }
    void Show(int value) const { shown += value; }
    bool Accept(int value) { return value > 0; }
    int Count() { return ++count; }

    std::string floats;
    char const* lastText = nullptr;
    int seen = 0;
    // Mutable so that the const method Show can leave a trace.
    mutable int shown = 0;
    int count = 0;
};

class CCounter : public ICommand
{
public:
    void Execute() override { ++runs; }
    int runs = 0;
};

} // namespace

TEST(TCommand, BoundThroughTheBaseRunsTheOverrideOfTheDynamicType)
{
    CDerived object;
    // The pointer names CBase::Run, but a call through a pointer to a virtual method still picks
    // the override, so "base;" must not appear.
    TCommand<CBase> command(&object, &CBase::Run);
    ICommand& asCommand = command;
    asCommand.Execute();
    EXPECT_EQ(object.log, "derived;");
}

TEST(TArgCommandWrapper, RunsWithTheValueStoredAtConstruction)
{
    CTarget target;
    float value = 1.5f;
    TArgCommandWrapper<TArgCommand<CTarget, float>> wrapper(TArgCommand<CTarget, float>(&target, &CTarget::TakeFloat),
                                                            value);
    // The wrapper holds its own float by now, so the target still receives 1.5.
    value = 7.0f;
    wrapper.Execute();
    EXPECT_EQ(target.floats, std::to_string(1.5f) + ";");
}

TEST(TArgCommandWrapper, KeepsTheCallersTextPointerAndReferences)
{
    CTarget target;
    char text[] = "first";
    TArgCommandWrapper<TArgCommand<CTarget, char const*>> textWrapper(
        TArgCommand<CTarget, char const*>(&target, &CTarget::TakeText), text);
    // Only the address was stored. The buffer must therefore live as long as the wrapper, and
    // edits to it show.
    text[0] = 'F';
    textWrapper.Execute();
    EXPECT_EQ(target.lastText, text) << "the wrapper copied the text";

    int number = 1;
    TArgCommandWrapper<TArgCommand<CTarget, int&>> refWrapper(TArgCommand<CTarget, int&>(&target, &CTarget::TakeRef),
                                                              number);
    // With int& as the argument type the wrapper keeps a reference, so the target sees 42 and not
    // the 1 from construction.
    number = 42;
    refWrapper.Execute();
    EXPECT_EQ(target.seen, 42);

    TArgCommandWrapper<TConstArgCommand<CTarget, int>> constWrapper(
        TConstArgCommand<CTarget, int>(&target, &CTarget::Show), 5);
    constWrapper.Execute();
    // A wrapper can run repeatedly with its stored argument: 5 + 5 = 10.
    constWrapper.Execute();
    EXPECT_EQ(target.shown, 10);
}

TEST(TArgReturnCommand, HandsTheResultBackUnchanged)
{
    CTarget target;
    TArgReturnCommand<CTarget, bool, int> handler(&target, &CTarget::Accept);
    TIArgReturnCommand<bool, int>& asHandler = handler;
    EXPECT_FALSE(asHandler.Execute(-3));
    EXPECT_TRUE(asHandler.Execute(3));

    TReturnCommand<CTarget, int> counter(&target, &CTarget::Count);
    EXPECT_EQ(counter.Execute(), 1);
    EXPECT_EQ(counter.Execute(), 2);
}

TEST(TConstCommand, BoundToNotifyForwardsOneProvidersEventToAnother)
{
    CEventProvider first, second;
    CCounter listener;
    second.Connect(&listener);
    // Binding the second provider's Notify makes it a listener of the first, so one event passes
    // through both.
    TConstCommand<INotify> forward(&second, &INotify::Notify);
    first.Connect(&forward);
    first.Notify();
    EXPECT_EQ(listener.runs, 1);

    TArgEventProvider<int> firstArg, secondArg;
    CTarget target;
    TConstArgCommand<CTarget, int> show(&target, &CTarget::Show);
    secondArg.Connect(&show);
    TConstArgCommand<TIArgNotify<int>, int> forwardArg(&secondArg, &TIArgNotify<int>::Notify);
    firstArg.Connect(&forwardArg);
    // The 4 travels from firstArg through forwardArg and secondArg to show, which adds it to the
    // target.
    firstArg.Notify(4);
    EXPECT_EQ(target.shown, 4);
}
