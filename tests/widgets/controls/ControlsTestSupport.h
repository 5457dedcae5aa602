#pragma once

#include "datamodel/CCaptureParam.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CParamValueToText.h"

namespace OrvexTest {

/// A parameter description: type (0 boolean, 1 integer, 2 float, 3 the second two-state
/// kind), range, default and unit.
struct CRange
{
    int type;
    float min;
    float max;
    float defaultValue = 0.0f;
    const char* unit = "";
};

/// Gives the parameter the description and its default as value.
inline void Describe(Orvex::DataModel::Objects::CCaptureParam& param, CRange const& range)
{
    Orvex::DataModel::Objects::CParamInfo& info = param.GetParamInfo();
    info.SetType(range.type);
    info.SetMin(range.min);
    info.SetMax(range.max);
    info.SetDefault(range.defaultValue);
    info.SetUnit(range.unit);
    param.SetValue(range.defaultValue);
}

/// A float parameter from -60 to 60 dB, default 0, that prints its values as "%+.1f".
inline void DescribeGain(Orvex::DataModel::Objects::CCaptureParam& param)
{
    Describe(param, {2, -60.0f, 60.0f, 0.0f, "dB"});
    param.GetParamInfo().SetValueToText(new Orvex::DataModel::Objects::CParamValueToText("%+.1f", false, "{value}"),
                                        true);
}

} // namespace OrvexTest
