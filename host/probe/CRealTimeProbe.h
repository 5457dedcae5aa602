#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::Host {

namespace ProbeCounting {
/// The kinds of call the probe counts, each apart.
enum EKind
{
    kAllocation,
    kBlockingCall,
    kIOCall,
    kTryLock,
    kSleep,
    kPoll,
    kFutexWait,
    kMapping,
    kReadWrite,
    kSync,
    kStat,
    kOpenClose,
    kLargeFree,
    kSystemCall,
    kKinds
};
} // namespace ProbeCounting

/// Counts, on one thread while it is armed, what real-time code must not do: every heap
/// allocation, every call that can block or enter the kernel, and the release of a block the
/// allocator hands back to the system.
///
/// The counting hooks live in the program's own binary (link `platform_host_probe_hooks`
/// into the executable), so they also see what a loaded bundle does. Each kind is counted
/// apart:
/// - allocations: malloc, calloc, realloc, reallocarray, aligned_alloc, posix_memalign,
///   memalign, valloc, pvalloc, and through them every operator new; the sanitizer builds
///   count the sanitizer allocator's own entries instead.
/// - large frees: the release (free, and through it operator delete) of a block of at least
///   kLargeBlockBytes usable bytes, whichever thread made it. glibc maps a block that large on
///   its own once its mapping threshold (128 KiB at start, raised up to 32 MiB by the mapped
///   blocks freed) lies below it, and unmaps it in free; below the threshold, freeing a block
///   that large may trim the heap. Which of the two happens depends on what the program did
///   before, so every block from that size on counts, in every build. Smaller frees are
///   allowed.
/// - blocking calls: pthread_mutex_lock, _timedlock and _clocklock; the rwlock read and write
///   locks and their timed and clock forms; pthread_cond_wait, _timedwait and _clockwait;
///   sem_wait, _timedwait and _clockwait; pthread_barrier_wait; pthread_join; and the first
///   use of a function-local static (__cxa_guard_acquire: its guard, and an initialiser that
///   may allocate). Try-locks are counted apart and allowed.
/// - sleeps: sleep (which glibc takes to the kernel without its own nanosleep), usleep,
///   nanosleep, clock_nanosleep, and through them std::this_thread::sleep_for.
/// - polls: poll, ppoll, select, pselect, epoll_wait, epoll_pwait, epoll_pwait2.
/// - futex waits: the waiting futex operations made through syscall(), as the C++ library
///   makes them for the waits of std::future and std::shared_future.
/// - mappings: mmap, mmap64, munmap, mremap, mprotect.
/// - reads/writes: read, write, pread, pwrite, readv, writev, preadv, pwritev and their 64 and
///   v2 forms.
/// - syncs: fsync, fdatasync, sync, syncfs, sync_file_range, msync.
/// - stats: stat, fstat, lstat, fstatat, their 64 forms, statx, and the __xstat family.
/// - opens/closes: open, open64, openat, openat64, creat, creat64, close, fopen, fopen64,
///   freopen, fclose.
/// - I/O calls: send, recv, fwrite, fflush, and stdio on a stream already open (whose writes
///   and reads the C library makes internally): fprintf, printf, dprintf, their va_list and
///   _chk forms, fputs, puts, fputc, putc, putchar, fwrite_unlocked, fread, fgets, fgetc,
///   getc, getchar and the _unlocked forms.
/// - other system calls: syscall() with any other number (a futex wake among them); the
///   numbers of the calls above count as their kind.
/// Under ThreadSanitizer, which owns the lock and I/O functions, only allocations and large
/// frees are counted.
///
/// The hooks never allocate, lock or log; each reads one thread-local flag and bumps one
/// thread-local counter. Counts are per thread: other threads are never counted.
class CRealTimeProbe
{
public:
    /// The usable size from which releasing a block counts as a large free: glibc's lowest
    /// mapping threshold.
    static constexpr size_t kLargeBlockBytes = 128 * 1024;

    struct SCounts
    {
        uint64_t allocations = 0;
        uint64_t blockingCalls = 0;
        uint64_t ioCalls = 0;
        /// Allowed; counted so that a test can see that a try-lock was the only lock.
        uint64_t tryLocks = 0;
        uint64_t sleeps = 0;
        uint64_t polls = 0;
        uint64_t futexWaits = 0;
        uint64_t mappings = 0;
        uint64_t readsWrites = 0;
        uint64_t syncs = 0;
        uint64_t stats = 0;
        uint64_t opensCloses = 0;
        uint64_t largeFrees = 0;
        uint64_t systemCalls = 0;

        /// The count of kind.
        uint64_t& operator[](ProbeCounting::EKind kind);
        uint64_t operator[](ProbeCounting::EKind kind) const;
        /// Whether anything real-time code must not do was counted.
        bool AnyForbidden() const;
        SCounts& operator+=(const SCounts& other);
    };

    /// What a count of kind is called, in the plural ("heap allocations", "sleeps", ...).
    static const char* KindName(ProbeCounting::EKind kind);
    /// Whether a call of kind is forbidden in real-time code (all but try-locks).
    static bool IsForbidden(ProbeCounting::EKind kind);

    /// Arms the calling thread for the object's lifetime, from zero. [any-thread]
    CRealTimeProbe() { Arm(); }
    ~CRealTimeProbe() { Disarm(); }
    CRealTimeProbe(const CRealTimeProbe&) = delete;
    CRealTimeProbe& operator=(const CRealTimeProbe&) = delete;

    /// The counts so far, small numbers as plain longs for the tests' comparisons.
    long Allocations() const { return static_cast<long>(GetCounts().allocations); }
    long BlockingCalls() const { return static_cast<long>(GetCounts().blockingCalls); }
    long IOCalls() const { return static_cast<long>(GetCounts().ioCalls); }
    long TryLocks() const { return static_cast<long>(GetCounts().tryLocks); }

    /// [any-thread] Starts counting on the calling thread, from zero.
    static void Arm();
    /// [any-thread] Stops counting on the calling thread; the counts stay readable.
    static void Disarm();
    /// [any-thread] The calling thread's counts since its last Arm.
    static SCounts GetCounts();

    /// Whether the hooks are linked into this program (without them nothing is counted).
    static bool IsInstalled();
    /// Whether this build counts blocking calls, I/O and the other kernel calls (not under
    /// ThreadSanitizer).
    static bool CountsBlockingCalls();
    /// Whether this build counts calls of kind.
    static bool Counts(ProbeCounting::EKind kind);

    /// Makes one call of each kind this build counts on the calling thread and checks that
    /// each was counted once as its kind: "" when they were, else what was missed. A probe
    /// that cannot count fails here instead of passing everything. Leaves the thread
    /// disarmed. [any-thread]
    static std::string SelfTest();

    /// Marks host work on the calling thread (its own bookkeeping while the plug-in runs, such
    /// as recording automation): nothing is counted while one is alive. Nests. [any-thread]
    class CHostWork;

    /// Records the paths of the files the calling thread opens (open, open64, openat,
    /// openat64, creat, creat64, fopen, fopen64, freopen) while it is alive, armed or not: at
    /// most kMaxPaths paths, each cut at kMaxPathBytes - 1 bytes; later ones are dropped. One
    /// at a time in the program.
    class CFileWatch
    {
    public:
        CFileWatch();
        ~CFileWatch();
        CFileWatch(const CFileWatch&) = delete;
        CFileWatch& operator=(const CFileWatch&) = delete;
        /// The paths so far, oldest first.
        std::vector<std::string> GetPaths() const;
        static constexpr size_t kMaxPaths = 256;
        static constexpr size_t kMaxPathBytes = 1024;
    };
};

class CRealTimeProbe::CHostWork
{
public:
    CHostWork();
    ~CHostWork();
    CHostWork(const CHostWork&) = delete;
    CHostWork& operator=(const CHostWork&) = delete;
};

} // namespace Orvex::Host

/// What the hooks call; internal to the probe.
namespace Orvex::Host::ProbeCounting {
/// [any-thread] Whether the calling thread is armed and not in host work.
bool IsCounting();
/// [any-thread] Counts one call of kind when the calling thread is armed and not in host work.
void Count(EKind kind);
/// [any-thread] Notes a path opened when the calling thread watches its file opens.
void NoteOpen(const char* path);
/// Set once by the hooks when they are linked.
void SetInstalled(bool countsBlockingCalls);
} // namespace Orvex::Host::ProbeCounting
