// The counting hooks of CRealTimeProbe: definitions of the C library's allocation, blocking
// and I/O functions in the program's own binary. The dynamic linker binds every module's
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
#include <pthread.h>
#include <semaphore.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "platform/host/probe/CRealTimeProbe.h"

using namespace Orvex::Host::ProbeCounting;

#define ORVEX_PROBE_HOOK extern "C" __attribute__((visibility("default")))

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVEX_PROBE_SANITIZER 1
// The sanitizer runtime's hook interface (g++ ships no header for it): the malloc hook runs for
// the allocations of the sanitizer's allocator (every entry under AddressSanitizer; under
// ThreadSanitizer not the aligned ones, counted below).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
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

#if ORVEX_PROBE_SANITIZER

namespace {
void OnSanitizerMalloc(const volatile void*, size_t) { Count(kAllocation); }
void OnSanitizerFree(const volatile void*) {}
} // namespace

#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer runs the malloc hook for malloc, calloc and realloc only: the aligned entries
// are counted here and go on to its own.
namespace {
using MemalignCall = void* (*)(size_t, size_t);
using PosixMemalignCall = int (*)(void**, size_t, size_t);
using VallocCall = void* (*)(size_t);
MemalignCall g_memalign, g_alignedAlloc;
PosixMemalignCall g_posixMemalign;
VallocCall g_valloc, g_pvalloc;
} // namespace

ORVEX_PROBE_HOOK void* memalign(size_t alignment, size_t size) noexcept
{
    Count(kAllocation);
    return Next(g_memalign, "memalign")(alignment, size);
}

ORVEX_PROBE_HOOK void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    Count(kAllocation);
    return Next(g_alignedAlloc, "aligned_alloc")(alignment, size);
}

ORVEX_PROBE_HOOK int posix_memalign(void** block, size_t alignment, size_t size) noexcept
{
    Count(kAllocation);
    return Next(g_posixMemalign, "posix_memalign")(block, alignment, size);
}

ORVEX_PROBE_HOOK void* valloc(size_t size) noexcept
{
    Count(kAllocation);
    return Next(g_valloc, "valloc")(size);
}

ORVEX_PROBE_HOOK void* pvalloc(size_t size) noexcept
{
    Count(kAllocation);
    return Next(g_pvalloc, "pvalloc")(size);
}
#endif

#else

// glibc's allocator under its public internal names: the same heap that free() returns to.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);
extern "C" void* __libc_memalign(size_t alignment, size_t size);
extern "C" void* __libc_valloc(size_t size);
extern "C" void* __libc_pvalloc(size_t size);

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

using MutexCall = int (*)(pthread_mutex_t*);
using MutexTimedCall = int (*)(pthread_mutex_t*, const timespec*);
using MutexClockCall = int (*)(pthread_mutex_t*, clockid_t, const timespec*);
using RwLockCall = int (*)(pthread_rwlock_t*);
using RwLockTimedCall = int (*)(pthread_rwlock_t*, const timespec*);
using RwLockClockCall = int (*)(pthread_rwlock_t*, clockid_t, const timespec*);
using CondWaitCall = int (*)(pthread_cond_t*, pthread_mutex_t*);
using CondTimedCall = int (*)(pthread_cond_t*, pthread_mutex_t*, const timespec*);
using CondClockCall = int (*)(pthread_cond_t*, pthread_mutex_t*, clockid_t, const timespec*);
using SemCall = int (*)(sem_t*);
using SemTimedCall = int (*)(sem_t*, const timespec*);
using SemClockCall = int (*)(sem_t*, clockid_t, const timespec*);
using JoinCall = int (*)(pthread_t, void**);
using USleepCall = int (*)(useconds_t);
using NanoSleepCall = int (*)(const timespec*, timespec*);
using ClockNanoSleepCall = int (*)(clockid_t, int, const timespec*, timespec*);
using OpenCall = int (*)(const char*, int, ...);
using OpenAtCall = int (*)(int, const char*, int, ...);
using ReadCall = ssize_t (*)(int, void*, size_t);
using WriteCall = ssize_t (*)(int, const void*, size_t);
using FOpenCall = FILE* (*)(const char*, const char*);
using FWriteCall = size_t (*)(const void*, size_t, size_t, FILE*);
using FFlushCall = int (*)(FILE*);
using SendCall = ssize_t (*)(int, const void*, size_t, int);
using RecvCall = ssize_t (*)(int, void*, size_t, int);
using GuardCall = int (*)(int64_t*);

MutexCall g_mutexLock, g_mutexTryLock;
MutexTimedCall g_mutexTimedLock;
MutexClockCall g_mutexClockLock;
RwLockCall g_readLock, g_writeLock, g_tryReadLock, g_tryWriteLock;
RwLockTimedCall g_timedReadLock, g_timedWriteLock;
RwLockClockCall g_clockReadLock, g_clockWriteLock;
CondWaitCall g_condWait;
CondTimedCall g_condTimedWait;
CondClockCall g_condClockWait;
SemCall g_semWait, g_semTryWait;
SemTimedCall g_semTimedWait;
SemClockCall g_semClockWait;
JoinCall g_join;
USleepCall g_usleep;
NanoSleepCall g_nanosleep;
ClockNanoSleepCall g_clockNanosleep;
OpenCall g_open, g_open64;
OpenAtCall g_openat;
ReadCall g_read;
WriteCall g_write;
FOpenCall g_fopen, g_fopen64;
FWriteCall g_fwrite;
FFlushCall g_fflush;
SendCall g_send;
RecvCall g_recv;
GuardCall g_guardAcquire;

// The mode argument of open, present when the flags create a file.
mode_t ModeOf(int flags, va_list arguments)
{
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE)
        return static_cast<mode_t>(va_arg(arguments, int));
    return 0;
}

} // namespace

ORVEX_PROBE_HOOK int pthread_mutex_lock(pthread_mutex_t* mutex) noexcept
{
    Count(kBlockingCall);
    return Next(g_mutexLock, "pthread_mutex_lock")(mutex);
}

ORVEX_PROBE_HOOK int pthread_mutex_timedlock(pthread_mutex_t* mutex, const timespec* until) noexcept
{
    Count(kBlockingCall);
    return Next(g_mutexTimedLock, "pthread_mutex_timedlock")(mutex, until);
}

ORVEX_PROBE_HOOK int pthread_mutex_clocklock(pthread_mutex_t* mutex, clockid_t clock, const timespec* until) noexcept
{
    Count(kBlockingCall);
    return Next(g_mutexClockLock, "pthread_mutex_clocklock")(mutex, clock, until);
}

ORVEX_PROBE_HOOK int pthread_mutex_trylock(pthread_mutex_t* mutex) noexcept
{
    Count(kTryLock);
    return Next(g_mutexTryLock, "pthread_mutex_trylock")(mutex);
}

ORVEX_PROBE_HOOK int pthread_rwlock_rdlock(pthread_rwlock_t* lock) noexcept
{
    Count(kBlockingCall);
    return Next(g_readLock, "pthread_rwlock_rdlock")(lock);
}

ORVEX_PROBE_HOOK int pthread_rwlock_wrlock(pthread_rwlock_t* lock) noexcept
{
    Count(kBlockingCall);
    return Next(g_writeLock, "pthread_rwlock_wrlock")(lock);
}

ORVEX_PROBE_HOOK int pthread_rwlock_timedrdlock(pthread_rwlock_t* lock, const timespec* until) noexcept
{
    Count(kBlockingCall);
    return Next(g_timedReadLock, "pthread_rwlock_timedrdlock")(lock, until);
}

ORVEX_PROBE_HOOK int pthread_rwlock_timedwrlock(pthread_rwlock_t* lock, const timespec* until) noexcept
{
    Count(kBlockingCall);
    return Next(g_timedWriteLock, "pthread_rwlock_timedwrlock")(lock, until);
}

ORVEX_PROBE_HOOK int pthread_rwlock_clockrdlock(pthread_rwlock_t* lock, clockid_t clock, const timespec* until) noexcept
{
    Count(kBlockingCall);
    return Next(g_clockReadLock, "pthread_rwlock_clockrdlock")(lock, clock, until);
}

ORVEX_PROBE_HOOK int pthread_rwlock_clockwrlock(pthread_rwlock_t* lock, clockid_t clock, const timespec* until) noexcept
{
    Count(kBlockingCall);
    return Next(g_clockWriteLock, "pthread_rwlock_clockwrlock")(lock, clock, until);
}

ORVEX_PROBE_HOOK int pthread_rwlock_tryrdlock(pthread_rwlock_t* lock) noexcept
{
    Count(kTryLock);
    return Next(g_tryReadLock, "pthread_rwlock_tryrdlock")(lock);
}

ORVEX_PROBE_HOOK int pthread_rwlock_trywrlock(pthread_rwlock_t* lock) noexcept
{
    Count(kTryLock);
    return Next(g_tryWriteLock, "pthread_rwlock_trywrlock")(lock);
}

ORVEX_PROBE_HOOK int pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex)
{
    Count(kBlockingCall);
    return Next(g_condWait, "pthread_cond_wait", kCondVersion)(condition, mutex);
}

ORVEX_PROBE_HOOK int pthread_cond_timedwait(pthread_cond_t* condition, pthread_mutex_t* mutex, const timespec* until)
{
    Count(kBlockingCall);
    return Next(g_condTimedWait, "pthread_cond_timedwait", kCondVersion)(condition, mutex, until);
}

ORVEX_PROBE_HOOK int pthread_cond_clockwait(pthread_cond_t* condition, pthread_mutex_t* mutex, clockid_t clock,
                                            const timespec* until)
{
    Count(kBlockingCall);
    return Next(g_condClockWait, "pthread_cond_clockwait")(condition, mutex, clock, until);
}

ORVEX_PROBE_HOOK int sem_wait(sem_t* semaphore)
{
    Count(kBlockingCall);
    return Next(g_semWait, "sem_wait")(semaphore);
}

ORVEX_PROBE_HOOK int sem_timedwait(sem_t* semaphore, const timespec* until)
{
    Count(kBlockingCall);
    return Next(g_semTimedWait, "sem_timedwait")(semaphore, until);
}

ORVEX_PROBE_HOOK int sem_clockwait(sem_t* semaphore, clockid_t clock, const timespec* until)
{
    Count(kBlockingCall);
    return Next(g_semClockWait, "sem_clockwait")(semaphore, clock, until);
}

ORVEX_PROBE_HOOK int sem_trywait(sem_t* semaphore) noexcept
{
    Count(kTryLock);
    return Next(g_semTryWait, "sem_trywait")(semaphore);
}

ORVEX_PROBE_HOOK int pthread_join(pthread_t thread, void** result)
{
    Count(kBlockingCall);
    return Next(g_join, "pthread_join")(thread, result);
}

ORVEX_PROBE_HOOK int usleep(useconds_t microseconds)
{
    Count(kBlockingCall);
    return Next(g_usleep, "usleep")(microseconds);
}

ORVEX_PROBE_HOOK int nanosleep(const timespec* duration, timespec* left)
{
    Count(kBlockingCall);
    return Next(g_nanosleep, "nanosleep")(duration, left);
}

ORVEX_PROBE_HOOK int clock_nanosleep(clockid_t clock, int flags, const timespec* duration, timespec* left)
{
    Count(kBlockingCall);
    return Next(g_clockNanosleep, "clock_nanosleep")(clock, flags, duration, left);
}

ORVEX_PROBE_HOOK int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    Count(kIOCall);
    return Next(g_open, "open")(path, flags, mode);
}

ORVEX_PROBE_HOOK int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    Count(kIOCall);
    return Next(g_open64, "open64")(path, flags, mode);
}

ORVEX_PROBE_HOOK int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    Count(kIOCall);
    return Next(g_openat, "openat")(folder, path, flags, mode);
}

ORVEX_PROBE_HOOK ssize_t read(int file, void* buffer, size_t bytes)
{
    Count(kIOCall);
    return Next(g_read, "read")(file, buffer, bytes);
}

ORVEX_PROBE_HOOK ssize_t write(int file, const void* buffer, size_t bytes)
{
    Count(kIOCall);
    return Next(g_write, "write")(file, buffer, bytes);
}

ORVEX_PROBE_HOOK FILE* fopen(const char* path, const char* mode)
{
    Count(kIOCall);
    return Next(g_fopen, "fopen")(path, mode);
}

ORVEX_PROBE_HOOK FILE* fopen64(const char* path, const char* mode)
{
    Count(kIOCall);
    return Next(g_fopen64, "fopen64")(path, mode);
}

ORVEX_PROBE_HOOK size_t fwrite(const void* data, size_t size, size_t count, FILE* file)
{
    Count(kIOCall);
    return Next(g_fwrite, "fwrite")(data, size, count, file);
}

ORVEX_PROBE_HOOK int fflush(FILE* file)
{
    Count(kIOCall);
    return Next(g_fflush, "fflush")(file);
}

ORVEX_PROBE_HOOK ssize_t send(int socket, const void* data, size_t bytes, int flags)
{
    Count(kIOCall);
    return Next(g_send, "send")(socket, data, bytes, flags);
}

ORVEX_PROBE_HOOK ssize_t recv(int socket, void* data, size_t bytes, int flags)
{
    Count(kIOCall);
    return Next(g_recv, "recv")(socket, data, bytes, flags);
}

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

// At start-up, before any thread is armed: the sanitizer hook, the forwarding targets (so that
// no armed call resolves one) and the note that the hooks are linked.
__attribute__((constructor(101))) void InstallProbeHooks()
{
#if ORVEX_PROBE_SANITIZER
    __sanitizer_install_malloc_and_free_hooks(OnSanitizerMalloc, OnSanitizerFree);
#endif
#if defined(__SANITIZE_THREAD__)
    Next(g_memalign, "memalign");
    Next(g_alignedAlloc, "aligned_alloc");
    Next(g_posixMemalign, "posix_memalign");
    Next(g_valloc, "valloc");
    Next(g_pvalloc, "pvalloc");
#endif
#if ORVEX_PROBE_CALLS
    Next(g_mutexLock, "pthread_mutex_lock");
    Next(g_mutexTimedLock, "pthread_mutex_timedlock");
    Next(g_mutexClockLock, "pthread_mutex_clocklock");
    Next(g_mutexTryLock, "pthread_mutex_trylock");
    Next(g_readLock, "pthread_rwlock_rdlock");
    Next(g_writeLock, "pthread_rwlock_wrlock");
    Next(g_timedReadLock, "pthread_rwlock_timedrdlock");
    Next(g_timedWriteLock, "pthread_rwlock_timedwrlock");
    Next(g_clockReadLock, "pthread_rwlock_clockrdlock");
    Next(g_clockWriteLock, "pthread_rwlock_clockwrlock");
    Next(g_tryReadLock, "pthread_rwlock_tryrdlock");
    Next(g_tryWriteLock, "pthread_rwlock_trywrlock");
    Next(g_condWait, "pthread_cond_wait", kCondVersion);
    Next(g_condTimedWait, "pthread_cond_timedwait", kCondVersion);
    Next(g_condClockWait, "pthread_cond_clockwait");
    Next(g_semWait, "sem_wait");
    Next(g_semTimedWait, "sem_timedwait");
    Next(g_semClockWait, "sem_clockwait");
    Next(g_semTryWait, "sem_trywait");
    Next(g_join, "pthread_join");
    Next(g_usleep, "usleep");
    Next(g_nanosleep, "nanosleep");
    Next(g_clockNanosleep, "clock_nanosleep");
    Next(g_open, "open");
    Next(g_open64, "open64");
    Next(g_openat, "openat");
    Next(g_read, "read");
    Next(g_write, "write");
    Next(g_fopen, "fopen");
    Next(g_fopen64, "fopen64");
    Next(g_fwrite, "fwrite");
    Next(g_fflush, "fflush");
    Next(g_send, "send");
    Next(g_recv, "recv");
    Next(g_guardAcquire, "__cxa_guard_acquire");
#endif
    SetInstalled(ORVEX_PROBE_CALLS != 0);
}

} // namespace
