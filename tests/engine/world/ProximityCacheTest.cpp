#include "CollisionTestFixture.h"
#include "ScopedMovementUpdate.h"
#include "ScopedProximityCache.h"
#include "WorldCollision.h"

#include <random>
#include <string>

namespace
{
class ProximityCacheTest : public FCollisionTest
{
protected:
    // A crowd of capsules and some boxes around the origin, and the capsule that moves among them.
    void SetUp() override
    {
        FCollisionTest::SetUp();
        std::mt19937 Random(11);
        auto Uniform = [&](float Min, float Max)
        { return std::uniform_real_distribution<float>(Min, Max)(Random); };
        AddWall("Floor", FVector(0, 0, -10), FVector(2000, 2000, 10));
        for (int32 Index = 0; Index < 12; ++Index)
            AddWall(("Box" + std::to_string(Index)).c_str(),
                    FVector(Uniform(-400, 400), Uniform(-400, 400), 40),
                    FVector(Uniform(10, 60), Uniform(10, 60), 40), FRotator(0, Uniform(-90, 90), 0));
        for (int32 Index = 0; Index < 40; ++Index)
            Others.Add(AddCapsule(Spawn(("Pawn" + std::to_string(Index)).c_str()), "Capsule",
                                  FVector(Uniform(-300, 300), Uniform(-300, 300), 90), 34, 88, "Pawn"));
        Moving = AddCapsule(Spawn("Mover"), "Capsule", FVector(0, 0, 92), 34, 88, "Pawn");
    }

    // The moving capsule's sweep by Delta, as its own move.
    FHitResult Sweep(const FVector& Delta) const
    {
        FHitResult Hit;
        FCollisionResponseParams Responses;
        Responses.CollisionResponse = Moving->GetCollisionResponseToChannels();
        const FVector Start = Moving->GetComponentLocation();
        FWorldCollision::SweepSingle(*World, Hit, Start, Start + Delta, Moving->GetComponentQuat(),
                                     Moving->GetCollisionObjectType(), Moving->GetCollisionShape(),
                                     FCollisionQueryParams::DefaultQueryParam, Responses, false, Moving);
        return Hit;
    }

    static void ExpectSame(const FHitResult& Cached, const FHitResult& Walked)
    {
        EXPECT_EQ(Cached.bBlockingHit, Walked.bBlockingHit);
        EXPECT_EQ(Cached.GetComponent(), Walked.GetComponent());
        EXPECT_EQ(Cached.Time, Walked.Time);
        EXPECT_EQ(Cached.Normal, Walked.Normal);
    }

    TArray<UCapsuleComponent*> Others;
    UCapsuleComponent* Moving = nullptr;
};
} // namespace

// Sweeps within the cache's reach and beyond it, from many places in the crowd, hit what the broad phase
// finds without a cache.
TEST_F(ProximityCacheTest, SweepsHitWhatTheBroadPhaseFinds)
{
    std::mt19937 Random(3);
    auto Uniform = [&](float Min, float Max)
    { return std::uniform_real_distribution<float>(Min, Max)(Random); };
    int32 Hits = 0;
    for (int32 Trial = 0; Trial < 300; ++Trial)
    {
        SCOPED_TRACE(testing::Message() << "trial " << Trial);
        Moving->SetWorldLocation(FVector(Uniform(-300, 300), Uniform(-300, 300), 92));
        const float Length = Trial % 3 == 0 ? 300.f : 15.f;
        const FVector Delta(Uniform(-Length, Length), Uniform(-Length, Length), Uniform(-50, 10));
        const FHitResult Walked = Sweep(Delta);
        const FScopedProximityCache Cache(*World, *Moving, 20, 60, 50);
        ExpectSame(Sweep(Delta), Walked);
        Hits += Walked.bBlockingHit;
    }
    EXPECT_GT(Hits, 100);
}

// What changes while the cache is open is seen by the next sweep: another shape moving in the way,
// registering, going or no longer blocking; the moving capsule's own moves keep the cache.
TEST_F(ProximityCacheTest, ChangesWhileItIsOpenAreSeen)
{
    Moving->SetWorldLocation(FVector(1500, 1500, 92));
    UCapsuleComponent* Other = Others[0];
    Other->SetWorldLocation(FVector(1700, 1500, 92));
    // Within the cache's reach (20 past the capsule's bounds).
    const FVector Delta(15, 0, 0);
    const FScopedProximityCache Cache(*World, *Moving, 20, 60, 50);
    EXPECT_FALSE(Sweep(Delta).bBlockingHit);
    Other->SetWorldLocation(FVector(1580, 1500, 92));
    EXPECT_EQ(Sweep(Delta).GetComponent(), Other) << "moved into the way";
    Other->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
    EXPECT_FALSE(Sweep(Delta).bBlockingHit) << "no longer blocks";
    UCapsuleComponent* Late = AddCapsule(Spawn("Late"), "Capsule", FVector(1575, 1520, 92), 34, 88, "Pawn");
    EXPECT_EQ(Sweep(Delta).GetComponent(), Late) << "registered";
    Late->GetOwner()->Destroy();
    EXPECT_FALSE(Sweep(Delta).bBlockingHit) << "gone";
    const uint64 Revision = World->GetCollisionRevision();
    Moving->SetWorldLocation(FVector(1505, 1500, 92));
    EXPECT_EQ(World->GetCollisionRevision(), Revision) << "its own moves keep the cache";
    EXPECT_FALSE(Sweep(Delta).bBlockingHit);
}

// The overlap update at the end of a movement scope takes the cached neighbours while it stays within
// reach and nothing else changed: it finds the trigger moved into, and one that registered meanwhile.
TEST_F(ProximityCacheTest, TheOverlapUpdateFindsWhatTheBroadPhaseFinds)
{
    Moving->SetWorldLocation(FVector(1500, 1500, 92));
    Moving->SetGenerateOverlapEvents(true);
    AActor* Zone = Spawn("Zone");
    USphereComponent* Near = AddSphere(Zone, "Near", FVector(1555, 1500, 92), 10, "Trigger");
    {
        const FScopedProximityCache Cache(*World, *Moving, 20, 60, 50);
        const FScopedMovementUpdate Scope(Moving);
        Moving->SetWorldLocation(FVector(1515, 1500, 92));
    }
    EXPECT_TRUE(Moving->IsOverlappingComponent(Near));
    USphereComponent* Late = nullptr;
    {
        const FScopedProximityCache Cache(*World, *Moving, 20, 60, 50);
        const FScopedMovementUpdate Scope(Moving);
        Late = AddSphere(Spawn("LateZone"), "Late", FVector(1515, 1460, 92), 10, "Trigger");
        Moving->SetWorldLocation(FVector(1500, 1500, 92));
    }
    EXPECT_FALSE(Moving->IsOverlappingComponent(Near));
    EXPECT_TRUE(Moving->IsOverlappingComponent(Late));
}
