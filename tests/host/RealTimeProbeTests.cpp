/*
 * Checks what the real-time probe counts by running small actions on an armed thread and comparing
 * the count of each kind with the number expected. Two large tables and the test of large frees
 * share one path: CountsOf arms, runs and disarms, then ExpectCounts compares. What a row needs
 * but must not be charged for, such as locks, files, sockets and threads, is made before arming.
 * The remaining tests cover the file watch, the scopes that pause counting, and the process call
 * of a loaded bundle.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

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
#include <unistd.h>

#include "host/probe/CRealTimeProbe.h"
#include "host/probe/XstatForms.h"
#include "host/validate/CHostValidatedBundle.h"

using Orvex::Host::CRealTimeProbe;
using namespace Orvex::Host::ProbeCounting;

namespace {

// ThreadSanitizer does not intercept the clock variants of the locks and reports their unlocks
// as unlocks of unlocked locks: that row runs in the other builds only.
#if defined(__SANITIZE_THREAD__)
constexpr bool kUnderThreadSanitizer = true;
#else
constexpr bool kUnderThreadSanitizer = false;
#endif

// Pointers stored here count as used, since it is volatile; without that the compiler could drop a
// matching malloc and free, and a row would count nothing.
void* volatile g_sink = nullptr;

} // namespace

// The checked printf forms, which the C library's headers declare for fortified builds only.
extern "C" int __fprintf_chk(FILE* file, int flag, const char* format, ...);
extern "C" int __printf_chk(int flag, const char* format, ...);
extern "C" int __dprintf_chk(int file, int flag, const char* format, ...);

namespace {

// Exactly one allocation. The free of so small a block must add to no count, which the rows using
// this check as well.
void AllocateOnce()
{
    g_sink = std::malloc(32);
    std::free(g_sink);
}

// What one call on an armed thread counts: the first four kinds, -1 where a call may also count
// some of that kind (opening a FILE allocates it), and the other kinds that it counts; every
// kind not named counts none.
struct SExpected
{
    long allocations;
    long blockingCalls;
    long ioCalls;
    long tryLocks;
    // Applied after the four fields above, so an entry here for one of those kinds would replace
    // its value.
    std::vector<std::pair<EKind, long>> others = {};
};

// The std::function is built by the caller before Arm, so storage it may need for its captures is
// not counted. The counts stay readable after Disarm, and reading them then keeps the comparison
// itself out of them.
CRealTimeProbe::SCounts CountsOf(const std::function<void()>& action)
{
    CRealTimeProbe::Arm();
    action();
    CRealTimeProbe::Disarm();
    return CRealTimeProbe::GetCounts();
}

// Checks each kind this build counts.
void ExpectCounts(const CRealTimeProbe::SCounts& counts, const SExpected& expected)
{
    // Starts at zero for each kind, so a row also fails on a count it did not name: {1, 0, 0, 0}
    // allows one allocation and no sleep, poll or sync.
    long wanted[kKinds] = {};
    wanted[kAllocation] = expected.allocations;
    wanted[kBlockingCall] = expected.blockingCalls;
    wanted[kIOCall] = expected.ioCalls;
    wanted[kTryLock] = expected.tryLocks;
    for (const auto& [kind, count] : expected.others)
        wanted[kind] = count;
    for (int index = 0; index < kKinds; ++index)
    {
        const auto kind = static_cast<EKind>(index);
        // Skips the kinds marked -1 and those this build does not count. The test for -1 also
        // keeps it from reaching the unsigned cast below, where it would become a huge number.
        if (wanted[kind] >= 0 && CRealTimeProbe::Counts(kind))
        {
            EXPECT_EQ(counts[kind], static_cast<uint64_t>(wanted[kind])) << CRealTimeProbe::KindName(kind);
        }
    }
}

} // namespace

// Rows run in table order and share the locks, the stream and the sockets, so each one must leave
// its locks released for the next. Counts are per call made, whether or not the call had to wait.
TEST(CRealTimeProbe, CountsEveryForbiddenCallOfTheArmedThreadOnceAndTryLocksApart)
{
    ASSERT_TRUE(CRealTimeProbe::IsInstalled());
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_rwlock_t rwlock = PTHREAD_RWLOCK_INITIALIZER;
    pthread_cond_t condition = PTHREAD_COND_INITIALIZER;
    sem_t semaphore;
    // Starts at 0, so the sem_wait in the table can return only because its row posts first.
    sem_init(&semaphore, 0, 0);
    int sockets[2] = {-1, -1};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    const std::string file = testing::TempDir() + "/probe-file";
    timespec past{};
    // The present time, which has passed by the time a row uses it as a deadline: a timed call on
    // a free lock still gets the lock, and a wait that cannot be met times out at once.
    clock_gettime(CLOCK_REALTIME, &past);
    pthread_t finished;
    // Ends by itself; its row joins it. Creating it here keeps the work of starting a thread out
    // of the counts.
    pthread_create(
        &finished, nullptr, [](void*) -> void* { return nullptr; }, nullptr);
    char byte = 0;
    // Opened for writing and reading, so that the stdio row can rewind and read back what it
    // wrote.
    std::FILE* const stream = std::fopen((file + "-stdio").c_str(), "w+");
    ASSERT_NE(stream, nullptr);
    // Must come before any other operation on the stream.
    std::setvbuf(stream, nullptr, _IONBF, 0);

    struct SCase
    {
        const char* what;
        std::function<void()> call;
        SExpected expected;
    };
    const SCase cases[] = {
        {"malloc", [] { AllocateOnce(); }, {1, 0, 0, 0}},
        {"calloc",
         [] {
             g_sink = std::calloc(4, 8);
             std::free(g_sink);
         },
         {1, 0, 0, 0}},
        {"realloc",
         [] {
             g_sink = std::realloc(nullptr, 16);
             std::free(g_sink);
         },
         {1, 0, 0, 0}},
        {"posix_memalign",
         [] {
             void* block = nullptr;
             // On failure block stays null, and freeing null does nothing.
             if (posix_memalign(&block, 64, 100) == 0)
                 g_sink = block;
             std::free(block);
         },
         {1, 0, 0, 0}},
        {"aligned_alloc",
         [] {
             g_sink = aligned_alloc(32, 64);
             std::free(g_sink);
         },
         {1, 0, 0, 0}},
        {"memalign",
         [] {
             g_sink = memalign(16, 48);
             std::free(g_sink);
         },
         {1, 0, 0, 0}},
        {"operator new and new[]",
         [] {
             // The volatile pointers keep each new and delete pair in place, which the compiler
             // may otherwise remove. One single object and one array make the 2 allocations.
             int* volatile one = new int(3);
             delete one;
             int* volatile many = new int[8];
             delete[] many;
         },
         {2, 0, 0, 0}},
        {"aligned and nothrow operator new",
         [] {
             // An alignment of 64 is above what plain operator new promises, so this type goes
             // through the aligned form.
             struct alignas(64) SWide
             {
                 char bytes[64];
             };
             SWide* volatile wide = new SWide;
             delete wide;
             int* volatile quiet = new (std::nothrow) int(1);
             delete quiet;
         },
         {2, 0, 0, 0}},
        {"an uncontended pthread_mutex_lock",
         [&] {
             // Nobody else holds the mutex, yet the lock is expected to count as one blocking
             // call; the unlock counts nothing.
             pthread_mutex_lock(&mutex);
             pthread_mutex_unlock(&mutex);
         },
         {0, 1, 0, 0}},
        {"pthread_mutex_trylock",
         [&] {
             if (pthread_mutex_trylock(&mutex) == 0)
                 pthread_mutex_unlock(&mutex);
         },
         {0, 0, 0, 1}},
        {"pthread_mutex_timedlock",
         [&] {
             // The mutex is free, so it is taken in spite of the past deadline and has to be
             // unlocked again.
             if (pthread_mutex_timedlock(&mutex, &past) == 0)
                 pthread_mutex_unlock(&mutex);
         },
         {0, 1, 0, 0}},
        {"the read and write locks and a try",
         [&] {
             // The read lock is released before the write lock is asked for, which could not be
             // granted while it is held. One rdlock and one wrlock give 2 blocking calls, the
             // tryrdlock 1 try.
             pthread_rwlock_rdlock(&rwlock);
             pthread_rwlock_unlock(&rwlock);
             pthread_rwlock_wrlock(&rwlock);
             pthread_rwlock_unlock(&rwlock);
             if (pthread_rwlock_tryrdlock(&rwlock) == 0)
                 pthread_rwlock_unlock(&rwlock);
         },
         {0, 2, 0, 1}},
        {"the clock, timed and try-write variants of the locks",
         [&] {
             // Makes no call at all, and the expected numbers of this row turn to 0 under the same
             // condition.
             if (kUnderThreadSanitizer)
                 return;
             // The mutex clocklock and the timed and clock forms of the read and write locks make
             // 5 blocking calls; the trywrlock at the end is the 1 try.
             if (pthread_mutex_clocklock(&mutex, CLOCK_REALTIME, &past) == 0)
                 pthread_mutex_unlock(&mutex);
             if (pthread_rwlock_timedrdlock(&rwlock, &past) == 0)
                 pthread_rwlock_unlock(&rwlock);
             if (pthread_rwlock_timedwrlock(&rwlock, &past) == 0)
                 pthread_rwlock_unlock(&rwlock);
             if (pthread_rwlock_clockrdlock(&rwlock, CLOCK_REALTIME, &past) == 0)
                 pthread_rwlock_unlock(&rwlock);
             if (pthread_rwlock_clockwrlock(&rwlock, CLOCK_REALTIME, &past) == 0)
                 pthread_rwlock_unlock(&rwlock);
             if (pthread_rwlock_trywrlock(&rwlock) == 0)
                 pthread_rwlock_unlock(&rwlock);
         },
         {0, kUnderThreadSanitizer ? 0 : 5, 0, kUnderThreadSanitizer ? 0 : 1}},
        {"a std::mutex",
         [] {
             static std::mutex standard;
             standard.lock();
             standard.unlock();
         },
         // The static's first use is counted too (its guard).
         {0, -1, 0, 0}},
        {"pthread_cond_timedwait",
         [&] {
             pthread_mutex_lock(&mutex);
             // Times out at once. The lock before it and the wait itself make 2; the wait's own
             // release and retaking of the mutex must not add a third.
             pthread_cond_timedwait(&condition, &mutex, &past);
             pthread_mutex_unlock(&mutex);
         },
         {0, 2, 0, 0}},
        {"sem_wait, sem_timedwait and sem_trywait",
         [&] {
             // The post raises the value to 1 and sem_wait takes it back to 0. The timed wait then
             // times out and the try fails, but both are still counted; the post is not.
             sem_post(&semaphore);
             sem_wait(&semaphore);
             sem_timedwait(&semaphore, &past);
             sem_trywait(&semaphore);
         },
         {0, 2, 0, 1}},
        {"pthread_join", [&] { pthread_join(finished, nullptr); }, {0, 1, 0, 0}},
        {"usleep, nanosleep and clock_nanosleep",
         [] {
             usleep(0);
             const timespec none{0, 0};
             nanosleep(&none, nullptr);
             clock_nanosleep(CLOCK_MONOTONIC, 0, &none, nullptr);
         },
         {0, 0, 0, 0, {{kSleep, 3}}}},
        {"open, write, read",
         [&] {
             const int fd = open(file.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
             // The seek goes back to the start so that the read finds the byte just written; it is
             // in none of the counts. A failed step skips the rest and leaves the count of 2
             // short.
             if (write(fd, "x", 1) == 1 && lseek(fd, 0, SEEK_SET) == 0 && read(fd, &byte, 1) == 1)
                 g_sink = &byte;
             close(fd);
         },
         {0, 0, 0, 0, {{kOpenClose, 2}, {kReadWrite, 2}}}},
        {"fopen, fwrite, fflush",
         [&] {
             if (std::FILE* f = std::fopen(file.c_str(), "w"))
             {
                 // fwrite and fflush are the 2 I/O calls; fopen and fclose are counted as open and
                 // close instead.
                 std::fwrite("y", 1, 1, f);
                 std::fflush(f);
                 std::fclose(f);
             }
         },
         // The FILE and its buffer are allocations; fclose's own write goes underneath.
         {-1, -1, 2, 0, {{kOpenClose, 2}}}},
        {"stdio on a stream opened before",
         [&] {
             // Five writes and two reads make the 7; the rewind between them is not counted.
             std::fprintf(stream, "%d", 1);
             std::fputs("a", stream);
             std::fputc('b', stream);
             std::putc('c', stream);
             fwrite_unlocked("d", 1, 1, stream);
             std::rewind(stream);
             // The first byte back is the 1 that fprintf wrote. With a size of 1, fgets has room
             // for the terminator only, but the call still counts.
             if (std::fgetc(stream) == '1' && std::fgets(&byte, 1, stream))
                 g_sink = &byte;
         },
         // Unbuffered: the C library writes each one through its own internal call.
         {-1, -1, 7, 0}},
        {"the variadic printf forms and the checked ones that fortified code calls",
         [&] {
             // Each shows nothing; none of them is a call the compiler could turn into another.
             std::printf("%.0s", "x");
             dprintf(fileno(stream), "%.0s", "x");
             __fprintf_chk(stream, 1, "%.0s", "x");
             __printf_chk(1, "%.0s", "x");
             __dprintf_chk(fileno(stream), 1, "%.0s", "x");
         },
         {-1, -1, 5, 0}},
        {"send and recv",
         [&] {
             // The byte waits in the socket's buffer, so recv on the same thread returns at once.
             if (send(sockets[0], "z", 1, 0) == 1 && recv(sockets[1], &byte, 1, 0) == 1)
                 g_sink = &byte;
         },
         {0, 0, 2, 0}},
        {"the first use of a function-local static",
         [] {
             // The string object is the one allocation, its text being short enough to be held
             // inside it; the guard of the static is the one blocking call. Both happen only the
             // first time this runs in a process.
             static const std::string* const once = new std::string("built");
             g_sink = const_cast<std::string*>(once);
         },
         {1, 1, 0, 0}},
    };
    for (const SCase& c : cases)
    {
        // Stands outside CountsOf, so what the trace allocates is never counted.
        SCOPED_TRACE(c.what);
        ExpectCounts(CountsOf(c.call), c.expected);
    }
    // The thread needs no clean-up here, as its row has joined it.
    std::remove(file.c_str());
    std::fclose(stream);
    std::remove((file + "-stdio").c_str());
    close(sockets[0]);
    close(sockets[1]);
    sem_destroy(&semaphore);
}

// The same kind of call is made through its plain function, its 64-bit or older forms and raw
// syscall(), and must land in the same count each time. Most results are ignored: a call counts
// even when it fails or moves no data.
TEST(CRealTimeProbe, CountsEachCallThatEntersTheKernelAsItsKindHoweverItIsReached)
{
    ASSERT_TRUE(CRealTimeProbe::IsInstalled());
    const std::string path = testing::TempDir() + "/probe-kernel";
    const int fd = open(path.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const int poller = epoll_create1(0);
    ASSERT_GE(poller, 0);
    std::FILE* const reopened = std::fopen(path.c_str(), "r");
    ASSERT_NE(reopened, nullptr);
    pthread_barrier_t barrier;
    // A count of 1 lets a single thread pass the barrier without waiting for another.
    pthread_barrier_init(&barrier, nullptr, 1);
    // A future never made ready: its timed wait is a futex wait through syscall().
    std::promise<void> never;
    const std::shared_future<void> future = never.get_future().share();
    char bytes[4] = {};
    iovec part{bytes, sizeof bytes};
    const timespec none{0, 0};
    struct stat status;
    struct stat64 status64;
    struct statx extended;
    epoll_event event{};
    int futexWord = 0;

    struct SCase
    {
        const char* what;
        std::function<void()> call;
        SExpected expected;
    };
    const SCase cases[] = {
        {"sleep, usleep, nanosleep, clock_nanosleep and sleep_for",
         [&] {
             // glibc's sleep does not go through its nanosleep.
             sleep(0);
             usleep(0);
             nanosleep(&none, nullptr);
             clock_nanosleep(CLOCK_MONOTONIC, 0, &none, nullptr);
             // Counts once, although the library reaches the kernel through a sleep call of its
             // own.
             std::this_thread::sleep_for(std::chrono::nanoseconds(1));
             syscall(SYS_nanosleep, &none, nullptr);
         },
         {0, 0, 0, 0, {{kSleep, 6}}}},
        {"poll, ppoll, select, pselect and the epoll waits",
         [&] {
             // Timeouts of zero and no ready descriptors make each of the 8 calls return at once.
             poll(nullptr, 0, 0);
             ppoll(nullptr, 0, &none, nullptr);
             timeval zero{0, 0};
             select(0, nullptr, nullptr, nullptr, &zero);
             pselect(0, nullptr, nullptr, nullptr, &none, nullptr);
             epoll_wait(poller, &event, 1, 0);
             epoll_pwait(poller, &event, 1, 0, nullptr);
             epoll_pwait2(poller, &event, 1, &none, nullptr);
             syscall(SYS_ppoll, nullptr, 0, &none, nullptr, 0);
         },
         {0, 0, 0, 0, {{kPoll, 8}}}},
        {"a timed wait on a future never ready",
         [&] {
             if (future.wait_for(std::chrono::microseconds(200)) == std::future_status::ready)
                 g_sink = nullptr;
         },
         {0, 0, 0, 0, {{kFutexWait, 1}}}},
        {"a futex wait and a futex wake through syscall, and another system call",
         [&] {
             // The word is not 1: the wait returns at once.
             syscall(SYS_futex, &futexWord, FUTEX_WAIT_PRIVATE, 1, nullptr, nullptr, 0);
             // Nobody waits on the word, so nothing is woken. A wake cannot block and is expected
             // as a plain system call, which with getppid makes 2.
             syscall(SYS_futex, &futexWord, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
             syscall(SYS_getppid);
         },
         {0, 0, 0, 0, {{kFutexWait, 1}, {kSystemCall, 2}}}},
        {"pthread_barrier_wait", [&] { pthread_barrier_wait(&barrier); }, {0, 1, 0, 0}},
        {"mmap, mprotect, mremap and munmap of 64 KiB",
         [&] {
             const size_t size = 64 * 1024;
             void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             // Leaving early gives 1 mapping call instead of 6, so the row fails and does not go
             // on with a bad address.
             if (block == MAP_FAILED)
                 return;
             mprotect(block, size, PROT_READ);
             // Grows the mapping from 64 to 128 KiB, and may move it.
             void* moved = mremap(block, size, 2 * size, MREMAP_MAYMOVE);
             // If mremap failed, the old block is still mapped at its old size. Either way there
             // is exactly one munmap here, which keeps the total at 6.
             munmap(moved == MAP_FAILED ? block : moved, moved == MAP_FAILED ? size : 2 * size);
             void* other = mmap64(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             if (other != MAP_FAILED)
                 syscall(SYS_munmap, other, size);
         },
         {0, 0, 0, 0, {{kMapping, 6}}}},
        {"the read and write families, and syscall(SYS_write)",
         [&] {
             // Writes first, so that the file has a byte for the read after it. Ten library calls
             // and two raw ones make the 12.
             pwrite(fd, bytes, 1, 0);
             pread(fd, bytes, 1, 0);
             pwrite64(fd, bytes, 1, 0);
             pread64(fd, bytes, 1, 0);
             writev(fd, &part, 1);
             readv(fd, &part, 1);
             pwritev(fd, &part, 1, 0);
             preadv(fd, &part, 1, 0);
             pwritev2(fd, &part, 1, 0, 0);
             preadv2(fd, &part, 1, 0, 0);
             syscall(SYS_write, fd, bytes, 1);
             syscall(SYS_pread64, fd, bytes, 1, 0);
         },
         {0, 0, 0, 0, {{kReadWrite, 12}}}},
        {"fsync, fdatasync, syncfs, sync_file_range and msync",
         [&] {
             fsync(fd);
             fdatasync(fd);
             // Invalid: a real call that syncs nothing.
             syncfs(-1);
             sync_file_range(-1, 0, 0, 0);
             msync(nullptr, 0, MS_ASYNC);
             // The descriptor is invalid, so this fails, but it still brings the count to 6.
             syscall(SYS_fsync, -1);
         },
         {0, 0, 0, 0, {{kSync, 6}}}},
        {"the stat family, with the __xstat forms",
         [&] {
             const char* const name = path.c_str();
             stat(name, &status);
             lstat(name, &status);
             fstat(fd, &status);
             fstatat(AT_FDCWD, name, &status, 0);
             stat64(name, &status64);
             lstat64(name, &status64);
             fstat64(fd, &status64);
             fstatat64(AT_FDCWD, name, &status64, 0);
             statx(AT_FDCWD, name, 0, STATX_SIZE, &extended);
             // The older C library entry points for stat, whose first argument is the version of
             // the structure. These eight, the nine calls above and the raw one below make 18.
             __xstat(1, name, &status);
             __lxstat(1, name, &status);
             __fxstat(1, fd, &status);
             __fxstatat(1, AT_FDCWD, name, &status, 0);
             __xstat64(1, name, &status64);
             __lxstat64(1, name, &status64);
             __fxstat64(1, fd, &status64);
             __fxstatat64(1, AT_FDCWD, name, &status64, 0);
             syscall(SYS_fstat, fd, &status);
         },
         {0, 0, 0, 0, {{kStat, 18}}}},
        {"the opens and close",
         [&] {
             const char* const name = path.c_str();
             // Each of the six lines is one open and one close, 12 in all, and the raw close at
             // the end is the thirteenth. Even a failed open would keep its close, then of -1.
             close(open(name, O_RDONLY));
             close(open64(name, O_RDONLY));
             close(openat(AT_FDCWD, name, O_RDONLY));
             close(openat64(AT_FDCWD, name, O_RDONLY));
             close(creat(name, 0600));
             close(creat64(name, 0600));
             syscall(SYS_close, -1);
         },
         {0, 0, 0, 0, {{kOpenClose, 13}}}},
        {"freopen",
         [&] {
             if (!std::freopen(path.c_str(), "r", reopened))
                 g_sink = nullptr;
         },
         // It may allocate the stream's name or buffer.
         {-1, 0, 0, 0, {{kOpenClose, 1}}}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectCounts(CountsOf(c.call), c.expected);
    }
    // Only after the table: a future already made ready would let wait_for return without any
    // futex wait.
    never.set_value();
    std::fclose(reopened);
    pthread_barrier_destroy(&barrier);
    close(poller);
    close(fd);
    std::remove(path.c_str());
}

// Only the release runs while armed. The rows pin the limit from both sides: 200 KiB must count as
// large and 64 KiB must not, so a new value of the constant has to stay between them.
TEST(CRealTimeProbe, CountsTheReleaseOfEveryBlockFromTheLargeSizeOnWhicheverThreadMadeIt)
{
    // The blocks are made on another thread, as a host's worker would hand them over.
    const size_t large = CRealTimeProbe::kLargeBlockBytes;
    struct SCase
    {
        const char* what;
        size_t bytes;
        // Chooses the pair of functions, new[] with delete[] or malloc with free; the block must
        // go back through the partner of the one that made it.
        bool throughDelete;
        long largeFrees;
    };
    const SCase cases[] = {
        {"free of 256 KiB", 256 * 1024, false, 1},
        {"free of the large size", large, false, 1},
        {"operator delete[] of 200 KiB", 200 * 1024, true, 1},
        {"free of 4 KiB less than the large size", large - 4096, false, 0},
        {"operator delete[] of 64 KiB", 64 * 1024, true, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        void* block = nullptr;
        // The join makes the write to block visible here and ends the thread that allocated it,
        // before this thread is armed.
        std::thread([&] { block = c.throughDelete ? new char[c.bytes] : std::malloc(c.bytes); }).join();
        ASSERT_NE(block, nullptr);
        ExpectCounts(CountsOf([&] {
                         if (c.throughDelete)
                             delete[] static_cast<char*>(block);
                         else
                             std::free(block);
                     }),
                     {0, 0, 0, 0, {{kLargeFree, c.largeFrees}}});
    }
}

// The watch works without Arm. The name of each file tells where it is opened, so a wrong entry in
// the list shows which boundary failed.
TEST(CRealTimeProbe, AFileWatchRecordsThePathsItsThreadOpensWhileItLives)
{
    if (kUnderThreadSanitizer)
        GTEST_SKIP() << "under ThreadSanitizer the probe leaves open and fopen to the sanitizer's own hooks";
    const std::string base = testing::TempDir() + "/watched-";
    auto touch = [](const std::string& path) {
        if (std::FILE* f = std::fopen(path.c_str(), "w"))
            std::fclose(f);
    };
    touch(base + "before");
    std::vector<std::string> paths;
    {
        CRealTimeProbe::CFileWatch watch;
        touch(base + "fopen");
        close(open((base + "open").c_str(), O_CREAT | O_WRONLY, 0600));
        // Joined before the list is read, so this open has surely happened, and its absence means
        // that the watch left it out.
        std::thread([&] { touch(base + "other-thread"); }).join();
        // Copied out here because the watch ends with this block.
        paths = watch.GetPaths();
    }
    touch(base + "after");
    // Compares the order too: the fopen comes before the open.
    EXPECT_EQ(paths, (std::vector<std::string>{base + "fopen", base + "open"}));
    for (const char* name : {"before", "fopen", "open", "other-thread", "after"})
        std::remove((base + name).c_str());
}

// Of the six allocations made between Arm and Disarm only two may count, the first and last of
// this thread.
TEST(CRealTimeProbe, CountsTheArmedThreadOnlyAndNothingInHostWork)
{
    // Goes from 0 to 1 when this thread is armed and lets the other allocate, and to 2 when that
    // is done.
    std::atomic<int> step{0};
    // Started before Arm, because creating a thread allocates.
    std::thread other([&] {
        while (step.load() != 1)
        {
        }
        AllocateOnce();
        step = 2;
    });
    CRealTimeProbe::Arm();
    AllocateOnce();
    // The other thread allocates while this one is armed: not counted here.
    step = 1;
    // Spinning on the atomic keeps the armed thread from making any library call while it waits,
    // and puts the other allocation inside the armed time.
    while (step.load() != 2)
    {
    }
    {
        const CRealTimeProbe::CHostWork host;
        AllocateOnce();
        {
            const CRealTimeProbe::CHostWork nested;
            AllocateOnce();
        }
        // The inner scope has ended but the outer has not: counting must still be off here, so the
        // scopes have to nest.
        AllocateOnce();
    }
    // Counting resumes once the outer scope is gone; this is the second counted allocation.
    AllocateOnce();
    CRealTimeProbe::Disarm();
    EXPECT_EQ(CRealTimeProbe::GetCounts().allocations, 2u);
    AllocateOnce();
    EXPECT_EQ(CRealTimeProbe::GetCounts().allocations, 2u) << "disarmed";
    other.join();

    // Armed again, the counts start from zero.
    CRealTimeProbe::Arm();
    CRealTimeProbe::Disarm();
    EXPECT_FALSE(CRealTimeProbe::GetCounts().AnyForbidden());
    EXPECT_EQ(CRealTimeProbe::SelfTest(), "");
}

TEST(CRealTimeProbe, CountsWhatABundlesProcessProcedureDoesOnTheHostsAudioThread)
{
    using namespace Orvex::Host::Validation;
    struct SCase
    {
        const char* bundle;
        // What one buffer should cost; the checks below multiply it by the three buffers probed.
        CRealTimeProbe::SCounts perBuffer;
    };
    // FaultyLocking takes one uncontended mutex per buffer, FaultyAllocating makes one
    // allocation, Festor neither; the host's own hand-over around the procedure is not counted.
    const SCase cases[] = {
        {"Festor", {0, 0, 0, 0}},
        {"FaultyLocking", {0, 1, 0, 0}},
        {"FaultyAllocating", {1, 0, 0, 0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.bundle);
        std::string error;
        std::unique_ptr<IValidatedBundle> bundle =
            CHostValidatedBundle::Load(std::string(ORVEX_TEST_BUNDLES_DIR) + "/" + c.bundle + ".aaxplugin", error);
        ASSERT_TRUE(bundle) << error;
        // Declared after the bundle, so it is destroyed first, while the bundle that created it
        // still exists.
        std::unique_ptr<IValidatedInstance> instance = bundle->CreateInstance(error);
        ASSERT_TRUE(instance) << error;
        ASSERT_EQ(instance->Initialize(48000, 512), 0);
        std::vector<float> in(512, 0.25f), out(512);
        // One channel in and one out, each with the 512 samples given to Initialize.
        const float* inputs[] = {in.data()};
        float* outputs[] = {out.data()};
        // Past the first buffers, which pass the parameter values once.
        for (int i = 0; i < 4; ++i)
            instance->Process(inputs, outputs, 512);
        // Turned on only after four buffers, so that first-time work does not count.
        instance->SetProbing(true);
        // A failed buffer ends the test here, since the totals below hold only for three complete
        // ones.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(instance->Process(inputs, outputs, 512));
        instance->SetProbing(false);
        const CRealTimeProbe::SCounts counts = instance->GetProbeCounts();
        // For FaultyAllocating 3 * 1 = 3, for the other two 0.
        EXPECT_EQ(counts.allocations, 3 * c.perBuffer.allocations);
        // Allocations are checked in every build, blocking and I/O calls only where the probe
        // counts them.
        if (CRealTimeProbe::CountsBlockingCalls())
        {
            EXPECT_EQ(counts.blockingCalls, 3 * c.perBuffer.blockingCalls);
            EXPECT_EQ(counts.ioCalls, 0u);
        }
    }
}
