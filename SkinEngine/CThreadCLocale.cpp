#include "SkinEngine/CThreadCLocale.h"

namespace Orvex {
namespace SkinEngine {

namespace {

locale_t ClassicLocale()
{
    // Made once and kept for the process: threads may be in it at any time.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

} // namespace

CThreadCLocale::CThreadCLocale() : m_previous(static_cast<locale_t>(0))
{
    const locale_t classic = ClassicLocale();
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
