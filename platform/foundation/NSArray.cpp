// NSArray and NSMutableArray: a vector of retained objects behind one instance variable.

#include <cstdio>
#include <cstdlib>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

using Items = std::vector<id>;

// Set by MakeArrayClasses once NSArray is registered. ItemsSlot relies on it, so no array may be
// touched before that.
ptrdiff_t gItemsOffset = 0;

Items*& ItemsSlot(id array) { return IvarAt<Items*>(array, gItemsOffset); }

// The vector is made on first access, so even a plain read such as count may write the instance
// variable.
Items& ItemsOf(id array)
{
    Items*& items = ItemsSlot(array);
    if (items == nullptr)
        items = new Items; // made by alloc and a plain init
    return *items;
}

// An index out of range ends the process; callers make their own range check first, since the
// limit differs between reading and inserting.
[[noreturn]] void Fail(const char* what, NSUInteger index, size_t count)
{
    std::fprintf(stderr, "Foundation: %s: index %lu beyond the array's %zu objects\n", what, index, count);
    std::abort();
}

// Keeps nil out of the vector, which lets firstObject and lastObject use nil to mean an empty
// array.
void CheckObject(const char* what, id object)
{
    if (object == nil)
    {
        std::fprintf(stderr, "Foundation: %s with a nil object\n", what);
        std::abort();
    }
}

// Takes one reference per element, so an object listed twice is retained twice and later released
// twice. A nil anywhere in the list aborts.
id InitWithObjects(id self, SEL, id const* objects, NSUInteger count)
{
    Items& items = ItemsOf(self);
    for (NSUInteger i = 0; i < count; ++i)
    {
        CheckObject("initWithObjects:count:", objects[i]);
        Retain(objects[i]);
        items.push_back(objects[i]);
    }
    return self;
}

// The result has a retain count of 1 that belongs to the caller; copy hands it on, while the class
// methods pass it to the autorelease pool.
id NewArray(Class cls, id const* objects, NSUInteger count)
{
    return InitWithObjects(class_createInstance(cls, 0), nullptr, objects, count);
}

id Autoreleased(id object)
{
    AddToPool(object);
    return object;
}

// In a class method self is the class that received the message, so the same code makes an
// NSMutableArray when sent to that class.
id ArrayEmpty(id self, SEL) { return Autoreleased(NewArray(static_cast<Class>(self), nullptr, 0)); }

id ArrayWithObject(id self, SEL, id object)
{
    // Checked here as well as in InitWithObjects so that the message names the method the caller
    // used.
    CheckObject("arrayWithObject:", object);
    return Autoreleased(NewArray(static_cast<Class>(self), &object, 1));
}

id ArrayWithObjects(id self, SEL, id const* objects, NSUInteger count)
{
    return Autoreleased(NewArray(static_cast<Class>(self), objects, count));
}

NSUInteger ArrayCount(id self, SEL) { return ItemsOf(self).size(); }

// Valid indexes run from 0 to count - 1. The object comes back without an extra retain, so it is
// only sure to live while the array holds it.
id ArrayObjectAt(id self, SEL, NSUInteger index)
{
    Items& items = ItemsOf(self);
    if (index >= items.size())
        Fail("objectAtIndex:", index, items.size());
    return items[index];
}

id ArrayFirst(id self, SEL)
{
    Items& items = ItemsOf(self);
    return items.empty() ? nil : items.front();
}

id ArrayLast(id self, SEL)
{
    Items& items = ItemsOf(self);
    return items.empty() ? nil : items.back();
}

// Identical pointers count as equal without a send. Otherwise a receives isEqual:, so a's class
// decides.
bool Equal(id a, id b) { return a == b || objc_msgSend<BOOL>(a, TheClasses().isEqual, b) == YES; }

// Returns the lowest matching index. A nil object skips the loop and gives NSNotFound, so isEqual:
// is not sent with nil.
NSUInteger ArrayIndexOf(id self, SEL, id object)
{
    Items& items = ItemsOf(self);
    for (size_t i = 0; object != nil && i < items.size(); ++i)
        if (Equal(items[i], object))
            return i;
    return NSNotFound;
}

NSUInteger ArrayIndexOfIdentical(id self, SEL, id object)
{
    Items& items = ItemsOf(self);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == object)
            return i;
    return NSNotFound;
}

BOOL ArrayContains(id self, SEL, id object) { return ArrayIndexOf(self, nullptr, object) != NSUInteger(NSNotFound); }

// Copying a mutable array also gives a plain NSArray: a snapshot with its own vector and its own
// retains on the same elements.
id ArrayCopy(id self, SEL)
{
    Items& items = ItemsOf(self);
    return NewArray(TheClasses().array, items.data(), items.size());
}

void ArrayDealloc(id self, SEL)
{
    Items* items = ItemsSlot(self);
    // Cleared before the releases, so that an element's dealloc looking back at this array does
    // not reach the vector being torn down.
    ItemsSlot(self) = nullptr;
    if (items)
        for (id object : *items)
            Release(object);
    delete items;
    // Names NSArray rather than the object's own class. For an NSMutableArray, the superclass of
    // its own class is NSArray, whose dealloc is this function, and it would call itself again.
    SuperDealloc(self, TheClasses().array);
}

// Mutations release what they take out only once the array is consistent again: a release
// may deallocate an object whose dealloc looks at this array.

void MutableAdd(id self, SEL, id object)
{
    CheckObject("addObject:", object);
    Retain(object);
    ItemsOf(self).push_back(object);
}

void MutableInsert(id self, SEL, id object, NSUInteger index)
{
    CheckObject("insertObject:atIndex:", object);
    Items& items = ItemsOf(self);
    // An index equal to the count is allowed and appends: with 3 objects, 0 to 3 are accepted and
    // 4 aborts.
    if (index > items.size())
        Fail("insertObject:atIndex:", index, items.size());
    Retain(object);
    items.insert(items.begin() + long(index), object);
}

void MutableRemoveAt(id self, SEL, NSUInteger index)
{
    Items& items = ItemsOf(self);
    if (index >= items.size())
        Fail("removeObjectAtIndex:", index, items.size());
    // Copied out before erase, which shifts the later elements into this slot.
    id object = items[index];
    items.erase(items.begin() + long(index));
    Release(object);
}

template <bool identical>
void MutableRemove(id self, SEL, id object)
{
    // Removes every match, not just the first. The removed references are held until the loop
    // ends, so object stays valid for later comparisons even if this array held its last
    // reference.
    Items& items = ItemsOf(self);
    Items removed;
    for (auto it = items.begin(); it != items.end();)
    {
        if (identical ? *it == object : object != nil && Equal(*it, object))
        {
            removed.push_back(*it);
            it = items.erase(it);
        }
        else
            ++it;
    }
    for (id gone : removed)
        Release(gone);
}

// An empty array is left as it is, unlike removeObjectAtIndex:, which aborts when the index has no
// object.
void MutableRemoveLast(id self, SEL)
{
    Items& items = ItemsOf(self);
    if (items.empty())
        return;
    id object = items.back();
    items.pop_back();
    Release(object);
}

void MutableRemoveAll(id self, SEL)
{
    Items removed;
    // The swap leaves the array empty in one step, before the first release can run foreign code.
    removed.swap(ItemsOf(self));
    for (id gone : removed)
        Release(gone);
}

} // namespace

void MakeArrayClasses(Classes& c)
{
    c.array = NewClass(c.object, "NSArray");
    // Instance variables can only be added before the class is registered. The 3 is the alignment
    // as a power of two: 2^3 = 8 bytes.
    class_addIvar(c.array, "_arrayItems", sizeof(void*), 3, "^v");
    AddClassMethod(c.array, "array", objc_imp(ArrayEmpty), "@@:");
    AddClassMethod(c.array, "arrayWithObject:", objc_imp(ArrayWithObject), "@@:@");
    AddClassMethod(c.array, "arrayWithObjects:count:", objc_imp(ArrayWithObjects), "@@:r^@Q");
    AddMethod(c.array, "initWithObjects:count:", objc_imp(InitWithObjects), "@@:r^@Q");
    AddMethod(c.array, "count", objc_imp(ArrayCount), "Q@:");
    AddMethod(c.array, "objectAtIndex:", objc_imp(ArrayObjectAt), "@@:Q");
    AddMethod(c.array, "firstObject", objc_imp(ArrayFirst), "@@:");
    AddMethod(c.array, "lastObject", objc_imp(ArrayLast), "@@:");
    AddMethod(c.array, "indexOfObject:", objc_imp(ArrayIndexOf), "Q@:@");
    AddMethod(c.array, "indexOfObjectIdenticalTo:", objc_imp(ArrayIndexOfIdentical), "Q@:@");
    AddMethod(c.array, "containsObject:", objc_imp(ArrayContains), "c@:@");
    AddMethod(c.array, "copy", objc_imp(ArrayCopy), "@@:");
    AddMethod(c.array, "dealloc", objc_imp(ArrayDealloc), "v@:");
    objc_registerClassPair(c.array);
    gItemsOffset = IvarOffset(c.array, "_arrayItems");

    // Made after NSArray is registered, as its superclass. It inherits the vector, the readers and
    // dealloc, and adds only the mutations.
    c.mutableArray = NewClass(c.array, "NSMutableArray");
    AddMethod(c.mutableArray, "addObject:", objc_imp(MutableAdd), "v@:@");
    AddMethod(c.mutableArray, "insertObject:atIndex:", objc_imp(MutableInsert), "v@:@Q");
    AddMethod(c.mutableArray, "removeObjectAtIndex:", objc_imp(MutableRemoveAt), "v@:Q");
    AddMethod(c.mutableArray, "removeObject:", objc_imp(MutableRemove<false>), "v@:@");
    AddMethod(c.mutableArray, "removeObjectIdenticalTo:", objc_imp(MutableRemove<true>), "v@:@");
    AddMethod(c.mutableArray, "removeLastObject", objc_imp(MutableRemoveLast), "v@:");
    AddMethod(c.mutableArray, "removeAllObjects", objc_imp(MutableRemoveAll), "v@:");
    objc_registerClassPair(c.mutableArray);
}

} // namespace OrvexFoundation
