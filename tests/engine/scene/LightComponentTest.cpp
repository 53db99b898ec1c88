/*
 * Checks the light components without a world, on objects made directly with NewObject. The tests
 * cover the type and defaults of each kind, the rule that setters refresh the render state only on
 * a real change, and the clamping of the spot cone. The refresh count kept by each component is
 * what makes a skipped refresh visible.
 */
#include "EngineTestFixture.h"

#include "DirectionalLightComponent.h"
#include "PointLightComponent.h"
#include "RectLightComponent.h"
#include "SpotLightComponent.h"

namespace
{
using FLightComponentTest = FEngineTest;

TEST_F(FLightComponentTest, EachKindHasItsTypeAndTheEnginesDefaults)
{
    UPointLightComponent* Point = NewObject<UPointLightComponent>();
    USpotLightComponent* Spot = NewObject<USpotLightComponent>();
    URectLightComponent* Rect = NewObject<URectLightComponent>();
    UDirectionalLightComponent* Sun = NewObject<UDirectionalLightComponent>();
    EXPECT_EQ(Point->GetLightType(), LightType_Point);
    EXPECT_EQ(Spot->GetLightType(), LightType_Spot);
    EXPECT_EQ(Rect->GetLightType(), LightType_Rect);
    EXPECT_EQ(Sun->GetLightType(), LightType_Directional);
    EXPECT_FLOAT_EQ(Point->Intensity, 5000.f);
    EXPECT_FLOAT_EQ(Point->AttenuationRadius, 1000.f);
    EXPECT_FLOAT_EQ(Spot->InnerConeAngle, 0.f);
    EXPECT_FLOAT_EQ(Spot->OuterConeAngle, 44.f);
    EXPECT_TRUE(Spot->IsA(ULocalLightComponent::StaticClass()));
    EXPECT_TRUE(Rect->IsA(ULocalLightComponent::StaticClass()));
    EXPECT_EQ(NewObject<ULocalLightComponent>(), nullptr) << "the base classes are abstract";
}

TEST_F(FLightComponentTest, SettersRefreshTheRenderStateOnlyWhenTheValueChanges)
{
    USpotLightComponent* Spot = NewObject<USpotLightComponent>();
    // 5000 is already the default intensity, so this call must leave the count at zero.
    Spot->SetIntensity(5000.f);
    EXPECT_EQ(Spot->GetRenderStateRefreshCount(), 0) << "the same intensity again";
    Spot->SetIntensity(120.f);
    EXPECT_FLOAT_EQ(Spot->Intensity, 120.f);
    EXPECT_EQ(Spot->GetRenderStateRefreshCount(), 1);
    Spot->Intensity = 0.f;
    EXPECT_EQ(Spot->GetRenderStateRefreshCount(), 1) << "a plain field write refreshes nothing";
    // The setter compares with the field as it stands, now 0, not with the last value it was
    // given, so 120 counts as a change. The total then runs: 1 before, 2 here, 3 for the first
    // radius, no change for the repeated radius, 4 for the cone and 5 for the colour.
    Spot->SetIntensity(120.f);
    Spot->SetAttenuationRadius(250.f);
    Spot->SetAttenuationRadius(250.f);
    Spot->SetOuterConeAngle(30.f);
    Spot->SetLightColor(FLinearColor::Red);
    EXPECT_EQ(Spot->LightColor, FColor::Red);
    EXPECT_EQ(Spot->GetRenderStateRefreshCount(), 5);
}

TEST_F(FLightComponentTest, TheHalfConeAngleIsTheClampedOuterConeInRadians)
{
    struct FCase
    {
        float Inner;
        float Outer;
        // The expected angle is kept in two parts because the clamp adds its margin in radians,
        // after the conversion from degrees. For 30 / 10 that gives 0.5236 + 0.001 = 0.5246
        // radians.
        float ExpectedDegrees;
        float ExpectedExtra;
    };
    const FCase Cases[] = {
        {0.f, 44.f, 44.f, 0.f},     // the default cone
        {0.f, 0.f, 0.f, 0.001f},    // never narrower than just over the inner cone
        {30.f, 10.f, 30.f, 0.001f}, // an inner cone wider than the outer one wins
        {0.f, 120.f, 89.f, 0.001f}, // at most just over 89 degrees
        {95.f, 95.f, 89.f, 0.001f}, // the inner cone is itself held to 89 degrees
    };
    USpotLightComponent* Spot = NewObject<USpotLightComponent>();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Inner << " / " << Case.Outer);
        Spot->InnerConeAngle = Case.Inner;
        Spot->OuterConeAngle = Case.Outer;
        const float Expected = FMath::DegreesToRadians(Case.ExpectedDegrees) + Case.ExpectedExtra;
        // The tolerance is a hundredth of the 0.001 margin, so a result that lacks the margin
        // still fails.
        EXPECT_NEAR(Spot->GetHalfConeAngle(), Expected, 1e-5f);
        EXPECT_NEAR(Spot->GetCosHalfConeAngle(), std::cos(Expected), 1e-5f);
    }
}
} // namespace
