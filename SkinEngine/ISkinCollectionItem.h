#pragma once

#include "core/IDisconnect.h"

namespace Orvex::SkinEngine {

/// One item of a skin collection. Disconnect lets go of everything the item follows and
/// takes what it published out of the outer model; the collection calls it before it
/// destroys items.
class ISkinCollectionItem : public virtual Core::IDisconnect
{
public:
    ~ISkinCollectionItem() override = default;
};

} // namespace Orvex::SkinEngine
