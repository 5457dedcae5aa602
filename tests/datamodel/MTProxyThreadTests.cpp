/*
 * Runs the proxies across two real message loops, one for the sources and one for the proxies.
 * Objects are built, used and destroyed by commands sent to their own loop, with RunOn where the
 * test must wait and a plain post where both sides should overlap. Before results are read the
 * source's loop is drained and then the proxy's, because work on the first posts updates to the
 * second.
 */
#include <atomic>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "MTProxyTestSupport.h"
#include "core/CMessageLoop.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CaptureMTProxies.h"
#include "math/CConstantFunction.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CFunctionCommand;
using OrvexTest::Drain;
using OrvexTest::RunOn;

namespace {

/// Two message loops: the source's thread and the proxy's thread, each object built,
/// used and destroyed on its own.
struct MTProxyThreads : ::testing::Test
{
    MTProxyThreads()
    {
        // Both loops must be running before RunOn is used, because it waits for the loop to
        // execute its function.
        EXPECT_TRUE(sourceLoop.Start());
        EXPECT_TRUE(proxyLoop.Start());
        RunOn(sourceLoop, [this] {
            source.reset(new CCaptureParam);
            source->GetParamInfo().SetMax(1000.0f);
        });
    }
    ~MTProxyThreads() override
    {
        // Released commands still queued on the proxy's thread go with their last run.
        EXPECT_TRUE(Drain(sourceLoop));
        EXPECT_TRUE(Drain(proxyLoop));
        // The source goes on its own thread, so this has to happen before the loops stop. By now
        // each test has destroyed its proxy, which would otherwise outlive its source.
        RunOn(sourceLoop, [this] { source.reset(); });
        proxyLoop.Stop();
        sourceLoop.Stop();
    }
    /// Runs on the source's thread without waiting.
    void PostToSource(std::function<void()> function)
    {
        sourceLoop.Post(new CFunctionCommand(std::move(function)), true);
    }

    System::CMessageLoop sourceLoop;
    System::CMessageLoop proxyLoop;
    std::unique_ptr<CCaptureParam> source;
};

} // namespace

TEST_F(MTProxyThreads, SourceChangesReachTheProxysThreadInOrderAndEndAtTheLastValue)
{
    std::unique_ptr<CConstCaptureParamMTProxy> proxy;
    std::vector<float> seen; // proxy's thread only
    // The command reads the proxy through the reference, so it can be made before the proxy
    // exists; it runs only once it is connected.
    OrvexTest::CFunctionCommand record([&] { seen.push_back(proxy->GetValue()); });
    RunOn(proxyLoop, [&] {
        proxy.reset(new CConstCaptureParamMTProxy(source.get(), &proxyLoop, &sourceLoop));
        proxy->GetValueChangedEvent().Connect(&record);
    });
    PostToSource([&] {
        for (int i = 1; i <= 500; ++i)
            source->SetValue(float(i));
    });
    ASSERT_TRUE(Drain(sourceLoop));
    ASSERT_TRUE(Drain(proxyLoop));
    RunOn(proxyLoop, [&] {
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(500.0f, seen.back());
        // Values may be missing, since one update can cover several changes, but none may repeat
        // or go back: 3 then 7 is fine, 7 then 7 or 7 then 3 is not.
        for (size_t i = 1; i < seen.size(); ++i)
            EXPECT_LT(seen[i - 1], seen[i]);
        EXPECT_EQ(500.0f, proxy->GetValue());
        proxy.reset();
    });
}

TEST_F(MTProxyThreads, WritesThroughTheProxyAndChangesAtTheSourceEndInAgreement)
{
    std::unique_ptr<CCaptureParamMTProxy> proxy;
    RunOn(proxyLoop, [&] { proxy.reset(new CCaptureParamMTProxy(source.get(), &proxyLoop, &sourceLoop)); });
    // The two batches run at the same time. The source's side writes 0 to 6 and the proxy's side
    // 100 to 104, so either may come last; the test asks only that both ends agree.
    PostToSource([&] {
        for (int i = 0; i < 300; ++i)
        {
            source->BeginCapture();
            source->SetValue(float(i % 7));
            source->EndCapture();
        }
    });
    proxyLoop.Post(new CFunctionCommand([&] {
                       for (int i = 0; i < 300; ++i)
                       {
                           proxy->BeginCapture();
                           proxy->SetValue(float(100 + i % 5));
                           proxy->EndCapture();
                       }
                   }),
                   true);
    // The first drain lets the proxy's batch finish, the second the source's, and the third runs
    // the updates that those two left on the proxy's loop.
    ASSERT_TRUE(Drain(proxyLoop));
    ASSERT_TRUE(Drain(sourceLoop));
    ASSERT_TRUE(Drain(proxyLoop));
    // Each value is read on its own thread and compared through this local. RunOn returns only
    // after the function has run, so a plain float will do.
    float atSource = 0.0f;
    RunOn(sourceLoop, [&] { atSource = source->GetValue(); });
    RunOn(proxyLoop, [&] {
        EXPECT_EQ(atSource, proxy->GetValue());
        EXPECT_FALSE(proxy->IsCaptured());
        proxy.reset();
    });
}

TEST_F(MTProxyThreads, AProxyDestroyedWhileTheSourceKeepsChangingLeavesNothingBehind)
{
    // Declared outside the loop, because posted batches refer to it and can still be waiting after
    // their round is over.
    std::atomic<bool> stop{false};
    for (int round = 0; round < 20; ++round)
    {
        CConstCaptureParamMTProxy* proxy = nullptr;
        RunOn(proxyLoop, [&] { proxy = new CConstCaptureParamMTProxy(source.get(), &proxyLoop, &sourceLoop); });
        // This function may run after the round has ended, so it must not use the round's proxy
        // pointer; it touches only the source and the stop flag.
        PostToSource([&] {
            for (int i = 0; i < 200 && !stop.load(); ++i)
                source->SetValue(float(i));
        });
        // Updates are queued on the proxy's thread while it dies.
        RunOn(proxyLoop, [&] { delete proxy; });
    }
    // Cuts short what remains of the 20 batches of 200 changes, which nobody listens to any more.
    stop.store(true);
    // The changes still queued on the source's thread read `stop`: let them run while it lives.
    EXPECT_TRUE(Drain(sourceLoop));
}

TEST_F(MTProxyThreads, TextAndCurveProxiesCarryTheirLastValueAcross)
{
    std::unique_ptr<CCaptureString> text;
    std::unique_ptr<CCaptureCurve> curve;
    RunOn(sourceLoop, [&] {
        text.reset(new CCaptureString);
        curve.reset(new CCaptureCurve);
    });
    std::unique_ptr<CConstCaptureStringMTProxy> textProxy;
    std::unique_ptr<CConstCaptureCurveMTProxy> curveProxy;
    RunOn(proxyLoop, [&] {
        textProxy.reset(new CConstCaptureStringMTProxy(text.get(), &proxyLoop, &sourceLoop));
        curveProxy.reset(new CConstCaptureCurveMTProxy(curve.get(), &proxyLoop, &sourceLoop));
    });
    PostToSource([&] {
        // The bound is inclusive, so the last text is "200" and the last curve is 200 everywhere;
        // the values in between may be skipped.
        for (int i = 0; i <= 200; ++i)
        {
            // The temporary string is gone after this statement, so the source has to keep its own
            // copy of the characters.
            text->SetValue(std::to_string(i).c_str());
            curve->SetValue(Math::CConstantFunction(float(i)));
        }
    });
    ASSERT_TRUE(Drain(sourceLoop));
    ASSERT_TRUE(Drain(proxyLoop));
    RunOn(proxyLoop, [&] {
        EXPECT_STREQ("200", textProxy->GetValue());
        EXPECT_EQ(200.0f, curveProxy->GetValue().Evaluate(0.0f));
        textProxy.reset();
        curveProxy.reset();
    });
    // The sources go only after the proxies, which still have to detach from them when they are
    // destroyed, and on the thread that built them.
    RunOn(sourceLoop, [&] {
        text.reset();
        curve.reset();
    });
}
