#pragma once

#include "core/ICommand.h"
#include "core/IEventProvider.h"

namespace Orvex {
namespace CoreUtilities {

/// A scoped subscription: the listener stays connected to the provider exactly as long as
/// this object lives. Both are borrowed and must outlive it; the listener is never deleted.
class CCallbackHelper
{
public:
    CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener);
    virtual ~CCallbackHelper();

    CCallbackHelper(const CCallbackHelper&) = delete;
    CCallbackHelper& operator=(const CCallbackHelper&) = delete;

private:
    Core::IEventProvider* m_provider;
    Core::ICommand* m_listener;
};

} // namespace CoreUtilities
} // namespace Orvex
