/*
 * Checks the readers that turn an attribute's text into a number for a parameter type or a
 * response curve. They compare the whole text exactly, and an absent or unknown value gives the
 * fallback instead of an error.
 */
#include <gtest/gtest.h>

#include "SkinEngine/KindAttributeReaders.h"
#include "core/CNamedAttributes.h"

using namespace Orvex;
using namespace Orvex::SkinEngine;

namespace {

struct CTextCase
{
    const char* text; // null: the attribute is absent
    int expected;
};

} // namespace

TEST(KindAttributeReaders, ReadTheParameterTypeWithFloatAsFallback)
{
    // "integer" and "enumeration" share 1. Another letter case, an empty text or a trailing blank
    // is not corrected and ends at the fallback 2.
    const CTextCase cases[] = {
        {"boolean", 0}, {"integer", 1}, {"enumeration", 1}, {"float", 2}, {nullptr, 2},
        {"Integer", 2}, {"", 2},        {"boolean ", 2},
    };
    for (const CTextCase& c : cases)
    {
        SCOPED_TRACE(c.text ? c.text : "(absent)");
        Containers::CNamedAttributes attributes;
        // A null text sets nothing, which keeps an absent attribute apart from an empty one.
        if (c.text)
            attributes.SetValue("model.type", c.text);
        EXPECT_EQ(ReadParamTypeAttribute(attributes, "model.type"), c.expected);
    }
}

TEST(KindAttributeReaders, ReadTheResponseCurveWithLinearAsFallback)
{
    // A near miss such as "log0" is not taken for "log" (5) but falls back to 6.
    const CTextCase cases[] = {
        {"log3", 0},   {"log2", 1},   {"log1", 2},  {"square_root", 4}, {"log", 5},
        {"exp", 7},    {"square", 8}, {"exp1", 10}, {"exp2", 11},       {"exp3", 12},
        {"linear", 6}, {nullptr, 6},  {"Log", 6},   {"log0", 6},        {"exp0", 6},
    };
    for (const CTextCase& c : cases)
    {
        SCOPED_TRACE(c.text ? c.text : "(absent)");
        Containers::CNamedAttributes attributes;
        if (c.text)
            attributes.SetValue("response_curve", c.text);
        EXPECT_EQ(ReadResponseCurveAttribute(attributes, "response_curve"), c.expected);
    }
}
