#include "gui/osx/CRuntimeClassRegistry.h"

#include "core/CAutoLock.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Orvex::GUI {

CRuntimeClassRegistry::~CRuntimeClassRegistry() { DisposeAll(); }

void CRuntimeClassRegistry::Register(Class cls)
{
    objc_registerClassPair(cls);
    Core::CAutoLock guard(lock);
    classes.emplace(class_getName(cls), cls);
}

void CRuntimeClassRegistry::DisposeAll()
{
    Core::CAutoLock guard(lock);
    // The runtime keeps a class that another class still derives from: deepest first.
    std::vector<std::pair<int, Class>> byDepth;
    for (auto const& entry : classes)
    {
        int depth = 0;
        for (Class c = entry.second; c != Nil; c = class_getSuperclass(c))
            ++depth;
        byDepth.emplace_back(depth, entry.second);
    }
    std::sort(byDepth.begin(), byDepth.end(), [](auto const& a, auto const& b) { return a.first > b.first; });
    for (auto const& entry : byDepth)
        objc_disposeClassPair(entry.second);
    classes.clear();
}

CRuntimeClassRegistry& GetRuntimeClassRegistry()
{
    static CRuntimeClassRegistry registry;
    return registry;
}

} // namespace Orvex::GUI
