/*
 * Checks that a timer-driven proxy follows the value of a capture object. The test writes to the
 * factory object, ticks a hand-driven timer and reads the proxy, so a write shows up only after a
 * tick. One test does this with texts on a single thread; the other writes curves on a second
 * thread while the test thread ticks and reads.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "audio/plugin/TMTCaptureObjectFactory.h"
#include "core/CCriticalSection.h"
#include "core/ITimerProvider.h"
#include "datamodel/CCurveInfo.h"
#include "datamodel/CStringInfo.h"
#include "datamodel/TConstCaptureObjectTimerProxy.h"
#include "math/CConstantFunction.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;

namespace {

/// Holds the one timer a proxy registers; the test ticks it by hand.
class CManualTimer : public System::ITimerProvider
{
public:
    bool AddTimer(int periodMs, Core::ICommand* command) override
    {
        // There is one slot, so a second AddTimer replaces the first command.
        tick = command;
        period = periodMs;
        return true;
    }
    void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override
    {
        // Compare before deleting: the command is passed by reference, so the delete branch also
        // nulls the caller's pointer.
        if (command == tick)
            tick = nullptr;
        if (deleteCommand)
        {
            delete command;
            command = nullptr;
        }
    }
    // Call only while a command is registered.
    void Tick() { tick->Execute(); }

    Core::ICommand* tick = nullptr;
    int period = 0;
};

using CCurveFactory = Audio::Plugin::TMTCaptureObjectFactory<Math::IFunction const&, IConstCurveInfo>;
using CCurveProxy = TConstCaptureObjectTimerProxy<Math::IFunction const&, IConstCurveInfo, CCurveFactory>;
using CTextFactory = Audio::Plugin::TMTCaptureObjectFactory<char const*, IConstStringInfo>;
using CTextProxy = TConstCaptureObjectTimerProxy<char const*, IConstStringInfo, CTextFactory>;

} // namespace

TEST(OutputTimerProxy, MirrorsAnOutputTextOfThePlugInOnItsTicks)
{
    System::CCriticalSection lock;
    CStringInfo info;
    CTextFactory output;
    output.SetLock(&lock);
    output.SetInfo(&info);
    output.SetValue("-3.0 dB");
    CManualTimer timer;
    // Declared last, so the proxy is destroyed first, while the timer and output it points to
    // still exist.
    CTextProxy proxy(&output, &timer);
    EXPECT_EQ(&info, &proxy.GetInfo());
    EXPECT_STREQ("-3.0 dB", proxy.GetValue());
    output.SetValue("+1.5 dB");
    EXPECT_STREQ("-3.0 dB", proxy.GetValue());
    timer.Tick();
    EXPECT_STREQ("+1.5 dB", proxy.GetValue());
}

TEST(OutputTimerProxyThreads, AnOutputCurveRefilledOnTheRenderThreadReachesTheTicksWhole)
{
    System::CCriticalSection lock;
    CCurveInfo info;
    CCurveFactory output;
    output.SetLock(&lock);
    output.SetInfo(&info);
    output.SetValue(Math::CConstantFunction(0.0f));
    CManualTimer timer;
    CCurveProxy proxy(&output, &timer);
    std::atomic<bool> done{false};
    std::thread render([&] {
        for (int i = 1; i <= 2000; ++i)
            output.SetValue(Math::CConstantFunction(float(i)));
        // Set after the last write, so the loop can end before a tick has seen 2000; the tick
        // after the join picks it up.
        done.store(true);
    });
    float last = 0.0f;
    while (!done.load())
    {
        timer.Tick();
        const float now = proxy.GetValue().Evaluate(0.0f);
        // The writer counts upwards, so a tick may skip or repeat values, but a reading must never
        // fall.
        EXPECT_LE(last, now);
        last = now;
    }
    render.join();
    timer.Tick();
    EXPECT_EQ(2000.0f, proxy.GetValue().Evaluate(0.0f));
}
