#pragma once

#include <locale.h>

namespace Orvex {
namespace SkinEngine {

/// [any-thread] Puts the calling thread in the "C" locale for the object's lifetime, so that
/// the numbers of a skin read with '.' as decimal separator; other threads and the process
/// locale are not touched. Scopes nest; each restores the locale its thread had before.
class CThreadCLocale
{
public:
    CThreadCLocale();
    CThreadCLocale(const CThreadCLocale&) = delete;
    CThreadCLocale& operator=(const CThreadCLocale&) = delete;
    ~CThreadCLocale();

private:
    locale_t m_previous;
};

} // namespace SkinEngine
} // namespace Orvex
