/*
 * Exercises the default notification center through message sends: matching by name and object,
 * removal, changes during a post, and posting from a second thread. Test observers are instances
 * of one class made at run time, whose methods append to gLog or count calls. The fixture gives
 * each test three observers and two possible senders, and compares the log with entries built by
 * the same Tag function. Because the center is shared by the whole process, each test's observers
 * must be removed when it ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/CoreFoundation.h"
#include "platform/foundation/Foundation.h"

namespace {

SEL S(const char* name) { return sel_registerName(name); }

// Core Foundation strings are passed where the center expects objects; a null string becomes nil,
// which means any name when observing.
id AsObject(CFTypeRef object) { return reinterpret_cast<id>(const_cast<void*>(object)); }

id Center() { return objc_msgSend<id>(objc_getClass("NSNotificationCenter"), S("defaultCenter")); }

id NewObject(const char* className)
{
    return objc_msgSend<id>(objc_msgSend<id>(objc_getClass(className), S("alloc")), S("init"));
}

// Observers record "tag:name" per call in one log; what they do besides is set per test.
std::vector<std::string> gLog;
// Kept apart from gLog, which has no lock: the thread test's callbacks run on the posting thread.
std::atomic<int> gThreadCalls{0};
id gToRemove = nil;
id gToAdd = nil;

// Derived from the address, so it differs from run to run. Expected entries must come from Entry,
// never from fixed text.
std::string Tag(id self) { return std::to_string(reinterpret_cast<uintptr_t>(self) % 100000); }

void Record(id self, SEL, id notification)
{
    id name = objc_msgSend<id>(notification, S("name"));
    // The text is copied into the log, so entries stay valid after the notification is gone.
    gLog.push_back(Tag(self) + ":" + objc_msgSend<const char*>(name, S("UTF8String")));
}

void RecordAndChangeTheCenter(id self, SEL cmd, id notification)
{
    // Records before touching the center, so the observer's own call is logged whatever the change
    // does. The sends below then run while the center is still delivering the post.
    Record(self, cmd, notification);
    if (gToRemove != nil)
        objc_msgSend(Center(), S("removeObserver:"), gToRemove);
    if (gToAdd != nil)
        objc_msgSend(Center(), S("addObserver:selector:name:object:"), gToAdd, S("record:"), nil, nil);
}

void CountThreadCall(id, SEL, id) { ++gThreadCalls; }

Class ObserverClass()
{
    // A class name can be registered only once per process, so all tests of the fixture share the
    // class made on first use.
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "NotificationCenterTestObserver", 0);
        class_addMethod(c, S("record:"), objc_imp(Record), "v@:@");
        class_addMethod(c, S("recordAndChange:"), objc_imp(RecordAndChangeTheCenter), "v@:@");
        class_addMethod(c, S("count:"), objc_imp(CountThreadCall), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

class NotificationCenter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log and the two change requests are globals and would otherwise carry over from the
        // previous test.
        gLog.clear();
        gToRemove = nil;
        gToAdd = nil;
        for (id& o : m_observers)
            o = objc_msgSend<id>(objc_msgSend<id>(ObserverClass(), S("alloc")), S("init"));
        m_sender = NewObject("NSObject");
        m_other = NewObject("NSObject");
    }
    void TearDown() override
    {
        for (id o : m_observers)
        {
            // Remove before release: the center outlives the test, and a later post must not reach
            // an observer that has been given up.
            objc_msgSend(Center(), S("removeObserver:"), o);
            objc_msgSend(o, S("release"));
        }
        objc_msgSend(m_sender, S("release"));
        objc_msgSend(m_other, S("release"));
    }

    void Observe(id observer, const char* selector, CFStringRef name, id object)
    {
        objc_msgSend(Center(), S("addObserver:selector:name:object:"), observer, S(selector), AsObject(name), object);
    }
    void Post(CFStringRef name, id object)
    {
        objc_msgSend(Center(), S("postNotificationName:object:"), AsObject(name), object);
    }
    std::string Entry(int observer, const char* name) { return Tag(m_observers[observer]) + ":" + name; }

    id m_observers[3] = {};
    id m_sender = nil;
    id m_other = nil;
};

TEST_F(NotificationCenter, PostsReachTheObserversWhoseNameAndObjectMatch)
{
    const struct
    {
        const char* name;
        CFStringRef observedName; // null: any
        bool observeSender;       // false: any object
        CFStringRef postedName;
        bool postFromSender;
        bool delivered;
    } cases[] = {
        {"any name, any object", nullptr, false, CFSTR("A"), false, true},
        {"same name", CFSTR("A"), false, CFSTR("A"), true, true},
        {"other name", CFSTR("A"), false, CFSTR("B"), true, false},
        {"same object, any name", nullptr, true, CFSTR("B"), true, true},
        {"other object", nullptr, true, CFSTR("B"), false, false},
        {"name and object both match", CFSTR("A"), true, CFSTR("A"), true, true},
        {"name matches, object does not", CFSTR("A"), true, CFSTR("A"), false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        gLog.clear();
        // For the case "other object" this observes any name from m_sender; the post of B then
        // comes from m_other, so the log must stay empty.
        Observe(m_observers[0], "record:", c.observedName, c.observeSender ? m_sender : nil);
        Post(c.postedName, c.postFromSender ? m_sender : m_other);
        // Leaves no entry behind, so each case is judged with a single registration.
        objc_msgSend(Center(), S("removeObserver:"), m_observers[0]);
        EXPECT_EQ(gLog.size(), c.delivered ? 1u : 0u);
    }

    // Names match by their text, not by the object that carries it.
    gLog.clear();
    Observe(m_observers[0], "record:", CFSTR("NSViewFrameDidChangeNotification"), nil);
    // Builds a second string object with the same characters as the constant used for observing.
    CFStringRef made =
        CFStringCreateWithCString(kCFAllocatorDefault, "NSViewFrameDidChangeNotification", kCFStringEncodingUTF8);
    Post(made, m_sender);
    CFRelease(made);
    EXPECT_EQ(gLog, std::vector<std::string>{Entry(0, "NSViewFrameDidChangeNotification")});
}

TEST_F(NotificationCenter, RemovalTakesOnlyTheEntriesThatMatchObserverNameAndObject)
{
    Observe(m_observers[0], "record:", CFSTR("A"), m_sender);
    Observe(m_observers[0], "record:", CFSTR("B"), m_sender);
    Observe(m_observers[1], "record:", CFSTR("A"), m_sender);
    objc_msgSend(Center(), S("removeObserver:name:object:"), m_observers[0], AsObject(CFSTR("A")), m_sender);
    Post(CFSTR("A"), m_sender);
    Post(CFSTR("B"), m_sender);
    // Post A reaches only observer 1, as observer 0 lost that entry; post B still reaches observer
    // 0. The log therefore lists them in posting order.
    EXPECT_EQ(gLog, (std::vector<std::string>{Entry(1, "A"), Entry(0, "B")}));

    gLog.clear();
    // The nil name matches any name, but the entry for B was made with m_sender, so m_other must
    // not match it.
    objc_msgSend(Center(), S("removeObserver:name:object:"), m_observers[0], nil, m_other);
    Post(CFSTR("B"), m_sender);
    EXPECT_EQ(gLog.size(), 1u) << "another object removes nothing";

    gLog.clear();
    objc_msgSend(Center(), S("removeObserver:"), m_observers[0]);
    objc_msgSend(Center(), S("removeObserver:"), m_observers[1]);
    Post(CFSTR("A"), m_sender);
    Post(CFSTR("B"), m_sender);
    EXPECT_TRUE(gLog.empty());
}

TEST_F(NotificationCenter, APostSkipsObserversRemovedDuringItAndNotThoseAddedDuringIt)
{
    Observe(m_observers[0], "recordAndChange:", CFSTR("A"), nil);
    Observe(m_observers[1], "record:", CFSTR("A"), nil);
    // Observer 0 is registered first and has its turn first, so the removal happens while observer
    // 1 is still waiting in the same post.
    gToRemove = m_observers[1];
    gToAdd = m_observers[2];
    Post(CFSTR("A"), m_sender);
    EXPECT_EQ(gLog, std::vector<std::string>{Entry(0, "A")}) << "removed before its turn, added after the start";

    gLog.clear();
    // Without this, observer 0 would add observer 2 again during the second post.
    gToRemove = nil;
    gToAdd = nil;
    Post(CFSTR("A"), m_sender);
    EXPECT_EQ(gLog, (std::vector<std::string>{Entry(0, "A"), Entry(2, "A")})) << "the added one, from now on";
}

TEST_F(NotificationCenter, ANotificationCarriesItsNameAndObject)
{
    // The notification is autoreleased. Owning the pool lets the test decide when it goes and
    // check that its hold on m_sender goes with it.
    id pool = NewObject("NSAutoreleasePool");
    id note = objc_msgSend<id>(objc_getClass("NSNotification"), S("notificationWithName:object:"),
                               AsObject(CFSTR("NSWindowWillCloseNotification")), m_sender);
    EXPECT_TRUE(CFEqual(objc_msgSend<id>(note, S("name")), CFSTR("NSWindowWillCloseNotification")));
    EXPECT_EQ(objc_msgSend<id>(note, S("object")), m_sender);
    EXPECT_EQ(objc_msgSend<id>(note, S("userInfo")), nil);
    // One count from creating m_sender in SetUp and one from the notification; after the pool is
    // released only the first remains.
    EXPECT_EQ(objc_msgSend<NSUInteger>(m_sender, S("retainCount")), 2u) << "the notification holds its object";
    Observe(m_observers[0], "record:", nil, m_sender);
    objc_msgSend(Center(), S("postNotification:"), note);
    EXPECT_EQ(gLog, std::vector<std::string>{Entry(0, "NSWindowWillCloseNotification")});
    objc_msgSend(pool, S("release"));
    EXPECT_EQ(objc_msgSend<NSUInteger>(m_sender, S("retainCount")), 1u);
}

TEST_F(NotificationCenter, ThreadsPostWhileAnotherAddsAndRemovesObservers)
{
    gThreadCalls = 0;
    // Registered before the poster starts and left in place throughout, so it accounts for one
    // call per post, 2000 in all.
    Observe(m_observers[0], "count:", CFSTR("Tick"), nil);
    std::atomic<bool> stop{false};
    std::thread poster([&] {
        for (int i = 0; i < 2000; ++i)
            Post(CFSTR("Tick"), nil);
        // Set only after the last post, so observer changes on the main thread overlap the whole
        // run of posts.
        stop = true;
    });
    int changes = 0;
    while (!stop)
    {
        Observe(m_observers[1], "count:", CFSTR("Tick"), nil);
        objc_msgSend(Center(), S("removeObserver:"), m_observers[1]);
        ++changes;
    }
    // The join comes before the counter is read, so no callback is still running.
    poster.join();
    EXPECT_GE(gThreadCalls.load(), 2000) << "the steady observer saw every post";
    EXPECT_LE(gThreadCalls.load(), 2000 + changes);
}

} // namespace
