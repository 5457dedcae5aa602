#pragma once

#include "core/IConstCapture.h"

namespace Orvex {
namespace Core {

/// An edit gesture that can be begun and ended; captures do not nest.
class ICapture : public virtual IConstCapture
{
public:
    virtual void BeginCapture() = 0;
    virtual void EndCapture() = 0;
};

} // namespace Core
} // namespace Orvex
