/*
 * Checks dynamic material instances: parameter writes stay on the instance and are counted, and
 * reads of unwritten names fall back to the parent, through several levels if need be. The fixture
 * starts the engine with one material asset whose Radius is 5, and the tests build instances on
 * top of it. The last test lets a mesh component create the instance for one of its material
 * slots.
 */
#include "EngineTestFixture.h"

#include "MaterialInstanceDynamic.h"
#include "StaticMeshComponent.h"

namespace
{
void RegisterMaterialTestContent(FEngine& Engine)
{
    UMaterial* Blur = Engine.CreateAsset<UMaterial>("/Game/Materials/M_Blur");
    Blur->ScalarParameters.Add(FName("Radius"), 5.f);
}

class FMaterialInstanceDynamicTest : public FEngineTest
{
protected:
    void SetUp() override
    {
        // The content function has to be given at engine start, because the lookup on the next
        // line finds the material only once it has been created.
        StartEngine({&RegisterMaterialTestContent});
        Blur = FindObject<UMaterial>(FString("/Game/Materials/M_Blur"));
    }
    UMaterial* Blur = nullptr;
};

TEST_F(FMaterialInstanceDynamicTest, WritesAreKeptAndCountedAndTheParentFillsTheRest)
{
    ASSERT_NE(Blur, nullptr);
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Blur, nullptr);
    ASSERT_NE(Instance, nullptr);
    EXPECT_EQ(Instance->Parent, Blur);
    EXPECT_EQ(Instance->GetOuter(), GetTransientPackage());
    EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(FName("Radius")), 5.f) << "the parent's default";

    Instance->SetScalarParameterValue(FName("Radius"), 30000.f);
    // Names compare without case, so this is a second write to Radius and not a new parameter.
    // That is why three writes leave only two stored values.
    Instance->SetScalarParameterValue(FName("radius"), 30000.f);
    Instance->SetScalarParameterValue(FName("SpeedEffect"), 0.3f);
    EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(FName("Radius")), 30000.f);
    EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(FName("SpeedEffect")), 0.3f)
        << "a name the parent lacks is taken too";
    EXPECT_EQ(Instance->GetNumScalarParameterWrites(FName("Radius")), 2)
        << "a write of the same value counts";
    EXPECT_EQ(Instance->GetNumScalarParameterWrites(FName("SpeedEffect")), 1);
    EXPECT_EQ(Instance->GetNumParameterWrites(), 3);
    EXPECT_EQ(Instance->ScalarParameterValues.Num(), 2);
    float Parents = 0.f;
    EXPECT_TRUE(Blur->GetScalarParameterValue(FName("Radius"), Parents));
    EXPECT_FLOAT_EQ(Parents, 5.f) << "the parent is not written";

    // The two getters report a missing name differently: this one returns false, while the K2 form
    // has no way to signal it and answers 0.
    float Unknown = -1.f;
    EXPECT_FALSE(Instance->GetScalarParameterValue(FName("Nope"), Unknown));
    EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(FName("Nope")), 0.f);
    // Clearing drops the stored values, so Radius reads 5 from the parent again, but the write
    // counters are a history and stay at 3.
    Instance->ClearParameterValues();
    EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(FName("Radius")), 5.f);
    EXPECT_EQ(Instance->GetNumParameterWrites(), 3);
}

TEST_F(FMaterialInstanceDynamicTest, AnInstanceOfAnInstanceReadsThroughBoth)
{
    UMaterialInstanceDynamic* Base = UMaterialInstanceDynamic::Create(Blur, nullptr);
    Base->SetVectorParameterValue(FName("Tint"), FLinearColor::Red);
    // Radius is found two levels up, in Blur, and Tint one level up, in Base. Passing Base as the
    // second argument also makes it the outer, which is separate from being the parent.
    UMaterialInstanceDynamic* Top = UMaterialInstanceDynamic::Create(Base, Base);
    EXPECT_EQ(Top->GetOuter(), Base);
    EXPECT_FLOAT_EQ(Top->K2_GetScalarParameterValue(FName("Radius")), 5.f);
    EXPECT_EQ(Top->K2_GetVectorParameterValue(FName("Tint")), FLinearColor::Red);
    EXPECT_EQ(Base->GetNumVectorParameterWrites(FName("Tint")), 1);
}

TEST_F(FMaterialInstanceDynamicTest, AMeshMakesOneDynamicInstancePerElement)
{
    UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>();
    EXPECT_EQ(Mesh->CreateDynamicMaterialInstance(0), nullptr) << "no material to make it from";
    // Setting slot 1 on a mesh without materials grows the list to two and leaves slot 0 empty.
    Mesh->SetMaterial(1, Blur);
    EXPECT_EQ(Mesh->GetNumMaterials(), 2);
    EXPECT_EQ(Mesh->GetMaterial(0), nullptr);
    UMaterialInstanceDynamic* Instance = Mesh->CreateDynamicMaterialInstance(1);
    ASSERT_NE(Instance, nullptr);
    EXPECT_EQ(Instance->Parent, Blur);
    // The new instance replaces Blur in the slot. A second request therefore finds a dynamic
    // instance already there and returns it instead of stacking another on top.
    EXPECT_EQ(Mesh->GetMaterial(1), Instance);
    EXPECT_EQ(Mesh->CreateDynamicMaterialInstance(1), Instance) << "asked again, the same instance";
}
} // namespace
