#include "host/probe/CRealTimeProbe.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pthread.h>
#include <unistd.h>

namespace Orvex::Host {

namespace {

// Plain thread-locals of trivial types in the program's static TLS block (initial-exec):
// reading them from inside the allocator or a lock call allocates and locks nothing.
#define ORVEX_PROBE_TLS thread_local __attribute__((tls_model("initial-exec")))
ORVEX_PROBE_TLS bool t_armed = false;
ORVEX_PROBE_TLS int t_hostWork = 0;
ORVEX_PROBE_TLS uint64_t t_counts[4] = {0, 0, 0, 0};
ORVEX_PROBE_TLS bool t_watching = false;
#undef ORVEX_PROBE_TLS

// The paths the watching thread opened (one thread at a time watches; only it writes them).
char g_paths[CRealTimeProbe::CFileWatch::kMaxPaths][CRealTimeProbe::CFileWatch::kMaxPathBytes];
std::atomic<size_t> g_pathCount{0};

std::atomic<bool> g_installed{false};
std::atomic<bool> g_countsBlockingCalls{false};

// Kept from the optimiser, so that the self-test's calls happen.
void* volatile g_sink = nullptr;

} // namespace

namespace ProbeCounting {

void Count(EKind kind)
{
    if (t_armed && t_hostWork == 0)
        ++t_counts[kind];
}

void NoteOpen(const char* path)
{
    if (!t_watching || !path)
        return;
    const size_t index = g_pathCount.load(std::memory_order_relaxed);
    if (index >= CRealTimeProbe::CFileWatch::kMaxPaths)
        return;
    std::strncpy(g_paths[index], path, CRealTimeProbe::CFileWatch::kMaxPathBytes - 1);
    g_paths[index][CRealTimeProbe::CFileWatch::kMaxPathBytes - 1] = '\0';
    g_pathCount.store(index + 1, std::memory_order_release);
}

void SetInstalled(bool countsBlockingCalls)
{
    g_countsBlockingCalls.store(countsBlockingCalls, std::memory_order_relaxed);
    g_installed.store(true, std::memory_order_release);
}

} // namespace ProbeCounting

CRealTimeProbe::SCounts& CRealTimeProbe::SCounts::operator+=(const SCounts& other)
{
    allocations += other.allocations;
    blockingCalls += other.blockingCalls;
    ioCalls += other.ioCalls;
    tryLocks += other.tryLocks;
    return *this;
}

void CRealTimeProbe::Arm()
{
    for (uint64_t& count : t_counts)
        count = 0;
    t_armed = true;
}

void CRealTimeProbe::Disarm() { t_armed = false; }

CRealTimeProbe::SCounts CRealTimeProbe::GetCounts()
{
    SCounts counts;
    counts.allocations = t_counts[ProbeCounting::kAllocation];
    counts.blockingCalls = t_counts[ProbeCounting::kBlockingCall];
    counts.ioCalls = t_counts[ProbeCounting::kIOCall];
    counts.tryLocks = t_counts[ProbeCounting::kTryLock];
    return counts;
}

bool CRealTimeProbe::IsInstalled() { return g_installed.load(std::memory_order_acquire); }

bool CRealTimeProbe::CountsBlockingCalls()
{
    return IsInstalled() && g_countsBlockingCalls.load(std::memory_order_relaxed);
}

std::string CRealTimeProbe::SelfTest()
{
    if (!IsInstalled())
        return "the real-time probe's hooks are not linked into this program";
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    Arm();
    void* block = nullptr;
    if (posix_memalign(&block, 64, 256) == 0)
        g_sink = block;
    const SCounts afterAllocation = GetCounts();
    pthread_mutex_lock(&mutex);
    pthread_mutex_unlock(&mutex);
    if (pthread_mutex_trylock(&mutex) == 0)
        pthread_mutex_unlock(&mutex);
    // An invalid descriptor: a real call that touches nothing.
    const int savedErrno = errno;
    const ssize_t written = write(-1, "", 0);
    // Stdio on a stream already open, which writes through the C library's own calls.
    // (An empty text the compiler cannot see, so that the call is made and shows nothing.)
    static const char* volatile empty = "";
    std::fputs(empty, stderr);
    errno = savedErrno;
    const SCounts counts = GetCounts();
    Disarm();
    std::free(block);
    pthread_mutex_destroy(&mutex);
    (void)written;

    std::string missed;
    auto expect = [&missed](uint64_t counted, uint64_t wanted, const char* what) {
        if (counted != wanted)
            missed += std::string(missed.empty() ? "" : ", ") + what + " counted " + std::to_string(counted) +
                      " times instead of " + std::to_string(wanted);
    };
    expect(afterAllocation.allocations, 1, "one posix_memalign");
    expect(counts.allocations, 1, "the allocations");
    if (CountsBlockingCalls())
    {
        expect(counts.tryLocks, 1, "one pthread_mutex_trylock");
        expect(counts.blockingCalls, 1, "one uncontended pthread_mutex_lock");
        expect(counts.ioCalls, 2, "one write and one fputs on an open stream");
    }
    return missed.empty() ? std::string() : "the real-time probe does not count: " + missed;
}

CRealTimeProbe::CFileWatch::CFileWatch()
{
    g_pathCount.store(0, std::memory_order_relaxed);
    t_watching = true;
}

CRealTimeProbe::CFileWatch::~CFileWatch() { t_watching = false; }

std::vector<std::string> CRealTimeProbe::CFileWatch::GetPaths() const
{
    std::vector<std::string> paths;
    const size_t count = g_pathCount.load(std::memory_order_acquire);
    for (size_t i = 0; i < count; ++i)
        paths.emplace_back(g_paths[i]);
    return paths;
}

CRealTimeProbe::CHostWork::CHostWork() { ++t_hostWork; }

CRealTimeProbe::CHostWork::~CHostWork() { --t_hostWork; }

} // namespace Orvex::Host
