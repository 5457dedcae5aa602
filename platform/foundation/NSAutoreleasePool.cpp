// NSAutoreleasePool and the per-thread stack of pools.

#include <cstdio>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

// Keeps a stack of autorelease pools per thread, one frame of objects for each pool. Initialising
// a pool pushes a frame, autoreleased objects go into the top frame, and releasing or draining the
// pool pops it and releases what it holds. The stack lives in the thread's state and is used
// without a lock, so a pool must be released on the thread that initialised it.
id PoolInit(id self, SEL)
{
    PushPool(self);
    return self;
}

void PoolRelease(id self, SEL)
{
    PopPool(self);
    objc_msgSend(self, TheClasses().dealloc);
}

void DrainFrame(std::vector<id>& objects)
{
    // Releasing may autorelease more objects into the same frame.
    while (!objects.empty())
    {
        std::vector<id> batch;
        // The loop walks a private batch, because adding to the vector being walked could
        // reallocate it.
        batch.swap(objects);
        for (id object : batch)
            Release(object);
    }
}

} // namespace

void DrainAllPools(ThreadState& state)
{
    while (!state.pools.empty())
    {
        // Drained while still on the stack, so objects autoreleased meanwhile land in this frame.
        DrainFrame(state.pools.back().second);
        state.pools.pop_back();
    }
}

void PushPool(id pool) { TheThreadState().pools.emplace_back(pool, std::vector<id>()); }

void PopPool(id pool)
{
    // Searches from the top; index ends as the pool's position plus one. With A, B, C on the
    // stack, popping B gives index 2, so C and then B go and A stays.
    auto& pools = TheThreadState().pools;
    size_t index = pools.size();
    while (index > 0 && pools[index - 1].first != pool)
        --index;
    if (index == 0)
    {
        std::fprintf(stderr, "Foundation: autorelease pool %p is not on this thread's stack\n",
                     static_cast<void*>(pool));
        return;
    }
    while (pools.size() >= index)
    {
        DrainFrame(pools.back().second);
        // Read before pop_back destroys the pair. A pool above gets dealloc rather than release,
        // which would search for a frame already gone.
        id above = pools.back().first;
        pools.pop_back();
        // Pools above the one released go with it.
        if (above != nil && above != pool)
            objc_msgSend(above, TheClasses().dealloc);
    }
}

// Takes over the caller's reference without a retain; an object added twice is released twice.
void AddToPool(id object)
{
    auto& pools = TheThreadState().pools;
    if (pools.empty())
    {
        std::fprintf(stderr, "Foundation: %p of class %s autoreleased with no pool in place: it leaks\n",
                     static_cast<void*>(object), object_getClassName(object));
        return;
    }
    pools.back().second.push_back(object);
}

void MakePoolClass(Classes& c)
{
    c.pool = NewClass(c.object, "NSAutoreleasePool");
    AddMethod(c.pool, "init", objc_imp(PoolInit), "@@:");
    AddMethod(c.pool, "release", objc_imp(PoolRelease), "v@:");
    AddMethod(c.pool, "drain", objc_imp(PoolRelease), "v@:");
    objc_registerClassPair(c.pool);
}

} // namespace OrvexFoundation
