#pragma once

#include <cstdint>

#include "core/CCharString.h"
#include "core/CStepGrowthStrategy.h"
#include "core/TDynamicVector.h"
#include "core/TEqualOperatorCopier.h"
#include "datamodel/IParamValueToText.h"

namespace Orvex::DataModel::Objects {

/// The converter of enumerations: a ";"-separated list of names, one per integer value
/// from a first value on. The value plus one half, truncated toward zero, picks the name;
/// a value outside the list gives "Out Of Bounds".
class CEnumToText : public virtual IParamValueToText
{
public:
    CEnumToText(const char* list, int firstValue);
    CEnumToText(const CEnumToText& source);
    CEnumToText& operator=(const CEnumToText&) = delete;
    ~CEnumToText() override;

    /// Replaces the names by the pieces of list split at every ";" (an empty list gives no
    /// name; a leading, trailing or doubled separator gives an empty name).
    void SetValues(const char* list, int firstValue);

    void ValueToText(float value, char** out) const override;
    IParamValueToText* Clone() const override;

private:
    Core::TDynamicVector<Core::CCharString, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<Core::CCharString>>
        m_items;
    int32_t m_firstValue;
};

} // namespace Orvex::DataModel::Objects
