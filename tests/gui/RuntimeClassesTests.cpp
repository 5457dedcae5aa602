/*
 * Builds Objective-C classes at run time through the GUI helpers and checks each step against what
 * the Objective-C runtime itself reports. A class goes through a fixed order: allocate it under a
 * prefixed name, add methods and variables, register it, and only then look it up or use it as a
 * superclass. Registered classes are state shared by the whole process, so each test works with
 * class names of its own. Only the registry test takes its registered classes away again; the
 * others leave theirs behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <string>

#include "gui/osx/CRuntimeClassRegistry.h"
#include "gui/osx/RuntimeClasses.h"
#include "platform/foundation/Foundation.h"

using namespace Orvex::GUI;

namespace {

// MakeRuntimeClassName hands over an array that the caller must free with delete[], hence the
// char[] form of unique_ptr. A null result becomes the text "<null>", because building a
// std::string from a null pointer is undefined.
std::string Name(char const* name)
{
    std::unique_ptr<char[]> text(MakeRuntimeClassName(name));
    return text ? std::string(text.get()) : std::string("<null>");
}

void Nothing(id, SEL) {}

// Has the same empty body as Nothing but must stay a function of its own: the tests below tell
// methods apart by the address of their implementation.
void Entry(id, SEL) {}

TEST(RuntimeClasses, NamesCarryThePrefixOfTheImageThatHoldsTheCode)
{
    // dladdr reports the load base of the image that contains the given address. Printed with
    // "%p_", a base of 0x10f000 gives "0x10f000_", so the first name expected below would be
    // "0x10f000_CWidget_NSView".
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&MakeRuntimeClassName), &info), 0);
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%p_", info.dli_fbase);
    EXPECT_EQ(Name("CWidget_NSView"), std::string(prefix) + "CWidget_NSView");
    EXPECT_EQ(Name(""), prefix);
    // Null is not treated like the empty name: that one yields the bare prefix, null yields no
    // string at all.
    EXPECT_EQ(MakeRuntimeClassName(nullptr), nullptr);
}

TEST(RuntimeClasses, AllocatedClassesDeriveFromTheNamedClassOrNSObject)
{
    // A null superclass name stands for NSObject. The class exists from here on, but lookups by
    // name find it only after RegisterRuntimeClass, which the two GetClassByName checks pin down.
    Class plain = AllocateRuntimeClass(Name("RCPlain").c_str(), nullptr);
    ASSERT_NE(plain, Nil);
    EXPECT_EQ(class_getSuperclass(plain), objc_getClass("NSObject"));
    EXPECT_EQ(GetClassByName(Name("RCPlain").c_str()), Nil) << "not yet registered";
    EXPECT_TRUE(ObjCAddMethod(plain, sel_registerName("viewDidHide"), objc_imp(Nothing)));
    // A class holds one method per selector, so the second add is refused and the first
    // implementation stays.
    EXPECT_FALSE(ObjCAddMethod(plain, sel_registerName("viewDidHide"), objc_imp(Nothing)));
    // The test passes no encoding, so it must follow from the function's signature: v for the void
    // result, @ for the receiver, : for the selector.
    EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(plain, sel_registerName("viewDidHide"))), "v@:");
    EXPECT_TRUE(RegisterRuntimeClass(plain));
    EXPECT_EQ(GetClassByName(Name("RCPlain").c_str()), plain);

    Class thread = AllocateRuntimeClass(Name("RCThread").c_str(), "NSThread");
    EXPECT_EQ(class_getSuperclass(thread), objc_getClass("NSThread"));
    // This pair was never registered and has no instances or subclasses, so it can be disposed of
    // directly, which also frees its name.
    objc_disposeClassPair(thread);

    EXPECT_EQ(AllocateRuntimeClass(nullptr, nullptr), Nil);
    // An unknown superclass fails the allocation; it does not fall back to NSObject as a null name
    // does.
    EXPECT_EQ(AllocateRuntimeClass(Name("RCOrphan").c_str(), "NoSuchClass"), Nil);
    EXPECT_EQ(AllocateRuntimeClass(Name("RCPlain").c_str(), nullptr), Nil) << "name taken";
    EXPECT_FALSE(RegisterRuntimeClass(Nil));
    EXPECT_EQ(GetClassByName(nullptr), Nil);
}

TEST(RuntimeClasses, DynamicCastAnswersByKind)
{
    // currentThread returns an object the caller does not own, while alloc returns one it does.
    // That is why only the second is released at the end.
    id thread = objc_msgSend<id>(objc_getClass("NSThread"), sel_registerName("currentThread"));
    id object = objc_msgSend<id>(objc_getClass("NSObject"), sel_registerName("alloc"));
    const struct
    {
        char const* what;
        id object;
        char const* className;
        bool kept;
    } cases[] = {
        {"a thread as NSThread", thread, "NSThread", true},
        {"a thread as NSObject", thread, "NSObject", true},
        {"a plain object as NSThread", object, "NSThread", false},
        {"nil", nil, "NSObject", false},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A successful cast gives back the very same pointer, not a copy. A class counts as well
        // as its superclasses, so the thread passes as NSObject too.
        EXPECT_EQ(ObjCDynamicCast(c.object, objc_getClass(c.className)), c.kept ? c.object : nil);
    }
    objc_msgSend(object, sel_registerName("release"));
}

TEST(RuntimeClasses, TheClassAboveAnEntryIsTheFirstWhoseMethodIsAnotherOne)
{
    // Cocoa-like base with its own method, a framework class adding the entry, and a class
    // derived from that one adding the same entry again.
    SEL const selector = sel_registerName("rcHandOn");
    Class base = AllocateRuntimeClass(Name("RCEntryBase").c_str(), nullptr);
    ASSERT_TRUE(ObjCAddMethod(base, selector, objc_imp(Nothing)));
    // Registration has to come before the next allocation, which finds its superclass by name.
    RegisterRuntimeClass(base);
    Class framework = AllocateRuntimeClass(Name("RCEntryFramework").c_str(), Name("RCEntryBase").c_str());
    ASSERT_TRUE(ObjCAddMethod(framework, selector, objc_imp(Entry)));
    RegisterRuntimeClass(framework);
    Class derived = AllocateRuntimeClass(Name("RCEntryDerived").c_str(), Name("RCEntryFramework").c_str());
    // The chain is now derived (Entry), framework (Entry), base (Nothing). Starting from derived,
    // the direct superclass would only lead to Entry again, so the search has to pass both and
    // stop at base.
    ASSERT_TRUE(ObjCAddMethod(derived, selector, objc_imp(Entry)));
    RegisterRuntimeClass(derived);

    struct Row
    {
        char const* name;
        Class cls;
        Class expected;
    } const rows[] = {
        {"the base itself", base, base},
        {"one class above the base", framework, base},
        {"two classes above the base", derived, base},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The instances come straight from the runtime with no extra bytes, and object_dispose
        // frees them without sending release.
        id object = class_createInstance(row.cls, 0);
        EXPECT_EQ(ClassAboveEntry(object, selector, objc_imp(Entry)), row.expected);
        object_dispose(object);
    }
    EXPECT_EQ(ClassAboveEntry(nil, selector, objc_imp(Entry)), Nil);
}

TEST(RuntimeClasses, SwappingAClassReturnsTheFormerOneAndLeavesNilAndTooSmallObjectsAlone)
{
    Class roomy = AllocateRuntimeClass(Name("RCRoomy").c_str(), nullptr);
    // Instance variables can be added only between allocation and registration, since registering
    // fixes the instance layout. This one makes instances of roomy a pointer larger than those of
    // NSObject.
    ASSERT_TRUE(ObjCAddPointerVariable(roomy, "m_extra", "^v"));
    EXPECT_FALSE(ObjCAddPointerVariable(roomy, "m_extra", "^v")) << "a name already there";
    RegisterRuntimeClass(roomy);
    Class same = AllocateRuntimeClass(Name("RCSameSize").c_str(), nullptr);
    RegisterRuntimeClass(same);
    EXPECT_STREQ(GetClassName(same), Name("RCSameSize").c_str());

    id object = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSObject"), sel_registerName("alloc")),
                                 sel_registerName("init"));
    EXPECT_EQ(SetObjectClass(object, same), objc_getClass("NSObject"));
    EXPECT_EQ(object_getClass(object), same);
    // The object's memory was allocated at NSObject's size. As a roomy object its m_extra would
    // lie beyond that block, so the swap is refused with Nil and the class stays as it was.
    EXPECT_EQ(SetObjectClass(object, roomy), Nil) << "instances of it are larger";
    EXPECT_EQ(object_getClass(object), same);
    EXPECT_EQ(SetObjectClass(nil, same), Nil);
    EXPECT_EQ(SetObjectClass(object, objc_getClass("NSObject")), same);
    objc_msgSend(object, sel_registerName("release"));
}

TEST(RuntimeClasses, PointerVariablesAreReadAndWrittenOnlyWhereTheClassHasThem)
{
    Class cls = AllocateRuntimeClass(Name("RCWithVariable").c_str(), nullptr);
    ObjCAddPointerVariable(cls, "m_link", "^v");
    RegisterRuntimeClass(cls);
    Ivar variable = class_getInstanceVariable(cls, "m_link");
    ASSERT_NE(variable, nullptr);
    // NSObject instances hold just the class pointer, so with 8-byte pointers the size goes from 8
    // to 16.
    EXPECT_EQ(class_getInstanceSize(cls), class_getInstanceSize(objc_getClass("NSObject")) + sizeof(void*));
    EXPECT_EQ(ivar_getOffset(variable) % alignof(void*), 0);

    id with = class_createInstance(cls, 0);
    id without = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSObject"), sel_registerName("alloc")),
                                  sel_registerName("init"));
    int target = 0;
    // The variable stores the address itself; target is never read or written through it.
    EXPECT_TRUE(SetPointerVariable(with, "m_link", &target));
    EXPECT_EQ(GetPointerVariable(with, "m_link"), &target);
    // A plain NSObject has no variable of that name: writing reports false and reading gives null,
    // the same answers as for nil.
    EXPECT_FALSE(SetPointerVariable(without, "m_link", &target));
    EXPECT_EQ(GetPointerVariable(without, "m_link"), nullptr);
    EXPECT_FALSE(SetPointerVariable(nil, "m_link", &target));
    EXPECT_EQ(GetPointerVariable(nil, "m_link"), nullptr);
    objc_msgSend(with, sel_registerName("release"));
    objc_msgSend(without, sel_registerName("release"));
}

TEST(RuntimeClasses, RegistryDisposesOfItsClassesSubclassesFirst)
{
    auto registry = std::make_unique<CRuntimeClassRegistry>();
    // Recorded base first, so that map order alone would not dispose the subclass first.
    Class base = AllocateRuntimeClass(Name("RCDisposeBase").c_str(), nullptr);
    // Register also makes the class known to the runtime, as the next allocation finds it by name
    // as its superclass.
    registry->Register(base);
    Class derived = AllocateRuntimeClass(Name("RCDisposeDerived").c_str(), Name("RCDisposeBase").c_str());
    registry->Register(derived);
    Class leaf = AllocateRuntimeClass(Name("RCDisposeLeaf").c_str(), Name("RCDisposeDerived").c_str());
    registry->Register(leaf);
    // Checked before the registry goes, so that the Nil results afterwards prove a disposal and
    // not a class that was never there.
    ASSERT_EQ(GetClassByName(Name("RCDisposeLeaf").c_str()), leaf);

    registry.reset(); // as at unload
    // The runtime does not allow a class to be disposed of while subclasses of it exist, so the
    // only valid order for this chain is leaf, derived, base.
    for (char const* name : {"RCDisposeBase", "RCDisposeDerived", "RCDisposeLeaf"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetClassByName(Name(name).c_str()), Nil);
    }
}

} // namespace
