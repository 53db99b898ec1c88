/*
 * Tests collision from settings down to geometry. The first tests work on components: the state a
 * profile name leads to, defaults and setters, reflected properties, registration with the world
 * and bounds that follow the transform. The later ones build FCollisionBody values and call the
 * geometry without a world, either on tables with contacts worked out by hand or on random pairs.
 * There one method checks another: Gap measures where Sweep stopped, Raycast and SweepByAdvance
 * are set against Sweep, and GjkDistance against CoreDistance. Counters at the end of the random
 * tests keep them from passing on trivial cases alone.
 */
#include "BlueprintBuilder.h"
#include "CollisionCores.h"
#include "CollisionTestFixture.h"
#include "Reflection.h"

#include <cmath>
#include <random>

namespace
{
// One row holds what a component must report after the named profile is set. Responses go by
// position with ProfileChannels: a change in the order of one needs the same change in the other,
// or rows are checked against the wrong channel.
struct FProfileCase
{
    const char* Name;
    ECollisionEnabled::Type Enabled;
    ECollisionChannel ObjectType;
    // Responses to WorldStatic, WorldDynamic, Pawn, Visibility, Camera.
    ECollisionResponse Responses[5];
};

// Some rows differ in little: BlockAll and BlockAllDynamic only in the object type, and Trigger
// from OverlapAllDynamic only in name. Pawn and CharacterMesh both ignore Visibility, the fourth
// response, but CharacterMesh overlaps the Pawn channel where Pawn blocks it.
const FProfileCase ProfileCases[] = {
    {"NoCollision",
     ECollisionEnabled::NoCollision,
     ECC_WorldStatic,
     {ECR_Ignore, ECR_Ignore, ECR_Ignore, ECR_Ignore, ECR_Ignore}},
    {"BlockAll",
     ECollisionEnabled::QueryAndPhysics,
     ECC_WorldStatic,
     {ECR_Block, ECR_Block, ECR_Block, ECR_Block, ECR_Block}},
    {"BlockAllDynamic",
     ECollisionEnabled::QueryAndPhysics,
     ECC_WorldDynamic,
     {ECR_Block, ECR_Block, ECR_Block, ECR_Block, ECR_Block}},
    {"OverlapAll",
     ECollisionEnabled::QueryOnly,
     ECC_WorldStatic,
     {ECR_Overlap, ECR_Overlap, ECR_Overlap, ECR_Overlap, ECR_Overlap}},
    {"OverlapAllDynamic",
     ECollisionEnabled::QueryOnly,
     ECC_WorldDynamic,
     {ECR_Overlap, ECR_Overlap, ECR_Overlap, ECR_Overlap, ECR_Overlap}},
    {"Pawn",
     ECollisionEnabled::QueryAndPhysics,
     ECC_Pawn,
     {ECR_Block, ECR_Block, ECR_Block, ECR_Ignore, ECR_Block}},
    {"Trigger",
     ECollisionEnabled::QueryOnly,
     ECC_WorldDynamic,
     {ECR_Overlap, ECR_Overlap, ECR_Overlap, ECR_Overlap, ECR_Overlap}},
    {"CharacterMesh",
     ECollisionEnabled::QueryOnly,
     ECC_Pawn,
     {ECR_Block, ECR_Block, ECR_Overlap, ECR_Ignore, ECR_Block}},
};

const ECollisionChannel ProfileChannels[5] = {ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn, ECC_Visibility,
                                              ECC_Camera};

class CollisionTest : public FCollisionTest
{
};
} // namespace

TEST_F(CollisionTest, ProfilesSetModeObjectTypeAndResponses)
{
    for (const FProfileCase& Case : ProfileCases)
    {
        SCOPED_TRACE(Case.Name);
        UBoxComponent* Box = NewObject<UBoxComponent>(GetTransientPackage());
        ASSERT_TRUE(Box->SetCollisionProfileName(FName(Case.Name)));
        EXPECT_EQ(Box->GetCollisionProfileName(), FName(Case.Name));
        EXPECT_EQ(Box->GetCollisionEnabled(), Case.Enabled);
        EXPECT_EQ(Box->GetCollisionObjectType(), Case.ObjectType);
        for (int32 I = 0; I < 5; ++I)
            EXPECT_EQ(Box->GetCollisionResponseToChannel(ProfileChannels[I]), Case.Responses[I])
                << "channel " << static_cast<int32>(ProfileChannels[I]);
    }
}

TEST_F(CollisionTest, DefaultsAndCustomSettings)
{
    UPrimitiveComponent* Primitive = NewObject<UPrimitiveComponent>(GetTransientPackage());
    EXPECT_EQ(Primitive->GetCollisionProfileName(), FName("BlockAllDynamic"));
    EXPECT_FALSE(Primitive->HasShape());

    // Shapes the code leaves alone overlap all dynamic objects.
    UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>(GetTransientPackage());
    EXPECT_EQ(Capsule->GetCollisionProfileName(), FName("OverlapAllDynamic"));
    EXPECT_TRUE(Capsule->GetGenerateOverlapEvents());
    EXPECT_EQ(Capsule->GetUnscaledCapsuleRadius(), 22.f);
    EXPECT_EQ(Capsule->GetUnscaledCapsuleHalfHeight(), 44.f);
    EXPECT_EQ(NewObject<UBoxComponent>(GetTransientPackage())->GetUnscaledBoxExtent(), FVector(32.f));
    EXPECT_EQ(NewObject<USphereComponent>(GetTransientPackage())->GetUnscaledSphereRadius(), 32.f);

    // One setting changed by hand makes the profile custom; an unknown name changes nothing.
    Capsule->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), FName("Custom"));
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_Pawn), ECR_Block);
    // A refused name returns false and is logged, and leaves the hand-made settings as well as the
    // name Custom in place.
    EXPECT_FALSE(Capsule->SetCollisionProfileName(FName("NoSuchProfile")));
    EXPECT_TRUE(LogContains("NoSuchProfile"));
    EXPECT_EQ(Capsule->GetCollisionProfileName(), FName("Custom"));
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_Pawn), ECR_Block);

    // Sizes: the half height never goes below the radius; bad values are refused with a warning.
    Capsule->SetCapsuleSize(30.f, 10.f);
    EXPECT_EQ(Capsule->GetUnscaledCapsuleHalfHeight(), 30.f);
    // A negative radius still changes the size: -5 leaves a radius of 5 rather than the 30 set
    // above, together with a logged message that names CapsuleRadius.
    Capsule->SetCapsuleRadius(-5.f);
    EXPECT_EQ(Capsule->GetUnscaledCapsuleRadius(), 5.f);
    EXPECT_TRUE(LogContains("CapsuleRadius"));
}

TEST_F(CollisionTest, ReflectedPropertiesForLevelsAndBlueprints)
{
    struct FCase
    {
        UClass* Class;
        const char* Property;
        uint64 Flags;
    };
    const FCase Cases[] = {
        {UPrimitiveComponent::StaticClass(), "bGenerateOverlapEvents",
         CPF_EditAnywhere | CPF_BlueprintReadOnly},
        {UPrimitiveComponent::StaticClass(), "CollisionProfileName", CPF_EditAnywhere},
        {UPrimitiveComponent::StaticClass(), "OnComponentBeginOverlap", CPF_BlueprintAssignable},
        {UPrimitiveComponent::StaticClass(), "OnComponentEndOverlap", CPF_BlueprintAssignable},
        {UPrimitiveComponent::StaticClass(), "OnComponentHit", CPF_BlueprintAssignable},
        {UBoxComponent::StaticClass(), "BoxExtent", CPF_EditAnywhere | CPF_BlueprintReadOnly},
        {USphereComponent::StaticClass(), "SphereRadius", CPF_EditAnywhere | CPF_BlueprintReadOnly},
        {UCapsuleComponent::StaticClass(), "CapsuleHalfHeight", CPF_EditAnywhere | CPF_BlueprintReadOnly},
        {UCapsuleComponent::StaticClass(), "CapsuleRadius", CPF_EditAnywhere | CPF_BlueprintReadOnly},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Property);
        const FProperty* Property = Case.Class->FindPropertyByName(FName(Case.Property));
        ASSERT_NE(Property, nullptr);
        EXPECT_TRUE(Property->HasAllPropertyFlags(Case.Flags));
        // A delegate property needs its SignatureFunction, which describes the parameters of what
        // is bound to it; the flags alone would not show that it is missing.
        if (Property->GetKind() == EPropertyKind::MulticastDelegate)
        {
            EXPECT_NE(Property->SignatureFunction, nullptr);
        }
    }
    EXPECT_EQ(UCapsuleComponent::StaticClass()->GetPackage()->GetName(), FString("/Script/Engine"));

    UScriptStruct* HitStruct = StaticStructOf<FHitResult>();
    ASSERT_NE(HitStruct, nullptr);
    for (const char* Member :
         {"bBlockingHit", "Location", "Normal", "ImpactPoint", "Distance", "Actor", "Component"})
        EXPECT_NE(HitStruct->FindPropertyByName(FName(Member)), nullptr) << Member;
}

TEST_F(CollisionTest, AProfileNamedByContentAppliesWhenTheComponentRegisters)
{
    // The profile is written as a property default, not through SetCollisionProfileName, so mode,
    // object type and responses have to be derived from the name later. That is why the test reads
    // the object type and the Pawn response as well as the name, which could be right even if
    // nothing had been applied.
    UClass* Class = Engine->CreateBlueprint<AActor>(FString("/Game/Tests/BP_ProfiledBox"))
                        .AddComponent<UBoxComponent>("Box")
                        .SubobjectDefault("Box", "CollisionProfileName", FName("BlockAll"))
                        .SubobjectDefault("Box", "BoxExtent", FVector(10, 20, 30))
                        .AddComponent<USphereComponent>("Sphere")
                        .SubobjectDefault("Sphere", "CollisionProfileName", FName("NotAProfile"));
    AActor* Actor = World->SpawnActor<AActor>(Class, FVector::ZeroVector, FRotator::ZeroRotator);
    ASSERT_NE(Actor, nullptr);
    auto* Box = Cast<UBoxComponent>(Actor->GetDefaultSubobjectByName(FName("Box")));
    auto* Sphere = Cast<USphereComponent>(Actor->GetDefaultSubobjectByName(FName("Sphere")));
    ASSERT_TRUE(Box && Sphere);
    EXPECT_EQ(Box->GetCollisionProfileName(), FName("BlockAll"));
    EXPECT_EQ(Box->GetCollisionObjectType(), ECC_WorldStatic);
    EXPECT_EQ(Box->GetCollisionResponseToChannel(ECC_Pawn), ECR_Block);
    EXPECT_EQ(Box->GetScaledBoxExtent(), FVector(10, 20, 30));
    EXPECT_EQ(Sphere->GetCollisionProfileName(), FName("OverlapAllDynamic"))
        << "an unknown name keeps the old one";
    EXPECT_TRUE(LogContains("NotAProfile"));
}

TEST_F(CollisionTest, PrimitivesAreQueriedWhileRegistered)
{
    AActor* Actor = Spawn("Owner");
    UBoxComponent* Box = MakeShape<UBoxComponent>(Actor, "Box", FVector(100, 0, 0));
    EXPECT_FALSE(World->GetPrimitives().Contains(Box));
    Box->RegisterComponent();
    EXPECT_TRUE(World->GetPrimitives().Contains(Box));
    EXPECT_TRUE(Box->IsQueryable());
    Box->UnregisterComponent();
    EXPECT_FALSE(World->GetPrimitives().Contains(Box));
    Box->RegisterComponent();
    Box->DestroyComponent();
    EXPECT_FALSE(World->GetPrimitives().Contains(Box));

    USphereComponent* Sphere = AddSphere(Actor, "Sphere", FVector::ZeroVector, 10, "BlockAll");
    ASSERT_TRUE(World->GetPrimitives().Contains(Sphere));
    // Destroying the owner has to take its shapes out of the list at once; the Step after it only
    // confirms that nothing is left.
    Actor->Destroy();
    EXPECT_FALSE(World->GetPrimitives().Contains(Sphere));
    Step();
    EXPECT_TRUE(World->GetPrimitives().IsEmpty());
}

TEST_F(CollisionTest, BoundsFollowEveryTransformChange)
{
    AActor* Actor = Spawn("Owner");
    // The box is 50 by 10 in half sizes, turned by 45 degrees: along X and along Y it reaches 50 *
    // 0.7071 + 10 * 0.7071 = 42.43, which is 60 * Diagonal. Z is untouched by a turn about Z.
    UBoxComponent* Box =
        AddBox(Actor, "Box", FVector(100, 0, 0), FVector(50, 10, 10), "BlockAll", FRotator(0, 45, 0));
    const float Diagonal = std::sqrt(0.5f);
    EXPECT_TRUE(Box->GetBoundsOrigin().Equals(FVector(100, 0, 0)));
    EXPECT_TRUE(Box->GetBoundsExtent().Equals(FVector(60 * Diagonal, 60 * Diagonal, 10), 1e-3f));

    Actor->SetActorLocation(FVector(0, 300, 0));
    EXPECT_TRUE(Box->GetBoundsOrigin().Equals(FVector(0, 300, 0)));
    Actor->SetActorRotation(FRotator::ZeroRotator);
    EXPECT_TRUE(Box->GetBoundsExtent().Equals(FVector(50, 10, 10), 1e-3f));
    Actor->SetActorScale3D(FVector(2, 1, 3));
    EXPECT_EQ(Box->GetScaledBoxExtent(), FVector(100, 10, 30));
    EXPECT_TRUE(Box->GetBoundsExtent().Equals(FVector(100, 10, 30), 1e-3f));
    Box->SetBoxExtent(FVector(1, 1, 1));
    EXPECT_TRUE(Box->GetBoundsExtent().Equals(FVector(2, 1, 3), 1e-3f));

    // Round shapes take the smallest scale; a capsule turns with its component.
    USphereComponent* Sphere = AddSphere(Spawn("Ball"), "Ball", FVector::ZeroVector, 10, "BlockAll");
    Sphere->SetWorldScale3D(FVector(3, 2, 4));
    EXPECT_EQ(Sphere->GetScaledSphereRadius(), 20.f);
    UCapsuleComponent* Capsule =
        AddCapsule(Spawn("Lying"), "Lying", FVector::ZeroVector, 10, 50, "BlockAll", FRotator(0, 0, 90));
    // A roll of 90 degrees lays the long axis along Y, so the half height of 50 moves from Z to Y.
    EXPECT_TRUE(Capsule->GetBoundsExtent().Equals(FVector(10, 50, 10), 1e-3f));
}

// The geometry under the queries, on random shapes: a sweep never ends inside its target, stops where it
// touches, and a ray is the sweep of a point.
TEST_F(CollisionTest, SweepsStopAtTheFirstContactOfRandomShapes)
{
    std::mt19937 Random(20240601);
    auto Uniform = [&](float Min, float Max)
    { return std::uniform_real_distribution<float>(Min, Max)(Random); };
    auto RandomRotation = [&]
    {
        // GetSafeNormal gives zero for a vector too short to normalize, and a rotation needs a
        // unit axis, hence the way out to Identity.
        const FVector Axis = FVector(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)).GetSafeNormal();
        return Axis.IsZero() ? FQuat::Identity : FQuat(Axis, Uniform(-3, 3));
    };
    auto RandomBody = [&]
    {
        const FVector Center(Uniform(-100, 100), Uniform(-100, 100), Uniform(-100, 100));
        switch (Random() % 3)
        {
        case 0:
            return FCollisionBody::MakeBox(Center, RandomRotation(),
                                           FVector(Uniform(1, 60), Uniform(1, 60), Uniform(1, 60)));
        case 1:
            return FCollisionBody::MakeSphere(Center, Uniform(1, 50));
        default:
        {
            const float Radius = Uniform(1, 40);
            // The half height includes the round ends, so it is drawn as the radius plus something
            // and never falls below it; at plus 0 the capsule is a sphere.
            return FCollisionBody::MakeCapsule(Center, RandomRotation(), Radius, Radius + Uniform(0, 60));
        }
        }
    };

    int32 Hits = 0;
    for (int32 Trial = 0; Trial < 2000; ++Trial)
    {
        FCollisionBody Moving = RandomBody();
        const FCollisionBody Target = RandomBody();
        const FVector Delta(Uniform(-300, 300), Uniform(-300, 300), Uniform(-300, 300));
        // Starts half the move early, so the middle of the path is at the random centre near the
        // target. Without it fewer pairs would meet and the count at the end could fall short.
        Moving.Center -= Delta * 0.5f;
        FBodyHit Hit;
        const bool bHit = FCollisionGeometry::Sweep(Moving, Delta, Target, Hit);
        Hits += bHit;
        const float End = bHit ? Hit.Time : 1.f;
        // Walks the free part of the path in 41 samples, from the start to the hit, or to the end
        // of the move on a miss. This catches a sweep that passed through the target and reported
        // a later contact or none. A start inside the target is left out, since there the gap is
        // negative from the beginning.
        if (!(bHit && Hit.bStartPenetrating))
            for (int32 Sample = 0; Sample <= 40; ++Sample)
            {
                FCollisionBody At = Moving;
                At.Center = Moving.Center + Delta * (End * Sample / 40.f);
                ASSERT_GE(FCollisionGeometry::Gap(At, Target), -0.01f)
                    << "trial " << Trial << " sample " << Sample;
            }
        if (bHit && Hit.bStartPenetrating)
        {
            FCollisionBody Out = Moving;
            // Pushing out along Normal by the depth plus 0.02 must free the body, which checks in
            // one go that Normal leads out of the target and that the depth is not too small.
            Out.Center = Moving.Center + Hit.Normal * (Hit.PenetrationDepth + 0.02f);
            ASSERT_GE(FCollisionGeometry::Gap(Out, Target), -0.01f) << "trial " << Trial;
        }
        else if (bHit)
        {
            FCollisionBody At = Moving;
            At.Center = Moving.Center + Delta * Hit.Time;
            // The samples only forbid going too deep; this forbids stopping too early, so the
            // contact lies within 0.02 of the surface.
            ASSERT_LE(FCollisionGeometry::Gap(At, Target), 0.02f) << "trial " << Trial;
        }

        const FVector RayStart = Moving.Center;
        FBodyHit Ray, PointSweep;
        const bool bRay = FCollisionGeometry::Raycast(Target, RayStart, Delta, Ray);
        ASSERT_EQ(bRay, FCollisionGeometry::Sweep(FCollisionBody::MakeSphere(RayStart, 0.f), Delta, Target,
                                                  PointSweep))
            << "trial " << Trial;
        // The sweep stops within the contact tolerance, never after the ray's exact hit.
        if (bRay)
        {
            ASSERT_LE(PointSweep.Time, Ray.Time + 1e-5f) << "trial " << Trial;
        }
    }
    EXPECT_GT(Hits, 300) << "the random cases must hit often enough to mean something";
}

// Standing capsules and spheres passing each other, just within and just beyond reach, on short and long
// moves: a pass that grazes hits where the axes come to the sum of the radii, one beyond misses.
TEST_F(CollisionTest, UprightShapesPassingEachOtherHitOnlyWithinReach)
{
    struct FPassCase
    {
        float Beyond; // how far past the sum of the radii the axes pass
        float Length; // of the move
        bool bTargetSphere;
        bool bHit;
    };
    // The closest rows lie on both sides of a reach of 64: passing at 63.9 hits and at 64.1
    // misses, on a move of 20 as on one of 3000. At length 20 the start is at X -10, where the
    // axes are still about 64.7 apart, so the hit is one made along the way.
    const FPassCase Cases[] = {
        {-5.f, 300.f, false, true},   {-5.f, 3000.f, false, true}, {-0.1f, 20.f, false, true},
        {-0.1f, 3000.f, false, true}, {0.1f, 20.f, false, false},  {0.1f, 3000.f, false, false},
        {5.f, 20.f, false, false},    {5.f, 3000.f, false, false}, {-0.1f, 3000.f, true, true},
        {0.1f, 3000.f, true, false},  {40.f, 3000.f, true, false},
    };
    const FQuat Turned(FVector::UpVector, 0.7f);
    for (const FPassCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Beyond << " beyond, " << Case.Length << " long");
        const float Radii = 34.f + 30.f;
        const float Side = Radii + Case.Beyond;
        const FCollisionBody Moving =
            FCollisionBody::MakeCapsule(FVector(-0.5f * Case.Length, 0.f, 100.f), Turned, 34.f, 88.f);
        // The heights leave only the horizontal distance to count: Moving's core spans Z 46 to
        // 154, and the sphere's centre at 150 and the other core, 80 to 160, both have points
        // level with it.
        const FCollisionBody Target =
            Case.bTargetSphere
                ? FCollisionBody::MakeSphere(FVector(0.f, Side, 150.f), 30.f)
                : FCollisionBody::MakeCapsule(FVector(0.f, Side, 120.f), FQuat::Identity, 30.f, 70.f);
        FBodyHit Hit;
        ASSERT_EQ(FCollisionGeometry::Sweep(Moving, FVector(Case.Length, 0.f, 0.f), Target, Hit), Case.bHit);
        if (Case.bHit)
        {
            // Where the axes come to the radii apart, or a hair before, touching there.
            const float ContactX = -std::sqrt(Radii * Radii - Side * Side);
            // With Side 59 the axes are 64 apart at X -sqrt(4096 - 3481) = -24.8, so a move of 300
            // that starts at -150 gets there at 125.2 / 300 = 0.417. Hit.Time may be earlier but
            // hardly later; the gap below bounds how much earlier.
            EXPECT_LE(Hit.Time, (ContactX + 0.5f * Case.Length) / Case.Length + 1e-4f);
            FCollisionBody At = Moving;
            At.Center.X += Case.Length * Hit.Time;
            const float Gap = FCollisionGeometry::Gap(At, Target);
            EXPECT_GE(Gap, -0.01f);
            EXPECT_LE(Gap, 0.02f);
        }
    }
}

// The closed forms for points, segments and boxes along a segment give GJK's distance and the same
// direction between the closest points, on random pairs biased towards the parallel and upright cases
// they take.
TEST_F(CollisionTest, ClosedFormDistancesAgreeWithGjk)
{
    using namespace CollisionCores;
    std::mt19937 Random(7);
    auto Uniform = [&](double Min, double Max)
    { return std::uniform_real_distribution<double>(Min, Max)(Random); };
    // One shared yaw lets two bodies drawn apart come out exactly parallel without being aligned
    // to the world's axes.
    const FQuat Yawed(FVector::UpVector, 0.6f);
    auto RandomRotation = [&]
    {
        switch (Random() % 4)
        {
        case 0:
            return FQuat::Identity;
        case 1:
            return Yawed;
        case 2:
            return FQuat(FVector::UpVector, static_cast<float>(Uniform(-3, 3)));
        default:
        {
            const FVector Axis =
                FVector(FVector(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1))).GetSafeNormal();
            return Axis.IsZero() ? FQuat::Identity : FQuat(Axis, static_cast<float>(Uniform(-3, 3)));
        }
        }
    };
    auto RandomBody = [&]
    {
        const FVector Center(Uniform(-80, 80), Uniform(-80, 80), Uniform(-80, 80));
        switch (Random() % 3)
        {
        case 0:
            return FCollisionBody::MakeBox(Center, RandomRotation(),
                                           FVector(Uniform(1, 60), Uniform(1, 60), Uniform(1, 60)));
        case 1:
            // The radius can stay a fixed 10 because only the cores are measured: a sphere counts
            // as a point and a capsule as a segment.
            return FCollisionBody::MakeSphere(Center, 10.f);
        default:
            return FCollisionBody::MakeCapsule(Center, RandomRotation(), 10.f,
                                               10.f + static_cast<float>(Uniform(0, 60)));
        }
    };
    int32 Apart = 0;
    for (int32 Trial = 0; Trial < 5000; ++Trial)
    {
        const FCollisionBody A = RandomBody(), B = RandomBody();
        FDVec PA, PB, GA, GB;
        const double Closed = CoreDistance(FCoreSupport(A), FCoreSupport(B), PA, PB);
        const double Gjk = GjkDistance(FCoreSupport(A), FCoreSupport(B), GA, GB);
        SCOPED_TRACE(testing::Message() << "trial " << Trial);
        // A negative distance stands for cores that touch or overlap. The two methods may judge a
        // barely touching pair differently, so if one says touching, the other may still give a
        // distance, but only one below 1e-6. The closest points are not compared then.
        if (Gjk < 0.0 || Closed < 0.0)
        {
            // Touching is a matter of rounding at either's threshold.
            EXPECT_LT(std::max(Gjk, Closed), 1e-6);
            continue;
        }
        ++Apart;
        // The allowance grows with the distance: 1e-5 near zero, about 1e-3 at 100.
        ASSERT_NEAR(Closed, Gjk, 1e-5 * (1.0 + Gjk));
        // The difference is compared, not the points. Parallel segments and faces can have many
        // closest pairs, so the methods may choose different ones, yet PA - PB is the same for all
        // of them.
        const FDVec Between = PA - PB, GjkBetween = GA - GB;
        ASSERT_NEAR(Between.X, GjkBetween.X, 1e-4);
        ASSERT_NEAR(Between.Y, GjkBetween.Y, 1e-4);
        ASSERT_NEAR(Between.Z, GjkBetween.Z, 1e-4);
    }
    EXPECT_GT(Apart, 1000);
}

// Standing capsules and spheres swept at each other from every side, near and far, on level, upright and
// slanted moves: the closed form's start gives the hits and misses of the advance from the start, a
// contact at the same moment and facing the same way.
TEST_F(CollisionTest, UprightSweepsAgreeWithTheFullAdvance)
{
    std::mt19937 Random(11);
    auto Uniform = [&](float Min, float Max)
    { return std::uniform_real_distribution<float>(Min, Max)(Random); };
    auto RandomUpright = [&](const FVector& Center)
    {
        if (Random() % 4 == 0)
            return FCollisionBody::MakeSphere(Center, Uniform(5, 40));
        const float Radius = Uniform(5, 40);
        return FCollisionBody::MakeCapsule(Center, FQuat(FVector::UpVector, Uniform(-3, 3)), Radius,
                                           Radius + Uniform(0, 90));
    };
    auto RandomMove = [&]
    {
        const float Length = Random() % 2 ? Uniform(0.5f, 12.f) : Uniform(12.f, 400.f);
        switch (Random() % 3)
        {
        case 0:
            return FVector(Uniform(-1, 1), Uniform(-1, 1), 0.f).GetSafeNormal() * Length;
        case 1:
            return FVector(0.f, 0.f, Random() % 2 ? -Length : Length);
        default:
            return FVector(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)).GetSafeNormal() * Length;
        }
    };
    int32 Hits = 0, Misses = 0;
    for (int32 Trial = 0; Trial < 20000; ++Trial)
    {
        SCOPED_TRACE(testing::Message() << "trial " << Trial);
        const FCollisionBody Target =
            RandomUpright(FVector(Uniform(-2000, 2000), Uniform(-2000, 2000), 90.f));
        const FVector Delta = RandomMove();
        // Starts from touching to well clear, often just about to meet along the move.
        FCollisionBody Moving = RandomUpright(Target.Center);
        const FVector Side = FVector(Uniform(-1, 1), Uniform(-1, 1), Uniform(-0.6f, 0.6f)).GetSafeNormal();
        // The distance between the centres along Side at which the two are sure to be apart: the
        // radii plus each core's reach along Side. With radii 34 and 30, half lengths 54 and 40
        // and a Side.Z of 0.5 it is 64 + 27 + 20 = 111.
        const float Reach = Moving.Radius + Target.Radius + Moving.HalfLength * std::abs(Side.Z) +
                            Target.HalfLength * std::abs(Side.Z);
        // About two in three starts lie within -0.5 to 1 of that distance, where touching, contact
        // tolerance and near misses are decided; the others spread from 20 too near to 60 clear.
        Moving.Center += Side * (Reach + (Random() % 3 ? Uniform(-0.5f, 1.f) : Uniform(-20, 60)));
        // Half the time the body is set back by part of the move, so that it comes to this place
        // on the way instead of starting there.
        if (Random() % 2)
            Moving.Center -= Delta * Uniform(0.f, 1.f);
        FBodyHit Hit, Full;
        const bool bHit = FCollisionGeometry::Sweep(Moving, Delta, Target, Hit);
        ASSERT_EQ(bHit, FCollisionGeometry::SweepByAdvance(Moving, Delta, Target, Full));
        if (!bHit)
        {
            ++Misses;
            continue;
        }
        ++Hits;
        ASSERT_EQ(Hit.bStartPenetrating, Full.bStartPenetrating);
        // Both stop within the contact tolerance of touching.
        if (!Hit.bStartPenetrating)
            for (const float Time : {Hit.Time, Full.Time})
            {
                FCollisionBody At = Moving;
                At.Center += Delta * Time;
                const float Gap = FCollisionGeometry::Gap(At, Target);
                ASSERT_GE(Gap, -CollisionPenetrationTolerance);
                ASSERT_LE(Gap, 1.5f * CollisionContactTolerance);
            }
        // For unit normals a dot product of 0.999 keeps the two within about 2.6 degrees of each
        // other.
        ASSERT_GT(Hit.Normal | Full.Normal, 0.999f);
        ASSERT_LT(FVector::Dist(Hit.ImpactPoint, Full.ImpactPoint), 0.1f);
    }
    EXPECT_GT(Hits, 3000);
    EXPECT_GT(Misses, 3000);
}

// Where a standing capsule meets a face along its side, the contact is in the middle of where they meet:
// at the capsule's middle against a wall, at the edge of a step.
TEST_F(CollisionTest, ContactsAlongASideAreInTheMiddleOfWhereTheyMeet)
{
    // ImpactZ is the middle of the heights the core and the box share. The wall covers 66 to 134
    // entirely, giving 100; the step ends at 80, so 66 to 80 gives 73; the ledge begins at 120, so
    // 120 to 134 gives 127.
    struct FSideCase
    {
        const char* Name;
        FVector BoxCenter;
        FVector BoxExtent;
        float ImpactZ;
    };
    // The capsule's core spans Z 66 to 134 (radius 34, half height 68, centred at 100).
    const FSideCase Cases[] = {
        {"wall", FVector(100.f, 0.f, 200.f), FVector(20.f, 200.f, 200.f), 100.f},
        {"step", FVector(100.f, 0.f, 40.f), FVector(20.f, 200.f, 40.f), 73.f},
        {"ledge above", FVector(100.f, 0.f, 200.f), FVector(20.f, 200.f, 80.f), 127.f},
    };
    for (const FSideCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const FCollisionBody Capsule =
            FCollisionBody::MakeCapsule(FVector(0.f, 0.f, 100.f), FQuat::Identity, 34.f, 68.f);
        const FCollisionBody Box = FCollisionBody::MakeBox(Case.BoxCenter, FQuat::Identity, Case.BoxExtent);
        FBodyHit Hit;
        ASSERT_TRUE(FCollisionGeometry::Sweep(Capsule, FVector(100.f, 0.f, 0.f), Box, Hit));
        // The near face is at 100 - 20 = 80, and Normal points from it back to the capsule.
        EXPECT_NEAR(Hit.ImpactPoint.X, 80.f, 0.02f);
        EXPECT_NEAR(Hit.ImpactPoint.Z, Case.ImpactZ, 0.01f);
        EXPECT_NEAR(Hit.Normal.X, -1.f, 1e-4f);
    }
}

// A standing capsule beside a neighbour it touches, or nearly: a level move away or along passes, a move
// into it stops at once, and a move with a vertical part is left to the full advance.
TEST_F(CollisionTest, LevelMovesBesideATouchingNeighbourHitOnlyWhenTheyLeadIntoIt)
{
    struct FBesideCase
    {
        const char* Name;
        float Gap; // between the surfaces at the start
        FVector Delta;
        bool bHit;
    };
    // The neighbour stands towards +X, so only a Delta with a positive X leads into it. Touching
    // alone must not count as a hit, or a capsule in contact with another could neither move away
    // nor slide along it.
    const FBesideCase Cases[] = {
        {"away, touching", 0.f, FVector(-10, 0, 0), false},
        {"along, touching", 0.f, FVector(0, 10, 0), false},
        {"away, a hair apart", 0.05f, FVector(-10, 3, 0), false},
        {"into, touching", 0.f, FVector(10, 0, 0), true},
        {"into, a hair apart", 0.05f, FVector(10, 2, 0), true},
        {"along and down, touching", 0.f, FVector(0, 10, -5), false},
    };
    for (const FBesideCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const FCollisionBody Moving =
            FCollisionBody::MakeCapsule(FVector(0, 0, 90), FQuat(FVector::UpVector, 0.3f), 34.f, 88.f);
        // 34 + 34 = 68 puts the surfaces Gap apart. The cores, Z 36 to 144 and 41 to 149, share
        // heights, so the closest direction between them is level.
        const FCollisionBody Neighbour =
            FCollisionBody::MakeCapsule(FVector(68.f + Case.Gap, 0, 95), FQuat::Identity, 34.f, 88.f);
        FBodyHit Hit;
        ASSERT_EQ(FCollisionGeometry::Sweep(Moving, Case.Delta, Neighbour, Hit), Case.bHit);
        if (Case.bHit)
        {
            // With a gap of 0.05 a move of 10 along X needs 0.005 of its length to touch, so 0.01
            // still means at once.
            EXPECT_LE(Hit.Time, 0.01f);
            EXPECT_NEAR(Hit.Normal.X, -1.f, 1e-3f);
        }
    }
}
