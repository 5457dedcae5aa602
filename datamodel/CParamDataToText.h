#pragma once

#include "datamodel/CParamInfo.h"
#include "datamodel/CParamValueToText.h"

namespace Orvex::DataModel::Objects {

/// A CParamValueToText that also knows a whole parameter description and expands
/// "{name}", "{unit}", "{min}", "{max}", "{default}", "{comment}" and "{text_value}" (the
/// text of the description's own converter) besides "{value}".
class CParamDataToText : public CParamValueToText
{
public:
    /// The embedded description starts as the default description.
    CParamDataToText(const char* format, bool siPrefix, const char* textTemplate);
    CParamDataToText(const CParamDataToText&) = delete;
    CParamDataToText& operator=(const CParamDataToText&) = delete;
    ~CParamDataToText() override;

    /// Copies the description into the embedded one (which notifies its own event), then
    /// notifies the converter's change event.
    void SetParamInfo(const IConstParamInfo& info);

    /// The same template, format, SI flag and significant digits, with the default
    /// description (not a copy of this one's).
    IParamValueToText* Clone() const override;

protected:
    bool ExpandToken(const char* token, int length, float value, Core::CCharString& out) const override;

private:
    /// The converter settings of settings with the default description.
    explicit CParamDataToText(const CParamValueToText& settings);

    CParamInfo m_info;
};

} // namespace Orvex::DataModel::Objects
