#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Orvex::Graphics {
class I2DGraphics;
}

namespace Orvex::DataModel::Objects {

/// Read side of an action's description: name, comment and an optional picture.
class IConstActionInfo : public virtual IConstObjectInfo
{
public:
    /// The picture of the action; may be null. Borrowed from the description.
    virtual Graphics::I2DGraphics const* GetGraphics() const = 0;
};

} // namespace Orvex::DataModel::Objects
