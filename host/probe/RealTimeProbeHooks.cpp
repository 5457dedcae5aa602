// The counting hooks of CRealTimeProbe: definitions of the C library's allocation, blocking,
// I/O and other kernel-entering functions in the program's own binary. The dynamic linker binds every module's
// calls to them (loaded bundles included); each counts and forwards to the next definition
// (the C library's, or a sanitizer's interceptor in front of it). None of them allocates,
// locks or logs.

// The fortified inline wrappers of the headers would clash with these definitions.
#undef _FORTIFY_SOURCE

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/futex.h>
#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/epoll.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include "host/probe/CRealTimeProbe.h"
#include "host/probe/XstatForms.h"

using namespace Orvex::Host::ProbeCounting;

#define ORVEX_PROBE_HOOK extern "C" __attribute__((visibility("default")))
// A comma inside a macro argument.
#define ORVEX_PROBE_COMMA ,

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVEX_PROBE_SANITIZER 1
// The sanitizer runtime's hook interface (g++ ships no header for it): the malloc hook runs for
// the allocations of the sanitizer's allocator (every entry under AddressSanitizer; under
// ThreadSanitizer not the aligned ones, counted below).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
// The size the sanitizer's allocator gave a block still allocated (the free hook runs before
// the block is released).
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* block);
#else
#define ORVEX_PROBE_SANITIZER 0
#endif

namespace {

// The next definition of each function, resolved once at start-up and on first use before
// that, without a guarded static (a guard could itself take a lock). The loader's own locks
// do not come back through these hooks, so resolving cannot recurse.
template <class F>
F Next(F& slot, const char* name, const char* version = nullptr)
{
    F next = __atomic_load_n(&slot, __ATOMIC_ACQUIRE);
    if (!next)
    {
        void* found = version ? dlvsym(RTLD_NEXT, name, version) : nullptr;
        if (!found)
            found = dlsym(RTLD_NEXT, name);
        next = reinterpret_cast<F>(found);
        __atomic_store_n(&slot, next, __ATOMIC_RELEASE);
    }
    return next;
}

} // namespace

// A hook that counts one call of kind, runs note (a statement, or nothing) and forwards to the
// next definition of name (of version when it has one): its forwarding slot, resolved at
// start-up so that no armed call resolves it, and the hook itself. exceptions is the C
// library's own exception specification.
#define ORVEX_PROBE_FORWARD_NOTING(note, kind, Result, name, parameters, arguments, exceptions, version)               \
    namespace {                                                                                                        \
    Result(*g_##name) parameters;                                                                                      \
    __attribute__((constructor(101))) void Resolve_##name() { Next(g_##name, #name, version); }                        \
    }                                                                                                                  \
    ORVEX_PROBE_HOOK Result name parameters exceptions                                                                 \
    {                                                                                                                  \
        Count(kind);                                                                                                   \
        note;                                                                                                          \
        return Next(g_##name, #name, version) arguments;                                                               \
    }
#define ORVEX_PROBE_FORWARD(kind, Result, name, parameters, arguments, exceptions, version)                            \
    ORVEX_PROBE_FORWARD_NOTING(, kind, Result, name, parameters, arguments, exceptions, version)

#if ORVEX_PROBE_SANITIZER

namespace {
void OnSanitizerMalloc(const volatile void*, size_t) { Count(kAllocation); }
void OnSanitizerFree(const volatile void* block)
{
    if (block && IsCounting() &&
        __sanitizer_get_allocated_size(block) >= Orvex::Host::CRealTimeProbe::kLargeBlockBytes)
        Count(kLargeFree);
}
} // namespace

#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer runs the malloc hook for malloc, calloc and realloc only: the aligned entries
// are counted here and go on to its own.
ORVEX_PROBE_FORWARD(kAllocation, void*, memalign, (size_t alignment, size_t size), (alignment, size), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kAllocation, void*, aligned_alloc, (size_t alignment, size_t size), (alignment, size), noexcept,
                    nullptr)
ORVEX_PROBE_FORWARD(kAllocation, int, posix_memalign, (void** block, size_t alignment, size_t size),
                    (block, alignment, size), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kAllocation, void*, valloc, (size_t size), (size), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kAllocation, void*, pvalloc, (size_t size), (size), noexcept, nullptr)
#endif

#else

// glibc's allocator under its public internal names: the same heap that free() returns to.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);
extern "C" void* __libc_memalign(size_t alignment, size_t size);
extern "C" void* __libc_valloc(size_t size);
extern "C" void* __libc_pvalloc(size_t size);
extern "C" void __libc_free(void* block);

ORVEX_PROBE_HOOK void free(void* block) noexcept
{
    if (block && IsCounting() && malloc_usable_size(block) >= Orvex::Host::CRealTimeProbe::kLargeBlockBytes)
        Count(kLargeFree);
    __libc_free(block);
}

ORVEX_PROBE_HOOK void* malloc(size_t size) noexcept
{
    Count(kAllocation);
    return __libc_malloc(size);
}

ORVEX_PROBE_HOOK void* calloc(size_t count, size_t size) noexcept
{
    Count(kAllocation);
    return __libc_calloc(count, size);
}

ORVEX_PROBE_HOOK void* realloc(void* block, size_t size) noexcept
{
    Count(kAllocation);
    return __libc_realloc(block, size);
}

ORVEX_PROBE_HOOK void* reallocarray(void* block, size_t count, size_t size) noexcept
{
    Count(kAllocation);
    size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes))
    {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_realloc(block, bytes);
}

ORVEX_PROBE_HOOK void* memalign(size_t alignment, size_t size) noexcept
{
    Count(kAllocation);
    return __libc_memalign(alignment, size);
}

ORVEX_PROBE_HOOK void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    Count(kAllocation);
    return __libc_memalign(alignment, size);
}

ORVEX_PROBE_HOOK int posix_memalign(void** block, size_t alignment, size_t size) noexcept
{
    Count(kAllocation);
    // A power of two and a multiple of the pointer size, as the function requires.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0)
        return EINVAL;
    void* allocated = __libc_memalign(alignment, size);
    if (!allocated)
        return ENOMEM;
    *block = allocated;
    return 0;
}

ORVEX_PROBE_HOOK void* valloc(size_t size) noexcept
{
    Count(kAllocation);
    return __libc_valloc(size);
}

ORVEX_PROBE_HOOK void* pvalloc(size_t size) noexcept
{
    Count(kAllocation);
    return __libc_pvalloc(size);
}

#endif

#if !defined(__SANITIZE_THREAD__)
// ThreadSanitizer intercepts the lock and I/O functions itself; there they are left alone.
#define ORVEX_PROBE_CALLS 1

namespace {

// pthread_cond_* have an older version beside the current one; dlsym alone may give the old.
const char* const kCondVersion = "GLIBC_2.3.2";

using OpenCall = int (*)(const char*, int, ...);
using OpenAtCall = int (*)(int, const char*, int, ...);
using GuardCall = int (*)(int64_t*);

OpenCall g_open, g_open64;
OpenAtCall g_openat, g_openat64;
GuardCall g_guardAcquire;

// The mode argument of open, present when the flags create a file.
mode_t ModeOf(int flags, va_list arguments)
{
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE)
        return static_cast<mode_t>(va_arg(arguments, int));
    return 0;
}

} // namespace

ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_mutex_lock, (pthread_mutex_t * mutex), (mutex), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_mutex_timedlock, (pthread_mutex_t * mutex, const timespec* until),
                    (mutex, until), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_mutex_clocklock,
                    (pthread_mutex_t * mutex, clockid_t clock, const timespec* until), (mutex, clock, until), noexcept,
                    nullptr)
ORVEX_PROBE_FORWARD(kTryLock, int, pthread_mutex_trylock, (pthread_mutex_t * mutex), (mutex), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_rwlock_rdlock, (pthread_rwlock_t * lock), (lock), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_rwlock_wrlock, (pthread_rwlock_t * lock), (lock), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_rwlock_timedrdlock, (pthread_rwlock_t * lock, const timespec* until),
                    (lock, until), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_rwlock_timedwrlock, (pthread_rwlock_t * lock, const timespec* until),
                    (lock, until), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_rwlock_clockrdlock,
                    (pthread_rwlock_t * lock, clockid_t clock, const timespec* until), (lock, clock, until), noexcept,
                    nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_rwlock_clockwrlock,
                    (pthread_rwlock_t * lock, clockid_t clock, const timespec* until), (lock, clock, until), noexcept,
                    nullptr)
ORVEX_PROBE_FORWARD(kTryLock, int, pthread_rwlock_tryrdlock, (pthread_rwlock_t * lock), (lock), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kTryLock, int, pthread_rwlock_trywrlock, (pthread_rwlock_t * lock), (lock), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_cond_wait, (pthread_cond_t * condition, pthread_mutex_t* mutex),
                    (condition, mutex), , kCondVersion)
ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_cond_timedwait,
                    (pthread_cond_t * condition, pthread_mutex_t* mutex, const timespec* until),
                    (condition, mutex, until), , kCondVersion)
ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_cond_clockwait,
                    (pthread_cond_t * condition, pthread_mutex_t* mutex, clockid_t clock, const timespec* until),
                    (condition, mutex, clock, until), , nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, sem_wait, (sem_t * semaphore), (semaphore), , nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, sem_timedwait, (sem_t * semaphore, const timespec* until), (semaphore, until), ,
                    nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, sem_clockwait, (sem_t * semaphore, clockid_t clock, const timespec* until),
                    (semaphore, clock, until), , nullptr)
ORVEX_PROBE_FORWARD(kTryLock, int, sem_trywait, (sem_t * semaphore), (semaphore), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_join, (pthread_t thread, void** result), (thread, result), , nullptr)
ORVEX_PROBE_FORWARD(kBlockingCall, int, pthread_barrier_wait, (pthread_barrier_t * barrier), (barrier), noexcept,
                    nullptr)

// The sleeps. glibc's sleep reaches the kernel through its own internal nanosleep, which the
// hook of nanosleep never sees.
ORVEX_PROBE_FORWARD(kSleep, unsigned, sleep, (unsigned seconds), (seconds), , nullptr)
ORVEX_PROBE_FORWARD(kSleep, int, usleep, (useconds_t microseconds), (microseconds), , nullptr)
ORVEX_PROBE_FORWARD(kSleep, int, nanosleep, (const timespec* duration, timespec* left), (duration, left), , nullptr)
ORVEX_PROBE_FORWARD(kSleep, int, clock_nanosleep,
                    (clockid_t clock, int flags, const timespec* duration, timespec* left),
                    (clock, flags, duration, left), , nullptr)

// The waits for descriptors.
ORVEX_PROBE_FORWARD(kPoll, int, poll, (pollfd * files, nfds_t count, int milliseconds), (files, count, milliseconds), ,
                    nullptr)
ORVEX_PROBE_FORWARD(kPoll, int, ppoll, (pollfd * files, nfds_t count, const timespec* timeout, const sigset_t* mask),
                    (files, count, timeout, mask), , nullptr)
ORVEX_PROBE_FORWARD(kPoll, int, select, (int count, fd_set* reads, fd_set* writes, fd_set* errors, timeval* timeout),
                    (count, reads, writes, errors, timeout), , nullptr)
ORVEX_PROBE_FORWARD(kPoll, int, pselect,
                    (int count, fd_set* reads, fd_set* writes, fd_set* errors, const timespec* timeout,
                     const sigset_t* mask),
                    (count, reads, writes, errors, timeout, mask), , nullptr)
ORVEX_PROBE_FORWARD(kPoll, int, epoll_wait, (int poller, epoll_event* events, int most, int milliseconds),
                    (poller, events, most, milliseconds), , nullptr)
ORVEX_PROBE_FORWARD(kPoll, int, epoll_pwait,
                    (int poller, epoll_event* events, int most, int milliseconds, const sigset_t* mask),
                    (poller, events, most, milliseconds, mask), , nullptr)
ORVEX_PROBE_FORWARD(kPoll, int, epoll_pwait2,
                    (int poller, epoll_event* events, int most, const timespec* timeout, const sigset_t* mask),
                    (poller, events, most, timeout, mask), , nullptr)

// The mappings.
ORVEX_PROBE_FORWARD(kMapping, void*, mmap, (void* at, size_t bytes, int protection, int flags, int file, off_t offset),
                    (at, bytes, protection, flags, file, offset), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kMapping, void*, mmap64,
                    (void* at, size_t bytes, int protection, int flags, int file, off64_t offset),
                    (at, bytes, protection, flags, file, offset), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kMapping, int, munmap, (void* at, size_t bytes), (at, bytes), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kMapping, int, mprotect, (void* at, size_t bytes, int protection), (at, bytes, protection),
                    noexcept, nullptr)
namespace {
using MremapCall = void* (*)(void*, size_t, size_t, int, ...);
MremapCall g_mremap;
} // namespace

ORVEX_PROBE_HOOK void* mremap(void* at, size_t bytes, size_t newBytes, int flags, ...) noexcept
{
    // The new address is passed only with MREMAP_FIXED.
    void* newAt = nullptr;
    if ((flags & MREMAP_FIXED) != 0)
    {
        va_list arguments;
        va_start(arguments, flags);
        newAt = va_arg(arguments, void*);
        va_end(arguments);
    }
    Count(kMapping);
    return Next(g_mremap, "mremap")(at, bytes, newBytes, flags, newAt);
}

// The syncs.
ORVEX_PROBE_FORWARD(kSync, int, fsync, (int file), (file), , nullptr)
ORVEX_PROBE_FORWARD(kSync, int, fdatasync, (int file), (file), , nullptr)
ORVEX_PROBE_FORWARD(kSync, void, sync, (), (), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kSync, int, syncfs, (int file), (file), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kSync, int, sync_file_range, (int file, off64_t offset, off64_t bytes, unsigned flags),
                    (file, offset, bytes, flags), , nullptr)
ORVEX_PROBE_FORWARD(kSync, int, msync, (void* at, size_t bytes, int flags), (at, bytes, flags), , nullptr)

// The stats, with the __xstat forms that code built against an older glibc calls.
ORVEX_PROBE_FORWARD(kStat, int, stat, (const char* path, struct stat* status), (path, status), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, stat64, (const char* path, struct stat64* status), (path, status), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, lstat, (const char* path, struct stat* status), (path, status), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, lstat64, (const char* path, struct stat64* status), (path, status), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, fstat, (int file, struct stat* status), (file, status), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, fstat64, (int file, struct stat64* status), (file, status), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, fstatat, (int folder, const char* path, struct stat* status, int flags),
                    (folder, path, status, flags), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, fstatat64, (int folder, const char* path, struct stat64* status, int flags),
                    (folder, path, status, flags), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, statx,
                    (int folder, const char* path, int flags, unsigned mask, struct statx* status),
                    (folder, path, flags, mask, status), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, __xstat, (int version, const char* path, struct stat* status),
                    (version, path, status), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, __xstat64, (int version, const char* path, struct stat64* status),
                    (version, path, status), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, __lxstat, (int version, const char* path, struct stat* status),
                    (version, path, status), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, __lxstat64, (int version, const char* path, struct stat64* status),
                    (version, path, status), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, __fxstat, (int version, int file, struct stat* status), (version, file, status),
                    noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, __fxstat64, (int version, int file, struct stat64* status),
                    (version, file, status), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, __fxstatat,
                    (int version, int folder, const char* path, struct stat* status, int flags),
                    (version, folder, path, status, flags), noexcept, nullptr)
ORVEX_PROBE_FORWARD(kStat, int, __fxstatat64,
                    (int version, int folder, const char* path, struct stat64* status, int flags),
                    (version, folder, path, status, flags), noexcept, nullptr)

// syscall(): each number counts as the kind of its call; any other number as another system
// call.
namespace {

struct SSystemCall
{
    long number;
    EKind kind;
};

const SSystemCall kSystemCalls[] = {
    {SYS_nanosleep, kSleep},
    {SYS_clock_nanosleep, kSleep},
    {SYS_poll, kPoll},
    {SYS_ppoll, kPoll},
    {SYS_select, kPoll},
    {SYS_pselect6, kPoll},
    {SYS_epoll_wait, kPoll},
    {SYS_epoll_pwait, kPoll},
#ifdef SYS_epoll_pwait2
    {SYS_epoll_pwait2, kPoll},
#endif
#ifdef SYS_futex_waitv
    {SYS_futex_waitv, kFutexWait},
#endif
    {SYS_mmap, kMapping},
    {SYS_munmap, kMapping},
    {SYS_mremap, kMapping},
    {SYS_mprotect, kMapping},
    {SYS_read, kReadWrite},
    {SYS_write, kReadWrite},
    {SYS_pread64, kReadWrite},
    {SYS_pwrite64, kReadWrite},
    {SYS_readv, kReadWrite},
    {SYS_writev, kReadWrite},
    {SYS_preadv, kReadWrite},
    {SYS_pwritev, kReadWrite},
    {SYS_preadv2, kReadWrite},
    {SYS_pwritev2, kReadWrite},
    {SYS_fsync, kSync},
    {SYS_fdatasync, kSync},
    {SYS_sync, kSync},
    {SYS_syncfs, kSync},
    {SYS_sync_file_range, kSync},
    {SYS_msync, kSync},
    {SYS_stat, kStat},
    {SYS_lstat, kStat},
    {SYS_fstat, kStat},
    {SYS_newfstatat, kStat},
    {SYS_statx, kStat},
    {SYS_open, kOpenClose},
    {SYS_openat, kOpenClose},
#ifdef SYS_openat2
    {SYS_openat2, kOpenClose},
#endif
    {SYS_creat, kOpenClose},
    {SYS_close, kOpenClose},
};

// The futex operations that wait; the others (a wake among them) only enter the kernel.
bool IsFutexWait(long operation)
{
    switch (static_cast<int>(operation) & FUTEX_CMD_MASK)
    {
        case FUTEX_WAIT:
        case FUTEX_WAIT_BITSET:
        case FUTEX_LOCK_PI:
        case FUTEX_WAIT_REQUEUE_PI:
#ifdef FUTEX_LOCK_PI2
        case FUTEX_LOCK_PI2:
#endif
            return true;
        default:
            return false;
    }
}

// The kind of syscall(number, ...), whose futex operation is its second argument.
EKind SystemCallKind(long number, long futexOperation)
{
    if (number == SYS_futex)
        return IsFutexWait(futexOperation) ? kFutexWait : kSystemCall;
    for (const SSystemCall& call : kSystemCalls)
        if (call.number == number)
            return call.kind;
    return kSystemCall;
}

using SyscallCall = long (*)(long, ...);
SyscallCall g_syscall;

} // namespace

ORVEX_PROBE_HOOK long syscall(long number, ...) noexcept
{
    // The kernel takes at most six arguments; those the call has not are never read by it.
    va_list arguments;
    va_start(arguments, number);
    long a[6];
    for (long& argument : a)
        argument = va_arg(arguments, long);
    va_end(arguments);
    Count(SystemCallKind(number, a[1]));
    return Next(g_syscall, "syscall")(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}

// The opens: each counts and notes its path, then forwards with the mode it was given.
#define ORVEX_PROBE_OPEN(name, slot, folderParameter, folderArgument)                                                 \
    ORVEX_PROBE_HOOK int name(folderParameter const char* path, int flags, ...)                                        \
    {                                                                                                                  \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        const mode_t mode = ModeOf(flags, arguments);                                                                  \
        va_end(arguments);                                                                                             \
        Count(kOpenClose);                                                                                             \
        NoteOpen(path);                                                                                                \
        return Next(slot, #name)(folderArgument path, flags, mode);                                                    \
    }

ORVEX_PROBE_OPEN(open, g_open, , )
ORVEX_PROBE_OPEN(open64, g_open64, , )
ORVEX_PROBE_OPEN(openat, g_openat, int folder ORVEX_PROBE_COMMA, folder ORVEX_PROBE_COMMA)
ORVEX_PROBE_OPEN(openat64, g_openat64, int folder ORVEX_PROBE_COMMA, folder ORVEX_PROBE_COMMA)

// The stream opens and creat, which note their path as the opens above do.
ORVEX_PROBE_FORWARD_NOTING(NoteOpen(path), kOpenClose, int, creat, (const char* path, mode_t mode), (path, mode), ,
                           nullptr)
ORVEX_PROBE_FORWARD_NOTING(NoteOpen(path), kOpenClose, int, creat64, (const char* path, mode_t mode), (path, mode), ,
                           nullptr)
ORVEX_PROBE_FORWARD_NOTING(NoteOpen(path), kOpenClose, FILE*, fopen, (const char* path, const char* mode),
                           (path, mode), , nullptr)
ORVEX_PROBE_FORWARD_NOTING(NoteOpen(path), kOpenClose, FILE*, fopen64, (const char* path, const char* mode),
                           (path, mode), , nullptr)
ORVEX_PROBE_FORWARD_NOTING(NoteOpen(path), kOpenClose, FILE*, freopen,
                           (const char* path, const char* mode, FILE* file), (path, mode, file), , nullptr)

ORVEX_PROBE_FORWARD(kOpenClose, int, close, (int file), (file), , nullptr)
ORVEX_PROBE_FORWARD(kOpenClose, int, fclose, (FILE * file), (file), , nullptr)

// The reads and writes of a descriptor.
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, read, (int file, void* buffer, size_t bytes), (file, buffer, bytes), , nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, write, (int file, const void* buffer, size_t bytes), (file, buffer, bytes), ,
                    nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, pread, (int file, void* buffer, size_t bytes, off_t at),
                    (file, buffer, bytes, at), , nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, pread64, (int file, void* buffer, size_t bytes, off64_t at),
                    (file, buffer, bytes, at), , nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, pwrite, (int file, const void* buffer, size_t bytes, off_t at),
                    (file, buffer, bytes, at), , nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, pwrite64, (int file, const void* buffer, size_t bytes, off64_t at),
                    (file, buffer, bytes, at), , nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, readv, (int file, const iovec* parts, int count), (file, parts, count), ,
                    nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, writev, (int file, const iovec* parts, int count), (file, parts, count), ,
                    nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, preadv, (int file, const iovec* parts, int count, off_t at),
                    (file, parts, count, at), , nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, preadv64, (int file, const iovec* parts, int count, off64_t at),
                    (file, parts, count, at), , nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, pwritev, (int file, const iovec* parts, int count, off_t at),
                    (file, parts, count, at), , nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, pwritev64, (int file, const iovec* parts, int count, off64_t at),
                    (file, parts, count, at), , nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, preadv2, (int file, const iovec* parts, int count, off_t at, int flags),
                    (file, parts, count, at, flags), , nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, preadv64v2, (int file, const iovec* parts, int count, off64_t at, int flags),
                    (file, parts, count, at, flags), , nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, pwritev2, (int file, const iovec* parts, int count, off_t at, int flags),
                    (file, parts, count, at, flags), , nullptr)
ORVEX_PROBE_FORWARD(kReadWrite, ssize_t, pwritev64v2,
                    (int file, const iovec* parts, int count, off64_t at, int flags),
                    (file, parts, count, at, flags), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, size_t, fwrite, (const void* data, size_t size, size_t count, FILE* file),
                    (data, size, count, file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, fflush, (FILE * file), (file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, ssize_t, send, (int socket, const void* data, size_t bytes, int flags),
                    (socket, data, bytes, flags), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, ssize_t, recv, (int socket, void* data, size_t bytes, int flags),
                    (socket, data, bytes, flags), , nullptr)

// Stdio on a stream that is already open: the C library writes and reads such a stream
// through its own internal calls (and takes the stream's lock), which the hooks of write and
// read never see.
ORVEX_PROBE_FORWARD(kIOCall, size_t, fwrite_unlocked, (const void* data, size_t size, size_t count, FILE* file),
                    (data, size, count, file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, size_t, fread, (void* data, size_t size, size_t count, FILE* file),
                    (data, size, count, file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, size_t, fread_unlocked, (void* data, size_t size, size_t count, FILE* file),
                    (data, size, count, file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, fputs, (const char* text, FILE* file), (text, file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, fputs_unlocked, (const char* text, FILE* file), (text, file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, puts, (const char* text), (text), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, fputc, (int c, FILE* file), (c, file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, fputc_unlocked, (int c, FILE* file), (c, file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, putc, (int c, FILE* file), (c, file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, putc_unlocked, (int c, FILE* file), (c, file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, putchar, (int c), (c), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, putchar_unlocked, (int c), (c), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, char*, fgets, (char* text, int size, FILE* file), (text, size, file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, fgetc, (FILE * file), (file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, getc, (FILE * file), (file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, fgetc_unlocked, (FILE * file), (file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, getc_unlocked, (FILE * file), (file), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, getchar, (), (), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, vfprintf, (FILE * file, const char* format, va_list arguments),
                    (file, format, arguments), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, vprintf, (const char* format, va_list arguments), (format, arguments), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, vdprintf, (int file, const char* format, va_list arguments),
                    (file, format, arguments), , nullptr)
// The checked forms that code built with _FORTIFY_SOURCE calls instead.
extern "C" int __vfprintf_chk(FILE* file, int flag, const char* format, va_list arguments);
extern "C" int __vprintf_chk(int flag, const char* format, va_list arguments);
extern "C" int __vdprintf_chk(int file, int flag, const char* format, va_list arguments);
ORVEX_PROBE_FORWARD(kIOCall, int, __vfprintf_chk, (FILE * file, int flag, const char* format, va_list arguments),
                    (file, flag, format, arguments), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, __vprintf_chk, (int flag, const char* format, va_list arguments),
                    (flag, format, arguments), , nullptr)
ORVEX_PROBE_FORWARD(kIOCall, int, __vdprintf_chk, (int file, int flag, const char* format, va_list arguments),
                    (file, flag, format, arguments), , nullptr)

// The variadic forms count once and go on through the next definition of their va_list form.
namespace {
using VfprintfCall = int (*)(FILE*, const char*, va_list);
using VdprintfCall = int (*)(int, const char*, va_list);
using VfprintfChkCall = int (*)(FILE*, int, const char*, va_list);
using VdprintfChkCall = int (*)(int, int, const char*, va_list);
VfprintfCall g_nextVfprintf;
VdprintfCall g_nextVdprintf;
VfprintfChkCall g_nextVfprintfChk;
VdprintfChkCall g_nextVdprintfChk;
} // namespace

// A variadic hook: counts one I/O call, then hands its arguments to the next definition of its
// va_list form, resolved into slot under nextName; arguments are those before the va_list.
#define ORVEX_PROBE_PRINTF(name, parameters, last, slot, nextName, ...)                                                \
    ORVEX_PROBE_HOOK int name parameters                                                                               \
    {                                                                                                                  \
        Count(kIOCall);                                                                                                \
        va_list arguments;                                                                                             \
        va_start(arguments, last);                                                                                     \
        const int result = Next(slot, nextName)(__VA_ARGS__, arguments);                                               \
        va_end(arguments);                                                                                             \
        return result;                                                                                                 \
    }

ORVEX_PROBE_PRINTF(fprintf, (FILE * file, const char* format, ...), format, g_nextVfprintf, "vfprintf", file, format)
ORVEX_PROBE_PRINTF(printf, (const char* format, ...), format, g_nextVfprintf, "vfprintf", stdout, format)
ORVEX_PROBE_PRINTF(dprintf, (int file, const char* format, ...), format, g_nextVdprintf, "vdprintf", file, format)
ORVEX_PROBE_PRINTF(__fprintf_chk, (FILE * file, int flag, const char* format, ...), format, g_nextVfprintfChk,
                   "__vfprintf_chk", file, flag, format)
ORVEX_PROBE_PRINTF(__printf_chk, (int flag, const char* format, ...), format, g_nextVfprintfChk, "__vfprintf_chk",
                   stdout, flag, format)
ORVEX_PROBE_PRINTF(__dprintf_chk, (int file, int flag, const char* format, ...), format, g_nextVdprintfChk,
                   "__vdprintf_chk", file, flag, format)

// The first use of a function-local static: the C++ runtime takes the static's guard (and
// waits when another thread is initialising it), and the initialiser may allocate and register
// an exit hook. Later uses test the guard inline and never come here.
ORVEX_PROBE_HOOK int __cxa_guard_acquire(int64_t* guard)
{
    Count(kBlockingCall);
    return Next(g_guardAcquire, "__cxa_guard_acquire")(guard);
}

#else
#define ORVEX_PROBE_CALLS 0
#endif

namespace {

// At start-up, before any thread is armed: the sanitizer hook, the forwarding targets of the
// hooks written out by hand (so that no armed call resolves one) and the note that the hooks
// are linked.
__attribute__((constructor(101))) void InstallProbeHooks()
{
#if ORVEX_PROBE_SANITIZER
    __sanitizer_install_malloc_and_free_hooks(OnSanitizerMalloc, OnSanitizerFree);
#endif
#if ORVEX_PROBE_CALLS
    Next(g_open, "open");
    Next(g_open64, "open64");
    Next(g_openat, "openat");
    Next(g_openat64, "openat64");
    Next(g_mremap, "mremap");
    Next(g_syscall, "syscall");
    Next(g_guardAcquire, "__cxa_guard_acquire");
    Next(g_nextVfprintf, "vfprintf");
    Next(g_nextVdprintf, "vdprintf");
    Next(g_nextVfprintfChk, "__vfprintf_chk");
    Next(g_nextVdprintfChk, "__vdprintf_chk");
#endif
    SetInstalled(ORVEX_PROBE_CALLS != 0);
}

} // namespace
