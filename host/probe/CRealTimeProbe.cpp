#include "host/probe/CRealTimeProbe.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <linux/futex.h>
#include <poll.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace Orvex::Host {

namespace {

// Plain thread-locals of trivial types in the program's static TLS block (initial-exec):
// reading them from inside the allocator or a lock call allocates and locks nothing.
#define ORVEX_PROBE_TLS thread_local __attribute__((tls_model("initial-exec")))
ORVEX_PROBE_TLS bool t_armed = false;
ORVEX_PROBE_TLS int t_hostWork = 0;
ORVEX_PROBE_TLS uint64_t t_counts[ProbeCounting::kKinds] = {};
ORVEX_PROBE_TLS bool t_watching = false;
#undef ORVEX_PROBE_TLS

// The paths the watching thread opened (one thread at a time watches; only it writes them).
char g_paths[CRealTimeProbe::CFileWatch::kMaxPaths][CRealTimeProbe::CFileWatch::kMaxPathBytes];
std::atomic<size_t> g_pathCount{0};

std::atomic<bool> g_installed{false};
std::atomic<bool> g_countsBlockingCalls{false};

// Kept from the optimiser, so that the self-test's calls happen.
void* volatile g_sink = nullptr;

using SCounts = CRealTimeProbe::SCounts;

// Each kind's count and name, in the order of the kinds.
struct SKind
{
    uint64_t SCounts::*count;
    const char* name;
};
const SKind kKindTable[ProbeCounting::kKinds] = {
    {&SCounts::allocations, "heap allocations"},
    {&SCounts::blockingCalls, "blocking calls"},
    {&SCounts::ioCalls, "I/O calls"},
    {&SCounts::tryLocks, "try-locks"},
    {&SCounts::sleeps, "sleeps"},
    {&SCounts::polls, "polls"},
    {&SCounts::futexWaits, "futex waits"},
    {&SCounts::mappings, "mappings"},
    {&SCounts::readsWrites, "reads/writes"},
    {&SCounts::syncs, "syncs"},
    {&SCounts::stats, "stats"},
    {&SCounts::opensCloses, "opens/closes"},
    {&SCounts::largeFrees, "large frees"},
    {&SCounts::systemCalls, "other system calls"},
};

ProbeCounting::EKind KindAt(int index) { return static_cast<ProbeCounting::EKind>(index); }

} // namespace

namespace ProbeCounting {

bool IsCounting() { return t_armed && t_hostWork == 0; }

void Count(EKind kind)
{
    if (IsCounting())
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

uint64_t& CRealTimeProbe::SCounts::operator[](ProbeCounting::EKind kind) { return this->*kKindTable[kind].count; }

uint64_t CRealTimeProbe::SCounts::operator[](ProbeCounting::EKind kind) const { return this->*kKindTable[kind].count; }

bool CRealTimeProbe::SCounts::AnyForbidden() const
{
    for (int kind = 0; kind < ProbeCounting::kKinds; ++kind)
        if (IsForbidden(KindAt(kind)) && (*this)[KindAt(kind)] != 0)
            return true;
    return false;
}

CRealTimeProbe::SCounts& CRealTimeProbe::SCounts::operator+=(const SCounts& other)
{
    for (int kind = 0; kind < ProbeCounting::kKinds; ++kind)
        (*this)[KindAt(kind)] += other[KindAt(kind)];
    return *this;
}

const char* CRealTimeProbe::KindName(ProbeCounting::EKind kind) { return kKindTable[kind].name; }

bool CRealTimeProbe::IsForbidden(ProbeCounting::EKind kind) { return kind != ProbeCounting::kTryLock; }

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
    for (int kind = 0; kind < ProbeCounting::kKinds; ++kind)
        counts[KindAt(kind)] = t_counts[kind];
    return counts;
}

bool CRealTimeProbe::IsInstalled() { return g_installed.load(std::memory_order_acquire); }

bool CRealTimeProbe::CountsBlockingCalls()
{
    return IsInstalled() && g_countsBlockingCalls.load(std::memory_order_relaxed);
}

bool CRealTimeProbe::Counts(ProbeCounting::EKind kind)
{
    if (kind == ProbeCounting::kAllocation || kind == ProbeCounting::kLargeFree)
        return IsInstalled();
    return CountsBlockingCalls();
}

std::string CRealTimeProbe::SelfTest()
{
    using namespace ProbeCounting;
    if (!IsInstalled())
        return "the real-time probe's hooks are not linked into this program";
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    // Made before arming: only its release is counted. (Kept, so that the pair is not left out.)
    void* const large = std::malloc(kLargeBlockBytes);
    g_sink = large;
    int futexWord = 0;
    const timespec none{0, 0};
    struct stat status;
    const int savedErrno = errno;
    // An empty text the compiler cannot see, so that the stdio call is made and shows nothing.
    static const char* volatile empty = "";

    // One call of each kind: on invalid descriptors, with no wait, or on nothing, so that each
    // is a real call that touches nothing.
    Arm();
    void* block = nullptr;
    if (posix_memalign(&block, 64, 256) == 0)
        g_sink = block;
    std::free(large);
    pthread_mutex_lock(&mutex);
    pthread_mutex_unlock(&mutex);
    if (pthread_mutex_trylock(&mutex) == 0)
        pthread_mutex_unlock(&mutex);
    // Stdio on a stream already open, which writes through the C library's own calls.
    std::fputs(empty, stderr);
    nanosleep(&none, nullptr);
    poll(nullptr, 0, 0);
    // The word is not 1: the wait returns at once.
    syscall(SYS_futex, &futexWord, FUTEX_WAIT_PRIVATE, 1, nullptr, nullptr, 0);
    munmap(nullptr, 0);
    const ssize_t written = write(-1, "", 0);
    fsync(-1);
    fstat(-1, &status);
    close(-1);
    syscall(SYS_getppid);
    const SCounts counts = GetCounts();
    Disarm();
    errno = savedErrno;
    std::free(block);
    pthread_mutex_destroy(&mutex);
    (void)written;

    std::string missed;
    for (int index = 0; index < kKinds; ++index)
    {
        const EKind kind = KindAt(index);
        if (Counts(kind) && counts[kind] != 1)
            missed += std::string(missed.empty() ? "" : ", ") + KindName(kind) + " counted " +
                      std::to_string(counts[kind]) + " times instead of once";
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
