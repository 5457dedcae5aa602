// What opening the editor costs: the time of each open, and the heap that opens and closes
// leave behind.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVEX_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORVEX_SANITIZER_HEAP 1
#endif
#endif
#ifdef ORVEX_SANITIZER_HEAP
// The sanitizer runtime's count (sanitizer/allocator_interface.h, which not every compiler
// installs).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "host/validate/CheckSupport.h"
#include "host/validate/ValidationChecks.h"

namespace Orvex::Host::Validation {

using namespace CheckSupport;

namespace {

// A sound editor opens in milliseconds, also under the sanitizers: only an open that sleeps
// or loops comes near this.
constexpr double kOpenLimitSeconds = 2;
constexpr int kOpens = 20;
constexpr int kQuickOpens = 6;
// The heap after this close is the reference: the first opens fill caches that live on.
constexpr int kReferenceOpen = 2;
constexpr double kGrowthLimitMiB = 1;
// The main loop after each open and each close: the editor's timers and queued work run.
constexpr double kLoopSeconds = 0.02;

// The bytes the allocator has handed out and not had back: the sanitizer's allocator under
// the sanitizers, else the C library's (its arenas and its mapped blocks).
double HeapInUseMiB()
{
#ifdef ORVEX_SANITIZER_HEAP
    const double bytes = static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    const double bytes = static_cast<double>(info.uordblks + info.hblkhd);
#endif
    return bytes / (1024.0 * 1024.0);
}

std::string MiB(double mib)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", mib);
    return text;
}

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

} // namespace

CCheckResult CheckEditorCost(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, 48000, 512, error);
    if (!instance)
        return CCheckResult::Fail(error);
    const std::string limit = Seconds(kOpenLimitSeconds);
    const int opens = context.IsQuick() ? kQuickOpens : kOpens;
    double slowest = 0, reference = 0;
    for (int open = 1; open <= opens; ++open)
    {
        const std::string which = " (open " + std::to_string(open) + " of " + std::to_string(opens) + ")";
        int32_t width = 0, height = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool opened = instance->OpenEditor(width, height, error);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!opened)
            return CCheckResult::Fail("cannot open the editor" + which + ": " + error);
        if (width == 0 && height == 0)
            return CCheckResult::Pass("no editor");
        if (seconds > kOpenLimitSeconds)
        {
            instance->CloseEditor();
            return CCheckResult::Fail("the editor is slow: its open took " + Seconds(seconds) + ", the limit is " +
                                      limit + which);
        }
        slowest = std::max(slowest, seconds);
        instance->RunMainLoop(kLoopSeconds);
        instance->CloseEditor();
        instance->RunMainLoop(kLoopSeconds);
        // What the host recorded of the editor's requests is not the editor's.
        instance->TakeEditorRequests();
        if (open == kReferenceOpen)
            reference = HeapInUseMiB();
    }
    const double growth = HeapInUseMiB() - reference;
    const std::string over = " over " + std::to_string(opens - kReferenceOpen) + " opens and closes";
    if (growth > kGrowthLimitMiB)
        return CCheckResult::Fail("the editor is growing: the heap grew by " + MiB(growth) + over + ", the limit is " +
                                  MiB(kGrowthLimitMiB));
    return CCheckResult::Pass(std::to_string(opens) + " opens, the slowest " + Seconds(slowest) + " (limit " + limit +
                              "); the heap changed by " + MiB(growth) + over + " (limit " + MiB(kGrowthLimitMiB) +
                              ")");
}

} // namespace Orvex::Host::Validation
