#include "core/CModuleInfo.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>

namespace Orvex {
namespace System {

namespace {

char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

// The running executable's path, read from the kernel; null when it cannot be read.
char* CopyExecutablePath()
{
    std::size_t size = 256;
    for (int attempt = 0; attempt < 8; ++attempt, size *= 4)
    {
        char* buffer = new char[size];
        const ssize_t length = readlink("/proc/self/exe", buffer, size);
        if (length < 0)
        {
            delete[] buffer;
            return nullptr;
        }
        if (static_cast<std::size_t>(length) < size)
        {
            // Exactly length + 1 bytes, as callers of the path expect.
            buffer[length] = '\0';
            char* path = CopyText(buffer);
            delete[] buffer;
            return path;
        }
        delete[] buffer;
    }
    return nullptr;
}

} // namespace

CModuleInfo::CModuleInfo(const void* address) : m_handle(const_cast<void*>(address)), m_path(nullptr)
{
    Dl_info info;
    struct link_map* map = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) != 0)
    {
        m_handle = info.dli_fbase;
        // For the main program the loader reports argv[0], which names whatever the
        // launcher chose; the kernel's link to the executable is its real path.
        if (map != nullptr && map->l_name != nullptr && map->l_name[0] == '\0')
            m_path = CopyExecutablePath();
        else
            m_path = CopyText(info.dli_fname);
    }
    else
    {
        m_path = CopyExecutablePath();
    }
}

CModuleInfo::CModuleInfo(const CModuleInfo& other) : m_handle(other.m_handle), m_path(CopyText(other.m_path)) {}

CModuleInfo& CModuleInfo::operator=(const CModuleInfo& other)
{
    if (this != &other)
    {
        char* path = CopyText(other.m_path);
        delete[] m_path;
        m_path = path;
        m_handle = other.m_handle;
    }
    return *this;
}

CModuleInfo::~CModuleInfo() { delete[] m_path; }

CModuleInfo CModuleInfo::FromAddress(const void* address)
{
    if (address == nullptr)
        address = reinterpret_cast<const void*>(&CModuleInfo::FromAddress);
    Dl_info info;
    if (dladdr(address, &info) == 0)
        return CModuleInfo(nullptr);
    return CModuleInfo(info.dli_fbase);
}

const char* CModuleInfo::GetPath() const { return m_path != nullptr ? m_path : ""; }

const char* CModuleInfo::GetFileName() const
{
    if (m_path == nullptr)
        return "";
    const char* slash = std::strrchr(m_path, '/');
    return slash != nullptr ? slash + 1 : m_path;
}

} // namespace System
} // namespace Orvex
