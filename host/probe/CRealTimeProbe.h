#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::Host {

/// Counts, on one thread while it is armed, what real-time code must not do: every heap
/// allocation, every call that can block (contended or not) and every file or socket call.
///
/// The counting hooks live in the program's own binary (link `platform_host_probe_hooks`
/// into the executable), so they also see what a loaded bundle does:
/// - allocations: malloc, calloc, realloc, reallocarray, aligned_alloc, posix_memalign,
///   memalign, valloc, pvalloc, and through them every operator new; the sanitizer builds
///   count the sanitizer allocator's own entries instead. Freeing a block is allowed.
/// - blocking calls: pthread_mutex_lock, _timedlock and _clocklock; the rwlock read and write
///   locks and their timed and clock forms; pthread_cond_wait, _timedwait and _clockwait;
///   sem_wait, _timedwait and _clockwait; pthread_join; usleep, nanosleep, clock_nanosleep;
///   and the first use of a function-local static (__cxa_guard_acquire: its guard, and an
///   initialiser that may allocate). Try-locks are counted apart and allowed.
/// - I/O: open, open64, openat, read, write, fopen, fopen64, fwrite, fflush, send, recv, and
///   stdio on a stream already open (whose writes and reads the C library makes internally):
///   fprintf, printf, dprintf, their va_list and _chk forms, fputs, puts, fputc, putc,
///   putchar, fwrite_unlocked, fread, fgets, fgetc, getc, getchar and the _unlocked forms.
/// Under ThreadSanitizer, which owns the lock and I/O functions, only allocations are counted.
///
/// The hooks never allocate, lock or log; each reads one thread-local flag and bumps one
/// thread-local counter. Counts are per thread: other threads are never counted.
class CRealTimeProbe
{
public:
    struct SCounts
    {
        uint64_t allocations = 0;
        uint64_t blockingCalls = 0;
        uint64_t ioCalls = 0;
        /// Allowed; counted so that a test can see that a try-lock was the only lock.
        uint64_t tryLocks = 0;

        /// Whether anything real-time code must not do was counted.
        bool AnyForbidden() const { return allocations != 0 || blockingCalls != 0 || ioCalls != 0; }
        SCounts& operator+=(const SCounts& other);
    };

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
    /// Whether this build counts blocking calls and I/O (not under ThreadSanitizer).
    static bool CountsBlockingCalls();

    /// Counts one allocation, one blocking call, one I/O call and one try-lock on the calling
    /// thread and checks that exactly those were seen. "" when they were, else what was
    /// missed: a probe that cannot count fails here instead of passing everything. Leaves the
    /// thread disarmed. [any-thread]
    static std::string SelfTest();

    /// Marks host work on the calling thread (its own bookkeeping while the plug-in runs, such
    /// as recording automation): nothing is counted while one is alive. Nests. [any-thread]
    class CHostWork;

    /// Records the paths of the files the calling thread opens (open, open64, openat, fopen,
    /// fopen64) while it is alive, armed or not: at most kMaxPaths paths, each cut at
    /// kMaxPathBytes - 1 bytes; later ones are dropped. One at a time in the program.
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
enum EKind
{
    kAllocation,
    kBlockingCall,
    kIOCall,
    kTryLock,
};
/// [any-thread] Counts one call of kind when the calling thread is armed and not in host work.
void Count(EKind kind);
/// [any-thread] Notes a path opened when the calling thread watches its file opens.
void NoteOpen(const char* path);
/// Set once by the hooks when they are linked.
void SetInstalled(bool countsBlockingCalls);
} // namespace Orvex::Host::ProbeCounting
