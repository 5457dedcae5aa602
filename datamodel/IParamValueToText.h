#pragma once

namespace Orvex::DataModel::Objects {

/// Turns a parameter value into the text that the user reads.
class IParamValueToText
{
public:
    /// Stores into *out a new[] text that the caller frees with delete[].
    virtual void ValueToText(float value, char** out) const = 0;
    /// A new converter of the same kind and settings, owned by the caller.
    virtual IParamValueToText* Clone() const = 0;
    virtual ~IParamValueToText() {}
};

} // namespace Orvex::DataModel::Objects
