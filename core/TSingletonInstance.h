#pragma once

namespace Orvex {
namespace Core {

/// One lazily created, reference-counted instance of T shared by every holder of this
/// instantiation: the first GetInstance of any holder creates it, the destruction of the
/// last holder that took a reference deletes it. Lock is a class with Lock and Unlock; one
/// lock per instantiation guards the count and the pointer, so holders on different threads
/// may come and go concurrently. One holder belongs to one thread.
template <class T, class Lock>
class TSingletonInstance
{
public:
    TSingletonInstance() : holdsReference(false) {}
    TSingletonInstance(TSingletonInstance const&) = delete;
    TSingletonInstance& operator=(TSingletonInstance const&) = delete;

    /// Releases this holder's reference, deleting the instance with the last one.
    virtual ~TSingletonInstance()
    {
        if (!holdsReference)
            return;
        T* doomed = nullptr;
        {
            CScopedLock lock;
            if (--count == 0)
            {
                doomed = instance;
                instance = nullptr;
            }
        }
        delete doomed;
    }

    /// The shared instance; the first call through this holder takes its reference.
    T* GetInstance()
    {
        CScopedLock lock;
        if (!holdsReference)
        {
            holdsReference = true;
            if (count++ == 0)
                instance = CreateInstance();
        }
        return instance;
    }

protected:
    virtual T* CreateInstance() { return new T(); }

private:
    struct CScopedLock
    {
        CScopedLock() { lock.Lock(); }
        ~CScopedLock() { lock.Unlock(); }
    };

    bool holdsReference;

    static inline int count = 0;
    static inline T* instance = nullptr;
    static inline Lock lock;
};

} // namespace Core
} // namespace Orvex
