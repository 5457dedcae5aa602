/*
 * Swaps the calling thread's locale through uselocale and restores the returned handle, so an
 * object must be destroyed on the thread that created it.
 */
#include "SkinEngine/CThreadCLocale.h"

#include "core/CharStringFunctions.h"

namespace Orvex {
namespace SkinEngine {

CThreadCLocale::CThreadCLocale() : m_previous(static_cast<locale_t>(0))
{
    const locale_t classic = Core::ClassicLocale();
    if (classic != static_cast<locale_t>(0))
        m_previous = uselocale(classic);
}

CThreadCLocale::~CThreadCLocale()
{
    if (m_previous != static_cast<locale_t>(0))
        uselocale(m_previous);
}

} // namespace SkinEngine
} // namespace Orvex
