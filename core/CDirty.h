#pragma once

#include "core/IDirty.h"

namespace Orvex::Core {

/// A change flag, clear when built.
class CDirty : public virtual IDirty
{
public:
    CDirty() : m_bDirty(false) {}

    bool IsDirty() const override { return m_bDirty; }
    void ClearDirty() override { m_bDirty = false; }
    virtual void SetDirty() { m_bDirty = true; }

private:
    bool m_bDirty;
};

} // namespace Orvex::Core
