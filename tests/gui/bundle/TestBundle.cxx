// A test bundle: the native layer's objects plus a few exported probes, built twice and loaded
// twice into the platform tests with RTLD_LOCAL, as two plug-in bundles are loaded by a host.

#include "core/ICommand.h"
#include "gui/osx/CObjectAdapterList.h"
#include "gui/osx/CWidgetAdapter.h"
#include "gui/osx/COSXThreadInvoker.h"
#include "gui/osx/RuntimeClasses.h"
#include "platform/foundation/Foundation.h"

#include <cstddef>
#include <cstdio>
#include <string>

#define TEST_BUNDLE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace Orvex;

/// What became of an adopted object, filled in by the bundle for the test program (which has
/// the same struct).
struct TestBundleAdoptionRecord
{
    int detached = 0;
    int deleted = 0;
    bool classAliveAtDetach = false; ///< the adopting class still existed when it was handed back
};

namespace {

int BundleValue(id, SEL) { return ORVEX_TEST_BUNDLE_VALUE; }

class CCountCommand : public virtual Core::ICommand
{
public:
    void Execute() override { ++count; }
    int count = 0;
};

/// Adopts an object by giving it a run-time class of this bundle derived from its own, and
/// gives it its class back when detached; leaves the bundle's list when deleted.
class CTestAdapter : public GUI::IObjectAdapter
{
public:
    CTestAdapter(id object, TestBundleAdoptionRecord* record) : object(object), record(record)
    {
        former = object_getClass(object);
        char* full = GUI::MakeRuntimeClassName((std::string("TestAdapter_") + GUI::GetClassName(former)).c_str());
        adopting = GUI::GetClassByName(full);
        if (adopting == Nil)
        {
            adopting = GUI::AllocateRuntimeClass(full, GUI::GetClassName(former));
            class_addMethod(adopting, sel_registerName("bundleValue"), objc_imp(BundleValue), "i@:");
            GUI::RegisterRuntimeClass(adopting);
        }
        delete[] full;
        GUI::SetObjectClass(object, adopting);
        GUI::GetObjectAdapterList().Add(this);
    }
    ~CTestAdapter() override
    {
        GUI::GetObjectAdapterList().Remove(this);
        ++record->deleted;
    }
    void Detach() override
    {
        record->classAliveAtDetach = GUI::GetClassByName(GUI::GetClassName(adopting)) == adopting;
        GUI::SetObjectClass(object, former);
        ++record->detached;
    }

private:
    id object;
    TestBundleAdoptionRecord* record;
    Class former = Nil;
    Class adopting = Nil;
};

} // namespace

/// Adopts the object (its instances then answer "bundleValue") with an adapter that is added to
/// the bundle's list twice and lives until the bundle unloads; record is filled in as it goes.
TEST_BUNDLE_EXPORT void TestBundle_Adopt(id object, TestBundleAdoptionRecord* record)
{
    auto* adapter = new CTestAdapter(object, record);
    GUI::GetObjectAdapterList().Add(adapter);
}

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

/// Adopts the view with this bundle's widget adapter, which lives until the bundle unloads.
TEST_BUNDLE_EXPORT void TestBundle_AdaptView(id view) { GUI::GetOrAdaptWidget(view); }
