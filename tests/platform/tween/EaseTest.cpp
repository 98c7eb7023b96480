/*
 * Checks EvaluateEase against a table of reference values, one row per easing. The table drives a
 * parameterized suite, so each row goes through the same tests: five sample times, the exact end
 * points, times outside 0 to 1, and the name. A separate test covers Ease::Curve, which needs a
 * curve and so has no row. A new easing is covered once it has a row.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Engine::Ease;

struct EaseCase {
    Ease ease;
    const char* name;
    std::array<double, 5> expected; // at the times in SampleTimes
};

// Has points in both halves, so the two branches of the InOut easings are reached. InOutQuad at
// 0.75 is 1 - (2 - 1.5)^2 / 2 = 0.875.
constexpr std::array<float, 5> SampleTimes{0.1f, 0.25f, 0.5f, 0.75f, 0.9f};

// Reference values of the standard easing equations, computed in double precision.
const EaseCase EaseCases[] = {
    {Ease::Linear, "Linear", {0.1, 0.25, 0.5, 0.75, 0.9}},
    {Ease::InSine, "InSine", {0.0123116594, 0.0761204675, 0.292893219, 0.617316568, 0.843565535}},
    {Ease::OutSine, "OutSine", {0.156434465, 0.382683432, 0.707106781, 0.923879533, 0.987688341}},
    {Ease::InOutSine, "InOutSine", {0.0244717419, 0.146446609, 0.5, 0.853553391, 0.975528258}},
    {Ease::InQuad, "InQuad", {0.01, 0.0625, 0.25, 0.5625, 0.81}},
    {Ease::OutQuad, "OutQuad", {0.19, 0.4375, 0.75, 0.9375, 0.99}},
    {Ease::InOutQuad, "InOutQuad", {0.02, 0.125, 0.5, 0.875, 0.98}},
    {Ease::InCubic, "InCubic", {0.001, 0.015625, 0.125, 0.421875, 0.729}},
    {Ease::OutCubic, "OutCubic", {0.271, 0.578125, 0.875, 0.984375, 0.999}},
    {Ease::InOutCubic, "InOutCubic", {0.004, 0.0625, 0.5, 0.9375, 0.996}},
    {Ease::InQuart, "InQuart", {0.0001, 0.00390625, 0.0625, 0.31640625, 0.6561}},
    {Ease::OutQuart, "OutQuart", {0.3439, 0.68359375, 0.9375, 0.99609375, 0.9999}},
    {Ease::InOutQuart, "InOutQuart", {0.0008, 0.03125, 0.5, 0.96875, 0.9992}},
    {Ease::InQuint, "InQuint", {1e-05, 0.0009765625, 0.03125, 0.237304688, 0.59049}},
    {Ease::OutQuint, "OutQuint", {0.40951, 0.762695312, 0.96875, 0.999023438, 0.99999}},
    {Ease::InOutQuint, "InOutQuint", {0.00016, 0.015625, 0.5, 0.984375, 0.99984}},
    {Ease::InExpo, "InExpo", {0.001953125, 0.00552427173, 0.03125, 0.176776695, 0.5}},
    {Ease::OutExpo, "OutExpo", {0.5, 0.823223305, 0.96875, 0.994475728, 0.998046875}},
    {Ease::InOutExpo, "InOutExpo", {0.001953125, 0.015625, 0.5, 0.984375, 0.998046875}},
    {Ease::InCirc, "InCirc", {0.00501256289, 0.0317541634, 0.133974596, 0.338562172, 0.564110106}},
    {Ease::OutCirc, "OutCirc", {0.435889894, 0.661437828, 0.866025404, 0.968245837, 0.994987437}},
    {Ease::InOutCirc, "InOutCirc", {0.0101020514, 0.0669872981, 0.5, 0.933012702, 0.989897949}},
    {Ease::InBack, "InBack", {-0.01431422, -0.0641365625, -0.0876975, 0.182590312, 0.59117202}},
    {Ease::OutBack, "OutBack", {0.40882798, 0.817409688, 1.0876975, 1.06413656, 1.01431422}},
    {Ease::InOutBack, "InOutBack", {-0.037518552, -0.0996818437, 0.5, 1.09968184, 1.03751855}},
    {Ease::InElastic, "InElastic", {0.001953125, -0.00552427173, -0.015625, 0.0883883476, -0.25}},
    {Ease::OutElastic, "OutElastic", {1.25, 0.911611652, 1.015625, 1.00552427, 0.998046875}},
    {Ease::InOutElastic, "InOutElastic", {0.000339156597, 0.0119694444, 0.5, 0.988030556, 0.999660843}},
    {Ease::InBounce, "InBounce", {0.011875, 0.02734375, 0.234375, 0.52734375, 0.924375}},
    {Ease::OutBounce, "OutBounce", {0.075625, 0.47265625, 0.765625, 0.97265625, 0.988125}},
    {Ease::InOutBounce, "InOutBounce", {0.03, 0.1171875, 0.5, 0.8828125, 0.97}},
};

// The rows can be checked against each other, since an Out easing is its In easing mirrored:
// InQuad gives 0.81 at 0.9, so OutQuad gives 1 - 0.81 = 0.19 at 0.1.
class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, MatchesTheStandardEquationAtSampleTimes)
{
    const EaseCase& sample = GetParam();
    // The tolerance allows for float rounding, as 0.1f is not exactly 0.1 and the table holds
    // rounded decimals.
    for (std::size_t i = 0; i < SampleTimes.size(); ++i)
        EXPECT_NEAR(Engine::EvaluateEase(sample.ease, SampleTimes[i]), sample.expected[i], 2e-6)
            << sample.name << " at t = " << SampleTimes[i];
}

TEST_P(EaseTest, StartsExactlyAtZeroAndEndsExactlyAtOne)
{
    const EaseCase& sample = GetParam();
    // Compares exactly, because the plain equation can miss the ends: InExpo as 2^(10t - 10) gives
    // 2^-10, about 0.001, at time 0.
    EXPECT_EQ(Engine::EvaluateEase(sample.ease, 0.0f), 0.0f) << sample.name;
    EXPECT_EQ(Engine::EvaluateEase(sample.ease, 1.0f), 1.0f) << sample.name;
}

TEST_P(EaseTest, ClampsTimesOutsideTheUnitRange)
{
    const EaseCase& sample = GetParam();
    // Only the time is clamped, not the result: OutBack must still reach 1.0876975 at 0.5.
    EXPECT_EQ(Engine::EvaluateEase(sample.ease, -0.5f), 0.0f) << sample.name;
    EXPECT_EQ(Engine::EvaluateEase(sample.ease, 1.5f), 1.0f) << sample.name;
}

TEST_P(EaseTest, HasItsEnumeratorName)
{
    // Compares the characters, not the pointers.
    EXPECT_STREQ(Engine::EaseName(GetParam().ease), GetParam().name);
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(EveryEase, EaseTest, ::testing::ValuesIn(EaseCases),
                         [](const ::testing::TestParamInfo<EaseCase>& aInfo) { return std::string(aInfo.param.name); });

TEST(EaseCurveTest, CurveWithoutACurveIsLinear)
{
    // No curve can be passed in this call, so the time itself comes back.
    EXPECT_FLOAT_EQ(Engine::EvaluateEase(Ease::Curve, 0.3f), 0.3f);
}

} // namespace
