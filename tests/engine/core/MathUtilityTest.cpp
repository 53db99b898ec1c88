/*
 * Checks scalar math helpers, interpolation and random draws at the inputs where they are most
 * likely to go wrong: halves, negative values, empty ranges, values out of range and NaN. The
 * random tests own an FCoreContext, whose stream the FMath functions draw from while it is the
 * current instance. Values queued with Script are drawn before generated ones, so exact results
 * can be checked and NumScripted shows how many draws remain unused.
 */
#include "CoreContext.h"
#include "Rotator.h"
#include "UnrealMathUtility.h"
#include "Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(MathUtility, RoundingTowardsEachDirection)
{
    struct FCase
    {
        float Value;
        int32 Trunc, Floor, Ceil, Round;
    };
    // Halves round upwards, not away from zero: 2.5 gives 3 but -2.5 gives -2. Truncation goes
    // towards zero, so it parts from Floor on negative fractions.
    const FCase Cases[] = {
        {1.5f, 1, 1, 2, 2},      {-1.5f, -1, -2, -1, -1}, {2.5f, 2, 2, 3, 3},
        {-2.5f, -2, -3, -2, -2}, {-0.25f, 0, -1, 0, 0},   {7.0f, 7, 7, 7, 7},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Value);
        EXPECT_EQ(FMath::TruncToInt(Case.Value), Case.Trunc);
        EXPECT_EQ(FMath::FloorToInt(Case.Value), Case.Floor);
        EXPECT_EQ(FMath::CeilToInt(Case.Value), Case.Ceil);
        EXPECT_EQ(FMath::RoundToInt(Case.Value), Case.Round);
    }
    // Values an int cannot hold saturate rather than being undefined.
    EXPECT_EQ(FMath::FloorToInt(1.e20f), INT32_MAX);
    EXPECT_EQ(FMath::TruncToInt(-1.e20f), INT32_MIN);
    // NaN has no nearest integer and gives 0.
    EXPECT_EQ(FMath::RoundToInt(std::nanf("")), 0);
    // The fraction is measured from the floor: -0.25 - (-1) = 0.75.
    EXPECT_FLOAT_EQ(FMath::Frac(-0.25f), 0.75f);
    EXPECT_FLOAT_EQ(FMath::TruncToFloat(-1.75f), -1.0f);
}

TEST(MathUtility, GuardedFunctions)
{
    // Rounding can push a cosine just past 1; that must not become NaN.
    EXPECT_EQ(FMath::Acos(1.0000001f), 0.0f);
    // The input is limited to -1 first.
    EXPECT_FLOAT_EQ(FMath::Asin(-1.5f), -HALF_PI);
    // A zero divisor gives 0 instead of NaN. In the next check the remainder takes the sign of the
    // dividend.
    EXPECT_EQ(FMath::Fmod(5.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(FMath::Fmod(-7.0f, 3.0f), -1.0f);
    EXPECT_EQ(FMath::Clamp(5, 0, 3), 3);
    EXPECT_EQ(FMath::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(FMath::Sign(-3.0f), -1.0f);
    EXPECT_EQ(FMath::Sign(0), 0);
    EXPECT_TRUE(FMath::IsNearlyEqual(1.0f, 1.00005f, KINDA_SMALL_NUMBER));
    EXPECT_FALSE(FMath::IsNearlyEqual(1.0f, 1.001f, KINDA_SMALL_NUMBER));
    EXPECT_FALSE(FMath::IsFinite(INFINITY));
    EXPECT_TRUE(FMath::IsNaN(std::nanf("")));
    EXPECT_FLOAT_EQ(FMath::DegreesToRadians(180.0f), PI);
    EXPECT_FLOAT_EQ(FMath::RadiansToDegrees(HALF_PI), 90.0f);
    EXPECT_EQ(FMath::Lerp(FVector(0, 0, 0), FVector(10, 20, 30), 0.5f), FVector(5, 10, 15));
    EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueClamped({0, 10}, {100, 200}, 5), 150.0f);
    EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueClamped({0, 10}, {100, 200}, 50), 200.0f);
    // 20 lies two range lengths from the start, so the result is 100 + 2 * 100.
    EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueUnclamped({0, 10}, {100, 200}, 20), 300.0f);
    // The input range has no width to divide by; a value below it maps to the start of the output.
    EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueClamped({5, 5}, {100, 200}, 4), 100.0f);
}

TEST(MathUtility, Interpolation)
{
    // The share of the gap covered is time * speed, 0.1 * 5 = 0.5, and it is limited to 1.
    EXPECT_FLOAT_EQ(FMath::FInterpTo(0, 10, 0.1f, 5), 5.0f);
    EXPECT_FLOAT_EQ(FMath::FInterpTo(0, 10, 1.0f, 5), 10.0f); // never overshoots
    EXPECT_FLOAT_EQ(FMath::FInterpTo(0, 10, 0.1f, 0), 10.0f); // no speed: snap
    // Here time * speed is a distance, 0.5, whatever the gap. The last step is cut short, so 9.8
    // ends on 10.
    EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0, 10, 0.1f, 5), 0.5f);
    EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0, -10, 0.1f, 5), -0.5f);
    EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(9.8f, 10, 1, 5), 10.0f);

    EXPECT_TRUE(FMath::VInterpTo({0, 0, 0}, {10, 0, 0}, 0.1f, 5).Equals({5, 0, 0}));
    // The step of 5 is taken along the line, which is 50 long, so a tenth of each component is
    // covered.
    EXPECT_TRUE(FMath::VInterpConstantTo({0, 0, 0}, {30, 40, 0}, 1, 5).Equals({3, 4, 0}));
    EXPECT_TRUE(FMath::VInterpConstantTo({0, 0, 0}, {3, 4, 0}, 1, 50).Equals({3, 4, 0}));

    // Rotators take the short way across +-180.
    EXPECT_TRUE(FMath::RInterpConstantTo({0, 170, 0}, {0, -170, 0}, 1, 5).Equals({0, 175, 0}));
    // The short gap is 20 and half of it is covered: 170 + 10 = 180.
    EXPECT_TRUE(FMath::RInterpTo({0, 170, 0}, {0, -170, 0}, 0.25f, 2).Equals({0, 180, 0}));
    // A gap this small snaps to the target, so exact equality is expected.
    EXPECT_TRUE(FMath::RInterpTo({10, 20, 30}, {10, 20, 30.00001f}, 0.1f, 1) == FRotator(10, 20, 30.00001f));
}

// Each test draws from its own engine-instance stream.
class MathRandom : public ::testing::Test
{
protected:
    // Constructed for each test, which makes it current before the body draws anything.
    FCoreContext Context;
    FCRandStream& Stream() { return Context.GetRandom(); }
};

TEST_F(MathRandom, RandHelperRule)
{
    struct FCase
    {
        int32 Drawn, Count, Expected;
    };
    // The rule is the draw / 32767 * Count, truncated. 32767 with Count 3 would give 3, hence the
    // cap. The last two rows pin single-precision results: 8293 * 100000 / 32767 falls short of
    // 25309 by only 3 / 32767, too little for a float to hold.
    const FCase Cases[] = {
        {32767, 3, 2},         // the top value is capped at Count - 1
        {0, 3, 0},             //
        {10922, 3, 0},         // 10922 * 3 < 32767
        {10923, 3, 1},         // 10923 * 3 > 32767
        {16384, 2, 1},         //
        {16383, 2, 0},         //
        {32767, 1, 0},         //
        {513, 32767, 512},     // single precision lands below the exact quotient 513
        {8293, 100000, 25309}, // and here above the exact 25308
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "r=" << Case.Drawn << " n=" << Case.Count);
        Stream().Script(Case.Drawn);
        EXPECT_EQ(FMath::RandHelper(Case.Count), Case.Expected);
        // Exactly one value is consumed for each call, even when Count is 1 and the result is
        // certain.
        EXPECT_EQ(Stream().NumScripted(), 0);
    }
    // No range: 0, and nothing is drawn.
    Stream().Script(32767);
    EXPECT_EQ(FMath::RandHelper(0), 0);
    EXPECT_EQ(FMath::RandHelper(-5), 0);
    EXPECT_EQ(Stream().NumScripted(), 1);
}

TEST_F(MathRandom, RangesIncludeBothEnds)
{
    Stream().Script(0);
    Stream().Script(32767);
    EXPECT_EQ(FMath::RandRange(5, 7), 5);
    EXPECT_EQ(FMath::RandRange(5, 7), 7);
    EXPECT_EQ(FMath::RandRange(7, 5), 7); // reversed: the minimum, without drawing
    EXPECT_EQ(FMath::RandRange(INT32_MIN, INT32_MAX) >= INT32_MIN, true);

    Stream().Script(0);
    Stream().Script(32767);
    // FRand divides by 32767, so unlike many generators it can return exactly 1.
    EXPECT_EQ(FMath::FRand(), 0.0f);
    EXPECT_EQ(FMath::FRand(), 1.0f);
    Stream().Script(0);
    Stream().Script(32767);
    EXPECT_EQ(FMath::FRandRange(-2.5f, 4.0f), -2.5f);
    EXPECT_EQ(FMath::FRandRange(-2.5f, 4.0f), 4.0f);

    // The two draws on either side of the midpoint of 0..32767.
    Stream().Script(16384);
    Stream().Script(16383);
    EXPECT_TRUE(FMath::RandBool());
    EXPECT_FALSE(FMath::RandBool());

    // The queue is empty by now, so these draws come from the generator.
    for (int32 Index = 0; Index < 2000; ++Index)
    {
        const float F = FMath::FRandRange(10.0f, 20.0f);
        ASSERT_GE(F, 10.0f);
        ASSERT_LE(F, 20.0f);
        const int32 I = FMath::RandRange(-3, 3);
        ASSERT_GE(I, -3);
        ASSERT_LE(I, 3);
        const int32 R = FMath::Rand();
        ASSERT_GE(R, 0);
        ASSERT_LE(R, 32767);
    }
}

TEST_F(MathRandom, VRandRejectsPointsOutsideTheSphere)
{
    // (1, 1, 1) is outside and redrawn; (-1, ~0, ~0) is kept and already unit length.
    for (int32 Value : {32767, 32767, 32767, 0, 16383, 16383})
        Stream().Script(Value);
    // Each draw maps to -1..1, so 0 gives -1 and 16383 just under 0. The first three have squared
    // length 3, which is over 1.
    EXPECT_TRUE(FMath::VRand().Equals({-1, 0, 0}, 1.e-3f));
    // Both triples were used up, which proves the first was redrawn.
    EXPECT_EQ(Stream().NumScripted(), 0);

    for (int32 Index = 0; Index < 200; ++Index)
        ASSERT_NEAR(FMath::VRand().Size(), 1.0f, 1.e-5f);
}

TEST_F(MathRandom, SeedReproducesTheStream)
{
    // Mixes float and integer draws, so both kinds must follow the seed.
    auto Draw = []
    {
        std::vector<float> Values;
        for (int32 Index = 0; Index < 50; ++Index)
            Values.push_back(Index % 2 ? FMath::FRand() : static_cast<float>(FMath::RandHelper(1000)));
        return Values;
    };
    FMath::SRand(1234);
    const std::vector<float> First = Draw();
    // RandInit and SRand are interchangeable here: the same seed restarts the same sequence.
    FMath::RandInit(1234);
    EXPECT_EQ(Draw(), First);
    FMath::SRand(4321);
    EXPECT_NE(Draw(), First);

    // Draws come from the current instance only: a nested one leaves this stream where it was.
    FMath::SRand(1234);
    {
        FCoreContext Nested;
        FMath::SRand(99);
        FMath::Rand();
    }
    // Nested is gone and its seeding and draw went to its own stream, so this one still starts
    // from seed 1234.
    EXPECT_EQ(Draw(), First);
}
