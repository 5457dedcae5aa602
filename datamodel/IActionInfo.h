#pragma once

#include "datamodel/IConstActionInfo.h"
#include "datamodel/IObjectInfo.h"

namespace Orvex::DataModel::Objects {

/// Writable description of an action.
class IActionInfo : public virtual IConstActionInfo, public virtual IObjectInfo
{
public:
    /// Replaces the picture (null allowed); the description deletes it when owned. Does not
    /// notify the change event.
    virtual void SetGraphics(Graphics::I2DGraphics const* graphics, bool owned) = 0;
};

} // namespace Orvex::DataModel::Objects
