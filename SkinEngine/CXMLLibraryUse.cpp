/*
 * Counts the live users of the XML library under one mutex; the first initialises it and the last
 * terminates it.
 */
#include "SkinEngine/CXMLLibraryUse.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <mutex>

namespace Orvex {
namespace SkinEngine {

namespace {

// A function-local static is built on first call, so the lock also works during static
// initialisation.
std::mutex& LibraryLock()
{
    static std::mutex lock;
    return lock;
}

int g_users = 0;

} // namespace

CXMLLibraryUse::CXMLLibraryUse() : m_initialized(false)
{
    std::lock_guard<std::mutex> guard(LibraryLock());
    if (g_users == 0)
    {
        try
        {
            xercesc::XMLPlatformUtils::Initialize("en_US");
        }
        catch (...)
        {
            // The count stays 0, so the next user tries again and this object's destructor leaves
            // it alone.
            return;
        }
    }
    ++g_users;
    m_initialized = true;
}

CXMLLibraryUse::~CXMLLibraryUse()
{
    if (!m_initialized)
        return;
    std::lock_guard<std::mutex> guard(LibraryLock());
    if (--g_users == 0)
        xercesc::XMLPlatformUtils::Terminate();
}

} // namespace SkinEngine
} // namespace Orvex
