#pragma once

#include "SkinEngine/ISkinModelExposure.h"
#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"

#include <set>
#include <unordered_set>

namespace Orvex::SkinEngine {

/// The exposure requests of one skin model: plain names and '*' patterns.
class CSkinModelExposure : public ISkinModelExposure
{
public:
    CSkinModelExposure() = default;
    CSkinModelExposure(CSkinModelExposure const&) = delete;
    CSkinModelExposure& operator=(CSkinModelExposure const&) = delete;

    void AddRequestedName(char const* name) override;
    /// kObject for id, plus kDescriptions, kDefault, kMin, kMax for id.info, id.default, id.min
    /// and id.max.
    int GetParamRequestMask(char const* id) const override;
    /// kObject or 0: strings have no derived objects.
    int GetStringRequestMask(char const* id) const override;
    /// kObject, plus kDescriptions when id.x_info or id.y_info is requested.
    int GetCurveRequestMask(char const* id) const override;
    /// kObject, plus kDescriptions when id.x_info, id.y_info or id.z_info is requested.
    int GetSurfaceRequestMask(char const* id) const override;
    bool IsRequested(char const* name) const override;

private:
    bool IsSuffixRequested(char const* id, char const* suffix) const;

    std::unordered_set<Core::CCharString, Core::CCharStringHash, Core::CCharStringEquals> names;
    std::set<Core::CCharString> patterns;
};

} // namespace Orvex::SkinEngine
