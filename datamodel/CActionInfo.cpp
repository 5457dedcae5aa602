#include "datamodel/CActionInfo.h"

namespace Orvex::DataModel::Objects {

CActionInfo::CActionInfo(char const* name, char const* comment, Graphics::I2DGraphics const* initialGraphics,
                         bool owned)
    : CObjectInfo(name, comment), graphics(initialGraphics, owned ? 1 : 0)
{
}

CActionInfo::~CActionInfo() = default;

void CActionInfo::SetGraphics(Graphics::I2DGraphics const* newGraphics, bool owned)
{
    // Setting the held picture again must not delete it: an owned one stays owned (the
    // holder cannot give up ownership without deleting), a borrowed one takes the flag.
    if (newGraphics == nullptr || newGraphics != graphics.GetPointer() || !graphics.IsOwned())
        graphics.Set(newGraphics, owned ? 1 : 0);
}

} // namespace Orvex::DataModel::Objects
