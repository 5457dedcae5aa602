#pragma once

#include "core/CMessageLoop.h"

namespace Orvex {
namespace System {

/// A message loop that runs from the end of its constructor until its destructor: the
/// bundle's shared loop thread (see TSingletonInstance).
class CMessageLoopThread : public CMessageLoop
{
public:
    CMessageLoopThread();
    ~CMessageLoopThread() override;
};

} // namespace System
} // namespace Orvex
