#pragma once

#include "datamodel/TBaseCaptureObjectLink.h"

namespace Orvex::DataModel {

/// The one-way link that copies the source's value into the target unchanged.
template <class Source, class Target>
class TCaptureObjectLink : public TBaseCaptureObjectLink<Source, Target>
{
public:
    TCaptureObjectLink(Source* source = nullptr, Target* target = nullptr)
        : TBaseCaptureObjectLink<Source, Target>(source, target)
    {
    }

protected:
    void Update() override
    {
        if (this->source != nullptr && this->target != nullptr)
            this->target->SetValue(this->source->GetValue());
    }
};

} // namespace Orvex::DataModel
