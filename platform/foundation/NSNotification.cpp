// NSNotification and NSNotificationCenter: synchronous posts to observers matched by name and
// object.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

// NSNotification: name and object, retained, in two instance variables.

ptrdiff_t gNameOffset = 0;
// Both offsets are filled in by MakeNotificationClasses after the class is registered; no
// notification may be made before that.
ptrdiff_t gObjectOffset = 0;

id& NameOf(id notification) { return IvarAt<id>(notification, gNameOffset); }
id& ObjectOf(id notification) { return IvarAt<id>(notification, gObjectOffset); }

// Returns a notification with a retain count of 1 that the caller must release or hand to a pool.
id NewNotification(id name, id object)
{
    id notification = class_createInstance(TheClasses().notification, 0);
    Retain(name);
    Retain(object);
    NameOf(notification) = name;
    ObjectOf(notification) = object;
    return notification;
}

id NotificationWith(id, SEL, id name, id object)
{
    id notification = NewNotification(name, object);
    AddToPool(notification);
    return notification;
}

id NotificationName(id self, SEL) { return NameOf(self); }
id NotificationObject(id self, SEL) { return ObjectOf(self); }
// No user info is stored, so observers get nil from every notification of this class.
id NotificationUserInfo(id, SEL) { return nil; }

// The instance variables are read before SuperDealloc, which ends in the object's memory being
// disposed of.
void NotificationDealloc(id self, SEL)
{
    Release(NameOf(self));
    Release(ObjectOf(self));
    SuperDealloc(self, TheClasses().notification);
}

// NSNotificationCenter: its observers behind one instance variable, under their own lock, so
// that threads may add, remove and post at once. A post runs without the lock held.

struct Observer
{
    // Not retained, so an observer has to be removed from the center before it is deallocated;
    // otherwise a later post would message a dead object.
    id observer;
    SEL selector;
    id name;              // retained, nil for any
    id object;            // not retained (compared only), nil for any
    bool removed = false; // under the center's lock
};

// Entries are shared pointers because a post works on its own list of them: an entry erased by a
// removal stays readable until that post is done with it.
struct CenterData
{
    std::mutex lock;
    std::vector<std::shared_ptr<Observer>> observers;
};

ptrdiff_t gCenterOffset = 0;

CenterData*& CenterSlot(id center) { return IvarAt<CenterData*>(center, gCenterOffset); }

// Aborts when init has not run, since there is neither a lock nor a list to work with.
CenterData& CenterOf(id center)
{
    CenterData* data = CenterSlot(center);
    if (data == nullptr)
    {
        std::fprintf(stderr, "Foundation: notification center %p used before init\n", static_cast<void*>(center));
        std::abort();
    }
    return *data;
}

// A second init keeps the existing data, so observers already registered are not lost.
id CenterInit(id self, SEL)
{
    if (CenterSlot(self) == nullptr)
        CenterSlot(self) = new CenterData;
    return self;
}

void CenterDealloc(id self, SEL)
{
    CenterData* data = CenterSlot(self);
    CenterSlot(self) = nullptr;
    if (data)
        for (const auto& o : data->observers)
            Release(o->name);
    delete data;
    SuperDealloc(self, TheClasses().notificationCenter);
}

// A nil wanted name matches anything. A nil name matches only a nil wanted name, and is sorted out
// before isEqual: is sent.
bool NameMatches(id wanted, id name)
{
    return wanted == nil || wanted == name || (name != nil && objc_msgSend<BOOL>(wanted, TheClasses().isEqual, name));
}

// A missing observer or selector is ignored. Nothing looks for duplicates: an observer added twice
// with the same arguments is called twice per post, and one removeObserver: drops both entries.
void CenterAdd(id self, SEL, id observer, SEL selector, id name, id object)
{
    if (observer == nil || selector == nullptr)
        return;
    auto entry = std::make_shared<Observer>();
    entry->observer = observer;
    entry->selector = selector;
    entry->name = name;
    entry->object = object;
    // Retained before the entry is in the list, because from then on another thread may remove it
    // and release the name.
    Retain(name);
    CenterData& center = CenterOf(self);
    std::lock_guard<std::mutex> guard(center.lock);
    center.observers.push_back(std::move(entry));
}

// A nil name or object here means no restriction. A given name does not remove an entry registered
// for any name: removing with name A leaves an entry whose name is nil, and the same goes for
// object.
void CenterRemoveMatching(id self, SEL, id observer, id name, id object)
{
    if (observer == nil)
        return;
    // The names are released only after the lock is dropped, as a release can run a dealloc that
    // calls this center, and the mutex cannot be locked twice by one thread.
    std::vector<id> names;
    {
        CenterData& center = CenterOf(self);
        std::lock_guard<std::mutex> guard(center.lock);
        auto& list = center.observers;
        for (auto it = list.begin(); it != list.end();)
        {
            Observer& o = **it;
            if (o.observer == observer && (name == nil || NameMatches(name, o.name)) &&
                (object == nil || o.object == object))
            {
                // Tells posts already under way, whose own lists still hold this entry, to skip
                // it.
                o.removed = true;
                names.push_back(o.name);
                it = list.erase(it);
            }
            else
                ++it;
        }
    }
    for (id n : names)
        Release(n);
}

void CenterRemove(id self, SEL, id observer) { CenterRemoveMatching(self, nullptr, observer, nil, nil); }

void CenterPost(id self, SEL, id notification)
{
    if (notification == nil)
        return;
    id name = NameOf(notification);
    id object = ObjectOf(notification);
    CenterData& center = CenterOf(self);
    // The list is fixed here, in order of registration. Observers added during the post are not
    // called for it, while removed ones are filtered out below.
    std::vector<std::shared_ptr<Observer>> matching;
    {
        std::lock_guard<std::mutex> guard(center.lock);
        for (const auto& o : center.observers)
            if (NameMatches(o->name, name) && (o->object == nil || o->object == object))
                matching.push_back(o);
    }
    // Keeps the notification alive through all the calls, even if an observer's method gives up
    // the reference that held it.
    Retain(notification);
    for (const auto& o : matching)
    {
        id observer;
        {
            // An observer removed by an earlier one (or by another thread) is not called.
            std::lock_guard<std::mutex> guard(center.lock);
            if (o->removed)
                continue;
            observer = o->observer;
        }
        // Sent with the lock released, so the observer's method may itself add, remove or post on
        // this center.
        objc_msgSend(observer, o->selector, notification);
    }
    Release(notification);
}

// The notification is released after the last observer returns; one that wants to keep it must
// retain it.
void CenterPostName(id self, SEL, id name, id object)
{
    id notification = NewNotification(name, object);
    CenterPost(self, nullptr, notification);
    Release(notification);
}

id CenterDefault(id, SEL)
{
    // A function-local static is initialised once even when several threads ask first at the same
    // time. Being immortal, the center survives unbalanced releases.
    static id center = [] {
        id made = CenterInit(class_createInstance(TheClasses().notificationCenter, 0), nullptr);
        MakeImmortal(made);
        return made;
    }();
    return center;
}

} // namespace

void MakeNotificationClasses(Classes& c)
{
    c.notification = NewClass(c.object, "NSNotification");
    class_addIvar(c.notification, "_notificationName", sizeof(id), 3, "@");
    class_addIvar(c.notification, "_notificationObject", sizeof(id), 3, "@");
    AddClassMethod(c.notification, "notificationWithName:object:", objc_imp(NotificationWith), "@@:@@");
    AddMethod(c.notification, "name", objc_imp(NotificationName), "@@:");
    AddMethod(c.notification, "object", objc_imp(NotificationObject), "@@:");
    AddMethod(c.notification, "userInfo", objc_imp(NotificationUserInfo), "@@:");
    AddMethod(c.notification, "dealloc", objc_imp(NotificationDealloc), "v@:");
    objc_registerClassPair(c.notification);
    gNameOffset = IvarOffset(c.notification, "_notificationName");
    gObjectOffset = IvarOffset(c.notification, "_notificationObject");

    // Only the center's data pointer is an instance variable; the mutex and list behind it are C++
    // objects that need CenterInit to construct them and CenterDealloc to destroy them.
    c.notificationCenter = NewClass(c.object, "NSNotificationCenter");
    class_addIvar(c.notificationCenter, "_centerData", sizeof(void*), 3, "^v");
    AddClassMethod(c.notificationCenter, "defaultCenter", objc_imp(CenterDefault), "@@:");
    AddMethod(c.notificationCenter, "init", objc_imp(CenterInit), "@@:");
    AddMethod(c.notificationCenter, "dealloc", objc_imp(CenterDealloc), "v@:");
    AddMethod(c.notificationCenter, "addObserver:selector:name:object:", objc_imp(CenterAdd), "v@:@:@@");
    AddMethod(c.notificationCenter, "removeObserver:", objc_imp(CenterRemove), "v@:@");
    AddMethod(c.notificationCenter, "removeObserver:name:object:", objc_imp(CenterRemoveMatching), "v@:@@@");
    AddMethod(c.notificationCenter, "postNotification:", objc_imp(CenterPost), "v@:@");
    AddMethod(c.notificationCenter, "postNotificationName:object:", objc_imp(CenterPostName), "v@:@@");
    objc_registerClassPair(c.notificationCenter);
    gCenterOffset = IvarOffset(c.notificationCenter, "_centerData");
}

} // namespace OrvexFoundation
