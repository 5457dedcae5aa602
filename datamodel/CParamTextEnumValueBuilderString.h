#pragma once

#include "datamodel/CCaptureString.h"
#include "datamodel/CEnumToText.h"
#include "datamodel/IParamInfo.h"

namespace Orvex::DataModel::Objects {

/// The skin model's string that holds the ";"-separated value names of an enumeration
/// parameter: every new text rebuilds its enumeration converter from the text, starting at
/// the parameter's minimum, and installs a copy of it, owned by the description, into the
/// parameter description, which thus never points into this object. The target itself must
/// outlive this object's text changes. Used on one thread; takes no lock.
class CParamTextEnumValueBuilderString : public CCaptureString
{
public:
    /// Empty text and an empty list; target is borrowed and may be null.
    explicit CParamTextEnumValueBuilderString(IParamInfo* target);
    ~CParamTextEnumValueBuilderString() override;

protected:
    /// Stores the text, rebuilds the converter with the first value
    /// int(target minimum + 0.5) and installs it into the target, which notifies.
    void StoreText(const char* value) override;

private:
    CEnumToText m_converter;
    IParamInfo* m_target;
};

} // namespace Orvex::DataModel::Objects
