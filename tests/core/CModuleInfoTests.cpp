/*
 * Checks that CModuleInfo maps an address to the loaded module that contains it, and to the test
 * executable when the address is null. A fixture loads a probe library, and its test compares what
 * the probe reports about itself with what CModuleInfo reports from outside. The remaining tests
 * need no probe: they cover the executable, an address that belongs to no module, and copying.
 */
#include "core/CModuleInfo.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

using Orvex::System::CModuleInfo;

namespace {

std::string RealPath(const char* path)
{
    // Resolving links and relative parts lets two spellings of one file compare equal; a path that
    // cannot be resolved gives an empty string.
    char resolved[PATH_MAX];
    return realpath(path, resolved) != nullptr ? std::string(resolved) : std::string();
}

std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// The probe module, loaded privately as the host loads a bundle.
class CModuleInfoProbe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_handle = dlopen(ORVEX_MODULE_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks the handle for null.
        ASSERT_NE(m_handle, nullptr) << dlerror();
    }
    void TearDown() override
    {
        if (m_handle != nullptr)
            dlclose(m_handle);
    }
    void* Symbol(const char* name)
    {
        void* symbol = dlsym(m_handle, name);
        EXPECT_NE(symbol, nullptr) << name;
        return symbol;
    }
    void* m_handle = nullptr;
};

} // namespace

TEST_F(CModuleInfoProbe, CodeInsideALoadedModuleFindsThatModuleNotTheExecutable)
{
    auto ownPath = reinterpret_cast<const char* (*)()>(Symbol("OrvexProbeOwnModulePath"));
    auto ownHandle = reinterpret_cast<void* (*)()>(Symbol("OrvexProbeOwnModuleHandle"));
    // Symbol reports a missing name without stopping the test, so this check must come before the
    // calls through the pointers.
    ASSERT_TRUE(ownPath != nullptr && ownHandle != nullptr);

    const std::string path = ownPath();
    EXPECT_EQ(RealPath(path.c_str()), RealPath(ORVEX_MODULE_PROBE_PATH));
    EXPECT_NE(RealPath(path.c_str()), RealPath(ExecutablePath().c_str()));

    // Asked from outside with an address inside the module, the answer is the same module.
    const CModuleInfo fromOutside = CModuleInfo::FromAddress(reinterpret_cast<const void*>(ownPath));
    EXPECT_EQ(fromOutside.GetHandle(), ownHandle());
    EXPECT_EQ(std::string(fromOutside.GetPath()), path);
    // For "/a/b.so" the part after the last slash is "b.so"; without a slash, npos + 1 wraps to 0
    // and the whole path is kept.
    EXPECT_EQ(std::string(fromOutside.GetFileName()), path.substr(path.rfind('/') + 1));
    EXPECT_NE(fromOutside.GetHandle(), CModuleInfo::FromAddress(nullptr).GetHandle());
}

TEST(CModuleInfo, CodeInTheExecutableFindsTheExecutablesRealPath)
{
    const CModuleInfo info = CModuleInfo::FromAddress(nullptr);
    EXPECT_EQ(std::string(info.GetPath()), ExecutablePath());
    EXPECT_EQ(std::string(info.GetFileName()), "core_tests");
    EXPECT_NE(info.GetHandle(), nullptr);
}

TEST(CModuleInfo, AnAddressNoModuleHoldsFallsBackToTheExecutablePath)
{
    int onTheStack = 0;
    const CModuleInfo info(&onTheStack);
    // The handle is the unmatched address itself, so a non-null handle does not prove that a
    // module was found.
    EXPECT_EQ(info.GetHandle(), static_cast<void*>(&onTheStack));
    EXPECT_EQ(std::string(info.GetPath()), ExecutablePath());
}

TEST(CModuleInfo, CopiesOwnTheirPath)
{
    CModuleInfo copy(nullptr);
    {
        const CModuleInfo original = CModuleInfo::FromAddress(nullptr);
        copy = original;
        const CModuleInfo constructed(original);
        // Different pointers show that the assignment made its own buffer; the last check reads it
        // after the original is gone.
        EXPECT_NE(copy.GetPath(), original.GetPath());
        EXPECT_EQ(std::string(constructed.GetPath()), std::string(original.GetPath()));
    }
    EXPECT_EQ(std::string(copy.GetFileName()), "core_tests");
}
