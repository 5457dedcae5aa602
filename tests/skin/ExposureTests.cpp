/*
 * Checks how requested names and '*' patterns decide which parts of a model object are exposed.
 * Names are added first; the mask queries then test an id and its derived ids, such as
 * "volume.max", against them and set one bit for each part that matches, while IsRequested answers
 * for a single full name.
 */
#include <gtest/gtest.h>

#include "SkinEngine/CSkinModelExposure.h"

using namespace Orvex::SkinEngine;

namespace {

struct CMaskCase
{
    const char* what;
    std::vector<const char*> requests;
    const char* id;
    int param;
    int string;
    int curve;
    int surface;
};

} // namespace

TEST(CSkinModelExposure, GivesEachKindTheMaskOfWhatWasRequested)
{
    // Parameter bits are 1 for the object, 2 info, 4 default, 8 minimum and 16 maximum, so
    // "volume" with "volume.max" gives 1 + 16 = 17. Curves and surfaces use 1 for the object and 2
    // for axis infos. "filter.*" does not match "filter" itself but does match its derived ids,
    // hence 2 + 4 + 8 + 16 = 30.
    const CMaskCase cases[] = {
        {"nothing requested", {}, "volume", 0, 0, 0, 0},
        {"everything", {"*"}, "volume", 31, 1, 3, 3},
        {"the object and its maximum", {"volume", "volume.max"}, "volume", 17, 1, 1, 1},
        {"only the minimum", {"volume.min"}, "volume", 8, 0, 0, 0},
        {"only the description", {"volume.info"}, "volume", 2, 0, 0, 0},
        {"the default", {"volume.default"}, "volume", 4, 0, 0, 0},
        {"a curve's x axis", {"curve.x_info"}, "curve", 0, 0, 2, 2},
        {"a curve's y axis", {"curve.y_info"}, "curve", 0, 0, 2, 2},
        {"a surface's value axis", {"surface.z_info"}, "surface", 0, 0, 0, 2},
        {"a pattern below a name: the derived ids only", {"filter.*"}, "filter", 30, 0, 2, 2},
        {"a pattern over the derived ids", {"filter.*"}, "filter.cutoff", 31, 1, 3, 3},
        {"another letter case", {"Volume"}, "volume", 0, 0, 0, 0},
        {"a pattern in the middle", {"knob*.max"}, "knob3", 16, 0, 0, 0},
    };
    for (const CMaskCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new exposure for each case, as requests add up.
        CSkinModelExposure exposure;
        for (const char* request : c.requests)
            exposure.AddRequestedName(request);
        EXPECT_EQ(exposure.GetParamRequestMask(c.id), c.param);
        EXPECT_EQ(exposure.GetStringRequestMask(c.id), c.string);
        EXPECT_EQ(exposure.GetCurveRequestMask(c.id), c.curve);
        EXPECT_EQ(exposure.GetSurfaceRequestMask(c.id), c.surface);
    }
}

TEST(CSkinModelExposure, MatchesNamesExactlyAndPatternsWhole)
{
    CSkinModelExposure exposure;
    exposure.AddRequestedName("filter.*");
    exposure.AddRequestedName("gain");
    exposure.AddRequestedName("gain");
    exposure.AddRequestedName(nullptr);

    EXPECT_TRUE(exposure.IsRequested("gain"));
    EXPECT_FALSE(exposure.IsRequested("gain2"));
    EXPECT_FALSE(exposure.IsRequested("Gain"));
    // The star also spans further dots, but a pattern has to match from the first character to the
    // last, so "my.filter.cutoff" fails below.
    EXPECT_TRUE(exposure.IsRequested("filter.cutoff.info"));
    EXPECT_FALSE(exposure.IsRequested("filter"));
    EXPECT_FALSE(exposure.IsRequested("my.filter.cutoff"));
    EXPECT_TRUE(exposure.IsRequested("")) << "a null request is the empty name";
    EXPECT_TRUE(exposure.IsRequested(nullptr));
}
