// The GL, GLU and OSMesa functions of GLFunctions.h under their own names, each forwarding to
// the function of libOSMesa.so.8 or libGLU.so.1. The first call opens both libraries, once for
// the process: OSMesa first and with RTLD_GLOBAL, so that GLU's own GL calls bind to OSMesa's GL
// rather than to the libOpenGL.so.0 that GLU names. When a library or a function is missing, one
// line on stderr says which and why, and from then on every function does nothing and answers
// zero (a null context, a null string, GL_NO_ERROR); getters leave their outputs as they are.

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/osmesa.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/gl/GLTesting.h"

namespace {

enum Library
{
    OrvexGLMesa,
    OrvexGLUtility,
};

struct Table
{
#define ORVEX_GL_FUNCTION(library, result, name, parameters, arguments) result(GLAPIENTRY* name) parameters = nullptr;
#include "platform/gl/GLFunctions.h"
};

std::mutex gLoadMutex;
std::atomic<const Table*> gTable{nullptr}; // set once every function is resolved
std::atomic<bool> gTried{false};          // a load ran (and failed when gTable is null)

std::string DlError(const char* fallback)
{
    const char* text = dlerror();
    return text != nullptr ? text : fallback;
}

template <typename F>
bool Resolve(void* handle, const char* library, const char* name, F& function, std::string& error)
{
    dlerror();
    void* address = dlsym(handle, name);
    if (address == nullptr)
    {
        error = std::string(library) + " has no " + name + ": " + DlError("null symbol");
        return false;
    }
    function = reinterpret_cast<F>(address);
    return true;
}

// Fills table from the two libraries; false with the reason when one of them or a function is
// missing. A library that opened stays open (OSMesa's LLVM does not unload cleanly).
bool Open(const char* mesa, const char* utility, Table& table, std::string& error)
{
    void* handles[2] = {nullptr, nullptr};
    const char* names[2] = {mesa, utility};
    handles[OrvexGLMesa] = dlopen(mesa, RTLD_NOW | RTLD_GLOBAL);
    if (handles[OrvexGLMesa] == nullptr)
    {
        error = std::string("cannot load ") + mesa + ": " + DlError("dlopen failed");
        return false;
    }
    handles[OrvexGLUtility] = dlopen(utility, RTLD_NOW | RTLD_LOCAL);
    if (handles[OrvexGLUtility] == nullptr)
    {
        error = std::string("cannot load ") + utility + ": " + DlError("dlopen failed");
        return false;
    }
#define ORVEX_GL_FUNCTION(library, result, name, parameters, arguments)                                              \
    if (!Resolve(handles[library], names[library], #name, table.name, error))                                         \
        return false;
#include "platform/gl/GLFunctions.h"
    return true;
}

// Under gLoadMutex: one load, published only when complete.
std::string LoadLocked(const char* mesa, const char* utility)
{
    Table* table = new Table;
    std::string error;
    if (Open(mesa, utility, *table, error))
        gTable.store(table, std::memory_order_release);
    else
    {
        delete table;
        error = "OpenGL: " + error + "; no OpenGL context can be made";
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    gTried.store(true, std::memory_order_release);
    return error;
}

const Table* Loaded()
{
    if (const Table* table = gTable.load(std::memory_order_acquire))
        return table;
    if (gTried.load(std::memory_order_acquire))
        return nullptr;
    std::lock_guard<std::mutex> lock(gLoadMutex);
    if (!gTried.load(std::memory_order_relaxed))
        LoadLocked(kOrvexGLMesaLibrary, kOrvexGLUtilityLibrary);
    return gTable.load(std::memory_order_acquire);
}

// What a function answers without its library.
template <typename R>
R Nothing()
{
    return R();
}

} // namespace

extern "C" {

#define ORVEX_GL_FUNCTION(library, result, name, parameters, arguments)                                              \
    __attribute__((visibility("default"))) result GLAPIENTRY name parameters                                         \
    {                                                                                                                 \
        const Table* table = Loaded();                                                                                \
        return table != nullptr ? table->name arguments : Nothing<result>();                                          \
    }
#include "platform/gl/GLFunctions.h"

} // extern "C"

std::string OrvexGLReloadForTesting(const char* mesa, const char* utility)
{
    std::lock_guard<std::mutex> lock(gLoadMutex);
    delete gTable.exchange(nullptr, std::memory_order_acq_rel);
    return LoadLocked(mesa, utility);
}
