#include "core/CMessageLoopThread.h"

namespace Orvex {
namespace System {

CMessageLoopThread::CMessageLoopThread() { Start(); }

CMessageLoopThread::~CMessageLoopThread() {}

} // namespace System
} // namespace Orvex
