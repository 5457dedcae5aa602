#pragma once

#include "core/IConstEnable.h"

namespace Orvex::Core {

/// An enabled flag that can be changed; implementations notify only on a real change.
class IEnable : public virtual IConstEnable
{
public:
    virtual void SetEnabled(bool enabled) = 0;
};

} // namespace Orvex::Core
