#pragma once

#include "core/TOwnership.h"
#include "datamodel/CObjectInfo.h"
#include "datamodel/IActionInfo.h"
#include "core/I2DGraphics.h"

namespace Orvex::DataModel::Objects {

/// The description of an action: name, comment and a picture held with an owned flag.
class CActionInfo : public CObjectInfo, public virtual IActionInfo
{
public:
    /// Texts copied (null gives ""); the picture kept with the given owned flag.
    CActionInfo(char const* name = nullptr, char const* comment = nullptr,
                Graphics::I2DGraphics const* graphics = nullptr, bool owned = false);
    CActionInfo(CActionInfo const&) = delete;
    CActionInfo& operator=(CActionInfo const&) = delete;
    /// Deletes the picture when owned.
    ~CActionInfo() override;

    Graphics::I2DGraphics const* GetGraphics() const override { return graphics.GetPointer(); }
    /// Deletes the current picture when owned, then keeps the new one; notifies nothing.
    /// Passing the owned picture it already holds keeps it, owned.
    void SetGraphics(Graphics::I2DGraphics const* graphics, bool owned) override;

private:
    Core::TOwnership<Graphics::I2DGraphics const> graphics;
};

} // namespace Orvex::DataModel::Objects
