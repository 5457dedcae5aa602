// A small shared module that the module-location tests load with dlopen.
#include "core/CModuleInfo.h"

#include <cstring>

namespace {

char g_path[4096];

} // namespace

extern "C" __attribute__((visibility("default"))) const char* OrvexProbeOwnModulePath()
{
    const Orvex::System::CModuleInfo info = Orvex::System::CModuleInfo::FromAddress(nullptr);
    std::strncpy(g_path, info.GetPath(), sizeof g_path - 1);
    return g_path;
}

extern "C" __attribute__((visibility("default"))) void* OrvexProbeOwnModuleHandle()
{
    return Orvex::System::CModuleInfo::FromAddress(nullptr).GetHandle();
}
