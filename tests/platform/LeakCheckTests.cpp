#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// GCC 12's AddressSanitizer takes a dynamic thread-local block that starts 16 bytes past a page
// boundary for one of glibc 2.19 and reads its bounds from the 16 bytes before it: from a heap
// chunk's header, so the leak checker scans a range that is not mapped and dies ("Tracer caught
// signal 11"). The test programs turn that guess off (intercept_tls_get_addr=0).
TEST(LeakCheck, SurvivesALoadedLibrarysThreadLocalBlockStarting16BytesPastAPage)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the AddressSanitizer builds check leaks";
#else
    void* module = dlopen(ORVEX_TEST_THREAD_LOCAL_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, module) << dlerror();
    auto block = reinterpret_cast<char* (*)()>(dlsym(module, "ThreadLocalModuleBlock"));
    ASSERT_NE(nullptr, block);
    // Each thread gets a new block; a kept allocation of the block's size between them moves the
    // next one along the heap until one starts where the runtime guesses wrong.
    std::vector<std::unique_ptr<char[]>> shifts;
    bool placed = false;
    int leaksFound = -1;
    for (int attempt = 0; attempt < 20000 && !placed; ++attempt)
    {
        std::thread([&] {
            if (reinterpret_cast<std::uintptr_t>(block()) % 4096 == 16)
            {
                placed = true;
                leaksFound = __lsan_do_recoverable_leak_check();
            }
        }).join();
        shifts.emplace_back(new char[24]);
    }
    ASSERT_TRUE(placed) << "no thread-local block started 16 bytes past a page";
    EXPECT_EQ(0, leaksFound);
    dlclose(module);
#endif
}

} // namespace
