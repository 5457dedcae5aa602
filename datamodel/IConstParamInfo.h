#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Orvex::DataModel::Objects {

class IParamValueToText;

/// Read side of the description of a float-valued parameter.
class IConstParamInfo : public virtual IConstObjectInfo
{
public:
    /// Key of this interface in dynamic objects, and the word that names the kind in lookup
    /// errors.
    static char const* const InterfaceID;
    static char const* const KindWord;

    /// 0 boolean, 1 integer or enumeration, 2 float, 3 a second two-state kind.
    virtual int GetType() const = 0;
    /// The unit text ("dB", "Hz"); may be null.
    virtual const char* GetUnit() const = 0;
    /// The converter that turns a value into text; borrowed from the description.
    virtual IParamValueToText* GetValueToText() const = 0;
    virtual float GetMin() const = 0;
    virtual float GetDefault() const = 0;
    virtual float GetMax() const = 0;
};

} // namespace Orvex::DataModel::Objects
