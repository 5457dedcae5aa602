/*
 * Tests the Objective-C runtime functions: building classes, instance variables, message and super
 * sends, class swaps, selectors, type text and use from several threads. A test usually allocates
 * a class pair, adds variables and methods, registers it and then sends to an instance. Variables
 * have to be added before registration. Class names are shared by the whole process and many
 * classes stay registered, so each test uses its own names starting with RT.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Foundation.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

namespace {

// Made while the test program loads, before main.
const SEL gStaticSelector = sel_registerName("staticallyRegistered:");

SEL S(const char* name) { return sel_registerName(name); }

// Passing Nil as superclass makes a root class. It has no alloc, init or release, so tests create
// and free its instances with class_createInstance and object_dispose.
Class MakeRegistered(Class superclass, const char* name)
{
    Class cls = objc_allocateClassPair(superclass, name, 0);
    EXPECT_NE(cls, Nil) << name;
    objc_registerClassPair(cls);
    return cls;
}

void* ReadData(id self, SEL)
{
    // Starts as null, so a lookup that stores nothing gives null rather than an indeterminate
    // pointer.
    void* value = nullptr;
    object_getInstanceVariable(self, "m_data", &value);
    return value;
}

TEST(ObjCRuntime, ClassMadeAtRunTimeHasAMethodAndAPointerSizedInstanceVariable)
{
    Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "RTWithIvar", 0);
    ASSERT_NE(cls, Nil);
    // The alignment is given as a power of two: 3 means 2^3 = 8 bytes.
    EXPECT_TRUE(class_addIvar(cls, "m_data", sizeof(void*), 3, "^v"));
    EXPECT_FALSE(class_addIvar(cls, "m_data", sizeof(void*), 3, "^v")) << "a second ivar of one name";
    EXPECT_TRUE(class_addMethod(cls, S("data"), objc_imp(ReadData), "^v@:"));
    EXPECT_FALSE(class_addMethod(cls, S("data"), objc_imp(ReadData), "^v@:"));
    objc_registerClassPair(cls);
    EXPECT_FALSE(class_addIvar(cls, "m_late", sizeof(void*), 3, "^v")) << "ivars are fixed at registration";

    Ivar ivar = class_getInstanceVariable(cls, "m_data");
    ASSERT_NE(ivar, nullptr);
    EXPECT_EQ(ivar_getOffset(ivar) % 8, 0);
    // The variable is the last thing in the instance, so the size is its offset plus one pointer,
    // with no padding after it.
    EXPECT_EQ(class_getInstanceSize(cls), size_t(ivar_getOffset(ivar)) + sizeof(void*));

    id object = class_createInstance(cls, 0);
    int payload = 0;
    EXPECT_EQ(objc_msgSend<void*>(object, S("data")), nullptr) << "instances start zero-filled";
    // The pointer itself is stored, not the int behind it, so the method must return this same
    // address.
    EXPECT_EQ(object_setInstanceVariable(object, "m_data", &payload), ivar);
    EXPECT_EQ(objc_msgSend<void*>(object, S("data")), &payload);
    EXPECT_EQ(object_setInstanceVariable(object, "m_missing", &payload), nullptr);
    EXPECT_TRUE(class_respondsToSelector(cls, S("data")));
    EXPECT_TRUE(class_respondsToSelector(cls, S("retain"))) << "inherited from NSObject";
    EXPECT_FALSE(class_respondsToSelector(cls, S("nothingLikeThis")));
    object_dispose(object);
}

TEST(ObjCRuntime, OnlyPointerSizedVariablesAreReadAndWrittenByName)
{
    Class cls = objc_allocateClassPair(Nil, "RTSmallIvar", 0);
    // Four bytes aligned to 2^2 = 4. Access by name moves a whole pointer, which would run past
    // this variable, so both directions must answer null.
    ASSERT_TRUE(class_addIvar(cls, "m_small", 4, 2, "i"));
    objc_registerClassPair(cls);
    id object = class_createInstance(cls, 0);
    void* value = &value;
    EXPECT_EQ(object_setInstanceVariable(object, "m_small", value), nullptr);
    EXPECT_EQ(object_getInstanceVariable(object, "m_small", &value), nullptr);
    EXPECT_EQ(object_getInstanceVariable(nil, "m_small", &value), nullptr);
    object_dispose(object);
}

// Points to the running test's local vector and is null otherwise, so the dealloc methods below
// may only run inside that test.
std::vector<std::string>* gDeallocs = nullptr;

void MiddleDealloc(id self, SEL cmd)
{
    gDeallocs->push_back("middle");
    // The superclass is taken from the named class, not from the class of self. For a leaf object
    // the latter would give RTDeallocMiddle again, and this method would call itself without end.
    objc_super super{self, class_getSuperclass(objc_getClass("RTDeallocMiddle"))};
    objc_msgSendSuper(&super, cmd);
}

void LeafDealloc(id self, SEL cmd)
{
    gDeallocs->push_back("leaf");
    // The second field is the class where the lookup starts, so it names the parent, not the leaf
    // class that holds this method.
    objc_super super{self, objc_getClass("RTDeallocMiddle")};
    objc_msgSendSuper(&super, cmd);
}

TEST(ObjCRuntime, DeallocOverrideRunsOnceAndReachesTheSuperclassThroughSuperSends)
{
    std::vector<std::string> deallocs;
    gDeallocs = &deallocs;
    Class middle = objc_allocateClassPair(objc_getClass("NSObject"), "RTDeallocMiddle", 0);
    class_addMethod(middle, S("dealloc"), objc_imp(MiddleDealloc), "v@:");
    objc_registerClassPair(middle);
    Class leaf = objc_allocateClassPair(middle, "RTDeallocLeaf", 0);
    class_addMethod(leaf, S("dealloc"), objc_imp(LeafDealloc), "v@:");
    objc_registerClassPair(leaf);

    // The object starts with one retain; the extra retain makes two, the first release leaves one,
    // and the second reaches zero and starts dealloc.
    id object = objc_msgSend<id>(objc_msgSend<id>(leaf, S("alloc")), S("init"));
    objc_msgSend<id>(object, S("retain"));
    objc_msgSend(object, S("release"));
    EXPECT_TRUE(deallocs.empty()) << "one retain left";
    // NSObject's dealloc frees the object: a leak here shows under AddressSanitizer.
    objc_msgSend(object, S("release"));
    EXPECT_EQ(deallocs, (std::vector<std::string>{"leaf", "middle"}));
    gDeallocs = nullptr;
}

TEST(ObjCRuntime, AllocatedButUnregisteredClassIsNotFound)
{
    Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "RTPending", 0);
    ASSERT_NE(cls, Nil);
    EXPECT_EQ(objc_getClass("RTPending"), Nil);
    // The pair exists but is not registered, so both lookup by name and instance creation must
    // refuse it until the next step.
    EXPECT_EQ(class_createInstance(cls, 0), nil) << "no instances before registration";
    objc_registerClassPair(cls);
    EXPECT_EQ(objc_getClass("RTPending"), cls);
    // Disposal also takes the name out of the lookup table, which the next check relies on.
    objc_disposeClassPair(cls);
    EXPECT_EQ(objc_getClass("RTPending"), Nil);
    EXPECT_EQ(objc_getClass(nullptr), Nil);
}

TEST(ObjCRuntime, ClassNameCollisionsKeepTheFirstClass)
{
    // This class stays registered, so the second request for its name must fail without disturbing
    // the first class.
    Class first = MakeRegistered(objc_getClass("NSObject"), "RTCollision");
    EXPECT_EQ(objc_allocateClassPair(objc_getClass("NSObject"), "RTCollision", 0), Nil);
    EXPECT_EQ(objc_getClass("RTCollision"), first);

    Class pending = objc_allocateClassPair(Nil, "RTPendingCollision", 0);
    ASSERT_NE(pending, Nil);
    EXPECT_EQ(objc_allocateClassPair(Nil, "RTPendingCollision", 0), Nil) << "an allocated pair holds its name too";
    objc_disposeClassPair(pending);
    EXPECT_NE(objc_allocateClassPair(Nil, "RTPendingCollision", 0), Nil) << "free again after disposal";
}

const char* Kind(id, SEL) { return "narrow"; }

const char* OtherKind(id, SEL) { return "other"; }

TEST(ObjCRuntime, SetClassSwapsLiveObjectsButRefusesClassesWithLargerInstances)
{
    // With 8-byte pointers, narrow and sibling instances take 16 bytes: the class pointer and one
    // variable. Wide inherits m_a and adds m_c, which makes 24.
    Class narrow = objc_allocateClassPair(Nil, "RTNarrow", 0);
    class_addIvar(narrow, "m_a", sizeof(void*), 3, "^v");
    class_addMethod(narrow, S("kind"), objc_imp(Kind), "*@:");
    objc_registerClassPair(narrow);
    Class sibling = objc_allocateClassPair(Nil, "RTSibling", 0);
    class_addIvar(sibling, "m_b", sizeof(void*), 3, "^v");
    class_addMethod(sibling, S("kind"), objc_imp(OtherKind), "*@:");
    objc_registerClassPair(sibling);
    Class wide = objc_allocateClassPair(narrow, "RTWide", 0);
    class_addIvar(wide, "m_c", sizeof(void*), 3, "^v");
    objc_registerClassPair(wide);

    id object = class_createInstance(narrow, 0);
    // A wide object needs 24 bytes and this one has 16, so the new class's m_c would lie outside
    // the allocation.
    EXPECT_EQ(object_setClass(object, wide), Nil);
    EXPECT_EQ(object_getClass(object), narrow) << "a refused swap changes nothing";
    // A successful swap returns the previous class. The sizes are equal, and the next send must
    // find the sibling's method at once.
    EXPECT_EQ(object_setClass(object, sibling), narrow);
    EXPECT_STREQ(objc_msgSend<const char*>(object, S("kind")), "other");
    EXPECT_EQ(object_setClass(object, narrow), sibling);
    EXPECT_EQ(object_setClass(nil, narrow), Nil);
    EXPECT_EQ(object_setClass(narrow, sibling), Nil) << "a class object is not swapped";
    object_dispose(object);

    // The instance gets 16 bytes plus 8 extra, exactly the 24 that wide needs.
    id roomy = class_createInstance(narrow, sizeof(void*));
    EXPECT_EQ(object_setClass(roomy, wide), narrow) << "the extra bytes make room";
    object_dispose(roomy);
}

const char* Describe(id, SEL) { return "base"; }

const char* DescribeDerived(id, SEL) { return "derived"; }

TEST(ObjCRuntime, SuperSendStartsItsLookupAtTheChosenClass)
{
    Class base = objc_allocateClassPair(Nil, "RTSuperBase", 0);
    class_addMethod(base, S("describe"), objc_imp(Describe), "*@:");
    objc_registerClassPair(base);
    Class derived = objc_allocateClassPair(base, "RTSuperDerived", 0);
    class_addMethod(derived, S("describe"), objc_imp(DescribeDerived), "*@:");
    objc_registerClassPair(derived);

    id object = class_createInstance(derived, 0);
    EXPECT_STREQ(objc_msgSend<const char*>(object, S("describe")), "derived");
    // The receiver stays the derived object; only the start of the lookup moves to base, which
    // skips the override.
    objc_super fromBase{object, base};
    EXPECT_STREQ(objc_msgSendSuper<const char*>(&fromBase, S("describe")), "base");
    EXPECT_EQ(objc_msgSend<const char*>(nil, S("describe")), nullptr) << "nil receivers answer zero";
    object_dispose(object);
}

// Four floats, laid out like the nested point and size in the type text registered below.
struct TestRect
{
    float x, y, width, height;
};

float Area(id, SEL, TestRect rect, float scale) { return rect.width * rect.height * scale; }

TEST(ObjCRuntime, TypedSendsPassStructsByValue)
{
    Class cls = objc_allocateClassPair(Nil, "RTStructArgument", 0);
    class_addMethod(cls, S("areaOf:scale:"), objc_imp(Area), "f@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}f");
    objc_registerClassPair(cls);
    id object = class_createInstance(cls, 0);
    // 3.5 * 4 * 0.5 = 7. The origin values 1 and 2 take no part, so a struct passed with shifted
    // fields gives another result.
    EXPECT_FLOAT_EQ(objc_msgSend<float>(object, S("areaOf:scale:"), TestRect{1, 2, 3.5f, 4}, 0.5f), 7.0f);
    object_dispose(object);
}

int ClassCount(id, SEL) { return 42; }

TEST(ObjCRuntime, ClassMethodsLiveOnTheMetaclassAndAreInherited)
{
    Class base = objc_allocateClassPair(objc_getClass("NSObject"), "RTClassMethodBase", 0);
    // The class of a class is its metaclass, and a method added there answers sends to the class
    // itself.
    class_addMethod(object_getClass(base), S("count"), objc_imp(ClassCount), "i@:");
    objc_registerClassPair(base);
    Class derived = MakeRegistered(base, "RTClassMethodDerived");

    EXPECT_TRUE(class_isMetaClass(object_getClass(derived)));
    EXPECT_EQ(objc_msgSend<int>(derived, S("count")), 42);
    EXPECT_FALSE(class_respondsToSelector(derived, S("count"))) << "not an instance method";
    // The root metaclass has the root class as its superclass, so a lookup that starts at a
    // metaclass ends among NSObject's instance methods, where respondsToSelector: is found.
    EXPECT_TRUE(objc_msgSend<BOOL>(derived, S("respondsToSelector:"), S("count")))
        << "classes answer the root's instance methods";
}

TEST(ObjCRuntime, SelectorsAreUniqueByNameAlsoWhenMadeDuringStaticInitialisation)
{
    EXPECT_EQ(sel_registerName("staticallyRegistered:"), gStaticSelector);
    EXPECT_STREQ(sel_getName(gStaticSelector), "staticallyRegistered:");
    // The colon is part of the name, so these are two different selectors.
    EXPECT_NE(S("a:"), S("a"));
    EXPECT_EQ(sel_registerName(nullptr), nullptr);
}

void Nothing(id, SEL) {}

TEST(ObjCRuntime, ArgumentCountsFollowTheTypeText)
{
    // Counts include the receiver and the selector, so the smallest is 2. In "v@::@@c" the return
    // type v is skipped and @ : : @ @ c give 6. A struct, or a pointer to one, counts once
    // whatever is nested inside it, and the digits in "v16@0:8" are offsets, not arguments.
    const struct
    {
        const char* types;
        unsigned count;
    } cases[] = {
        {"v@:", 2},
        {"v@:@", 3},
        {"c@:", 2},
        {"v@:B", 3},
        {"@@:{_NSPoint=ff}", 3},
        {"v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}", 3},
        {"v@::@@c", 6},
        {"v@:^{CallbackStruct={TOwnership<Orvex::Core::ICommand>=^^?^{ICommand}i}@^{COSXThreadInvoker}}", 3},
        {"v16@0:8", 2},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.types);
        // A new name per case keeps the cases independent. The pair is never registered, as the
        // method can be looked up before that.
        Class cls = objc_allocateClassPair(Nil, ("RTArgumentCount" + std::to_string(index++)).c_str(), 0);
        class_addMethod(cls, S("m"), objc_imp(Nothing), c.types);
        EXPECT_EQ(method_getNumberOfArguments(class_getInstanceMethod(cls, S("m"))), c.count);
        objc_disposeClassPair(cls);
    }
}

TEST(ObjCRuntime, ClassWithASubclassIsNotDisposed)
{
    Class base = MakeRegistered(Nil, "RTDisposeBase");
    Class derived = MakeRegistered(base, "RTDisposeDerived");
    // Refused while the derived class still refers to base as its superclass. Once the derived
    // class is gone, the same call succeeds.
    objc_disposeClassPair(base);
    EXPECT_EQ(objc_getClass("RTDisposeBase"), base);
    objc_disposeClassPair(derived);
    objc_disposeClassPair(base);
    EXPECT_EQ(objc_getClass("RTDisposeBase"), Nil);
}

TEST(ObjCRuntimeDeathTest, UnknownSelectorAbortsNamingTheSelector)
{
    Class cls = MakeRegistered(Nil, "RTNoMethods");
    id object = class_createInstance(cls, 0);
    // The abort happens in a child process, so the object is still there to be disposed of in this
    // one.
    EXPECT_DEATH(objc_msgSend(object, S("missingMethod")), "unrecognized selector \"missingMethod\"");
    object_dispose(object);
}

int ThreadValue(id, SEL) { return 7; }

TEST(ObjCRuntimeThreads, ClassesAreMadeLookedUpAndMessagedFromManyThreadsAtOnce)
{
    constexpr int kThreads = 4;
    constexpr int kClassesEach = 50;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &failures] {
            // The thread and loop numbers make each name unique, up to RTThreaded_3_49, so only
            // the shared name below can collide.
            for (int i = 0; i < kClassesEach; ++i)
            {
                const std::string name = "RTThreaded_" + std::to_string(t) + "_" + std::to_string(i);
                Class cls = objc_allocateClassPair(objc_getClass("NSObject"), name.c_str(), 0);
                class_addMethod(cls, sel_registerName("value"), objc_imp(ThreadValue), "i@:");
                objc_registerClassPair(cls);
                // Every thread also races for one shared name: exactly one wins.
                Class shared = objc_allocateClassPair(objc_getClass("NSObject"), "RTThreadedShared", 0);
                // Losers get Nil and have nothing to register. Of the 200 attempts, one succeeds.
                if (shared)
                    objc_registerClassPair(shared);
                // Looks the class up by name instead of using cls, so lookups also run while other
                // threads are adding classes.
                id object = class_createInstance(objc_getClass(name.c_str()), 0);
                if (objc_msgSend<int>(object, sel_registerName("value")) != 7)
                    ++failures;
                object_dispose(object);
            }
        });
    for (auto& thread : threads)
        thread.join();
    // Read after all joins, so the count is final.
    EXPECT_EQ(failures.load(), 0);
    EXPECT_NE(objc_getClass("RTThreadedShared"), Nil);
    EXPECT_NE(objc_getClass("RTThreaded_3_49"), Nil);
}

} // namespace
