// A test bundle: the native layer's objects plus a few exported probes, built twice and loaded
// twice into the platform tests with RTLD_LOCAL, as two plug-in bundles are loaded by a host.

#include "core/ICommand.h"
#include "gui/osx/COSXThreadInvoker.h"
#include "gui/osx/RuntimeClasses.h"
#include "platform/foundation/Foundation.h"

#include <cstddef>
#include <cstdio>

#define TEST_BUNDLE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace Orvex;

namespace {

int BundleValue(id, SEL) { return ORVEX_TEST_BUNDLE_VALUE; }

class CCountCommand : public virtual Core::ICommand
{
public:
    void Execute() override { ++count; }
    int count = 0;
};

} // namespace

/// The bundle's run-time name for name, copied into out.
TEST_BUNDLE_EXPORT void TestBundle_ClassName(char const* name, char* out, std::size_t size)
{
    char* full = GUI::MakeRuntimeClassName(name);
    std::snprintf(out, size, "%s", full ? full : "");
    delete[] full;
}

/// The bundle's class for name, made on first use; its instances answer "bundleValue".
TEST_BUNDLE_EXPORT Class TestBundle_Class(char const* name)
{
    char* full = GUI::MakeRuntimeClassName(name);
    Class cls = GUI::GetClassByName(full);
    if (cls == Nil)
    {
        cls = GUI::AllocateRuntimeClass(full, nullptr);
        class_addMethod(cls, sel_registerName("bundleValue"), objc_imp(BundleValue), "i@:");
        GUI::RegisterRuntimeClass(cls);
    }
    delete[] full;
    return cls;
}

/// Runs one command through an invoker of this bundle on the calling thread; how often it ran.
TEST_BUNDLE_EXPORT int TestBundle_InvokeHere()
{
    auto* thread =
        static_cast<NSThread*>(objc_msgSend<id>(objc_getClass("NSThread"), sel_registerName("currentThread")));
    GUI::COSXThreadInvoker invoker(thread);
    CCountCommand command;
    invoker.Invoke(&command, false);
    return command.count;
}
