#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/host/validate/CRealTimeProbe.h"

using Orvex::Host::Validation::CRealTimeProbe;

namespace {
void* volatile g_sink = nullptr;

void AllocateOnce()
{
    g_sink = std::malloc(32);
    std::free(g_sink);
}
} // namespace

TEST(CRealTimeProbe, CountsAllocationsOfTheArmedThreadOnly)
{
    std::atomic<int> step{0};
    std::thread other([&] {
        while (step.load() != 1)
        {
        }
        AllocateOnce();
        step = 2;
    });
    CRealTimeProbe::Arm();
    EXPECT_EQ(CRealTimeProbe::GetAllocations(), 0u);
    AllocateOnce();
    int* volatile number = new int(3);
    delete number;
    // The other thread allocates while this one is armed: not counted here.
    step = 1;
    while (step.load() != 2)
    {
    }
    CRealTimeProbe::Disarm();
    EXPECT_EQ(CRealTimeProbe::GetAllocations(), 2u);
    AllocateOnce();
    EXPECT_EQ(CRealTimeProbe::GetAllocations(), 2u);
    other.join();
}

TEST(CRealTimeProbe, CountsALockOnlyWhenItWaitedForAnotherThread)
{
    if (!CRealTimeProbe::CountsLocks())
        GTEST_SKIP() << "this build does not count locks";
    std::mutex mutex;
    CRealTimeProbe::Arm();
    mutex.lock();
    mutex.unlock();
    CRealTimeProbe::Disarm();
    EXPECT_EQ(CRealTimeProbe::GetBlockingLocks(), 0u);

    mutex.lock();
    uint64_t blocked = 0;
    std::thread waiter([&] {
        CRealTimeProbe::Arm();
        mutex.lock();
        mutex.unlock();
        CRealTimeProbe::Disarm();
        blocked = CRealTimeProbe::GetBlockingLocks();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    mutex.unlock();
    waiter.join();
    EXPECT_EQ(blocked, 1u);
}
