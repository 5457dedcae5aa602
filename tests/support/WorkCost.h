#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>

// Costs whose verdict does not depend on how fast or how busy the machine is: the processor time
// of the calling thread (what other processes on the same core use does not count), compared
// within one run as a growth ratio.
namespace Orvex::Testing {

/// A growth ratio bound that tells linear from quadratic work: eight times the input costs about
/// eight times as long when linear, sixty-four times when quadratic.
inline constexpr double kLinearGrowthBound = 20.0;

/// The processor time the calling thread has used so far, in seconds.
inline double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

/// The calling thread's processor time for one call of work, the least of three rounds; each
/// round calls work again until 10 ms have been spent, so that short work is measured too.
/// work must leave nothing behind that changes the next call's cost.
inline double CpuSecondsPerCall(const std::function<void()>& work)
{
    double least = std::numeric_limits<double>::infinity();
    for (int round = 0; round < 3; ++round)
    {
        const double start = ThreadCpuSeconds();
        int calls = 0;
        double spent = 0.0;
        do
        {
            work();
            ++calls;
            spent = ThreadCpuSeconds() - start;
        } while (spent < 0.01);
        least = std::min(least, spent / calls);
    }
    return least;
}

/// How many times longer large takes than small, in the calling thread's processor time.
inline double CostRatio(const std::function<void()>& large, const std::function<void()>& small)
{
    const double smallSeconds = CpuSecondsPerCall(small);
    return CpuSecondsPerCall(large) / std::max(smallSeconds, 1e-9);
}

/// How many times longer work(8 * n) takes than work(n), in the calling thread's processor time.
inline double GrowthRatio(const std::function<void(int)>& work, int n)
{
    return CostRatio([&] { work(8 * n); }, [&] { work(n); });
}

} // namespace Orvex::Testing
