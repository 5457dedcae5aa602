/*
 * Ties a subscription to an object's lifetime: the constructor connects the listener, and the
 * destructor disconnects the same pair.
 */
#include "core/CCallbackHelper.h"

namespace Orvex {
namespace CoreUtilities {

CCallbackHelper::CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener)
    : m_provider(provider), m_listener(listener)
{
    m_provider->Connect(m_listener);
}

CCallbackHelper::~CCallbackHelper() { m_provider->Disconnect(m_listener); }

} // namespace CoreUtilities
} // namespace Orvex
