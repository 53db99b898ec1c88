/*
 * Compares the world's line traces, sphere sweeps and overlaps with plain loops over
 * World->GetPrimitives(), which ask each primitive for its own answer. The fixture holds the three
 * loops and one helper that draws random queries, runs both sides and compares component, time and
 * order. Two tests register many shapes, run the helper, then move, resize or unregister some and
 * run it again, so what the world keeps about a shape has to follow its changes. The others use
 * few shapes and fixed queries to check ties, the order of results and the overlaps a moving
 * component holds.
 */
#include "CollisionTestFixture.h"

#include <random>
#include <vector>

// The world's queries go through its broad phase; they must answer exactly as a scan over every primitive
// in registration order does, wherever the shapes are and however they move.
namespace
{
// Where the queries of a round go: points in a box, sweeps of spheres of radii in a range, at most so
// far.
struct FQueryRegion
{
    // Half sizes of the box around the origin: each coordinate is drawn from minus to plus its
    // Extent. The default reaches 6000 along X and Y, past the 5000 within which the first test
    // places its centres, so some queries begin outside them.
    FVector Extent = FVector(6000, 6000, 1000);
    float MinRadius = 10.f;
    float MaxRadius = 400.f;
    float MaxSweep = 3000.f;
};

class BroadPhaseTest : public FCollisionTest
{
protected:
    // The nearest blocking hit by scanning every primitive in order (the first of equal times wins).
    const UPrimitiveComponent* ScanTrace(const FVector& Start, const FVector& End, float& OutTime) const
    {
        const UPrimitiveComponent* Best = nullptr;
        for (const UPrimitiveComponent* Primitive : World->GetPrimitives())
        {
            FHitResult Hit;
            if (!Primitive->IsQueryable() ||
                Primitive->GetQueryResponse(ECC_Visibility, FCollisionResponseContainer()) != ECR_Block ||
                !Primitive->LineTraceComponent(Hit, Start, End))
                continue;
            // With no Best yet the hit is taken whatever OutTime holds, so one at the very end of
            // the trace still counts though the caller passes 1. After that only a strictly
            // smaller time replaces it, which leaves equal times to the earlier primitive. On a
            // miss OutTime stays as it was.
            if (!Best || Hit.Time < OutTime)
                Best = Primitive, OutTime = Hit.Time;
        }
        return Best;
    }

    // The earliest blocking hit of a swept sphere, then the deepest, then the first registered.
    const UPrimitiveComponent* ScanSweep(const FVector& Start, const FVector& End, float Radius,
                                         float& OutTime) const
    {
        const UPrimitiveComponent* Best = nullptr;
        float BestDepth = 0.f;
        for (const UPrimitiveComponent* Primitive : World->GetPrimitives())
        {
            FHitResult Hit;
            if (!Primitive->IsQueryable() ||
                Primitive->GetQueryResponse(ECC_Pawn, FCollisionResponseContainer()) != ECR_Block ||
                !Primitive->SweepComponent(Hit, Start, End, FQuat::Identity,
                                           FCollisionShape::MakeSphere(Radius)))
                continue;
            // Depth decides only between equal times: after a hit with depth 3, one at the same
            // time with depth 5 replaces it, and another with depth 5 does not. BestDepth has to
            // change together with Best and OutTime, or later ties would be measured against a
            // shape that no longer leads.
            if (!Best || Hit.Time < OutTime || (Hit.Time == OutTime && Hit.PenetrationDepth > BestDepth))
                Best = Primitive, OutTime = Hit.Time, BestDepth = Hit.PenetrationDepth;
        }
        return Best;
    }

    // Takes queryable shapes in the order of GetPrimitives() without looking at their responses to
    // a channel. It can stand against OverlapMultiByChannel only while every shape in the world
    // answers that channel, as those with the BlockAll profile do.
    std::vector<const UPrimitiveComponent*> ScanOverlaps(const FVector& Position, float Radius) const
    {
        std::vector<const UPrimitiveComponent*> Found;
        for (const UPrimitiveComponent* Primitive : World->GetPrimitives())
            if (Primitive->IsQueryable() &&
                Primitive->OverlapComponent(Position, FQuat::Identity, FCollisionShape::MakeSphere(Radius)))
                Found.push_back(Primitive);
        return Found;
    }

    // Each round runs a trace, a sweep and an overlap from the same Start, each by scan and by the
    // world. Random is taken by reference, so a later call goes on in the caller's sequence and
    // asks new questions instead of the same ones. A failed ASSERT leaves this helper only; the
    // calling test carries on with its next step.
    void ExpectQueriesMatchTheScan(std::mt19937& Random, int32 Rounds, const FQueryRegion& Region = {})
    {
        auto Uniform = [&](float Min, float Max)
        { return std::uniform_real_distribution<float>(Min, Max)(Random); };
        const FVector& Reach = Region.Extent;
        auto Point = [&]() {
            return FVector(Uniform(-Reach.X, Reach.X), Uniform(-Reach.Y, Reach.Y),
                           Uniform(-Reach.Z, Reach.Z));
        };
        for (int32 Round = 0; Round < Rounds; ++Round)
        {
            SCOPED_TRACE(Round);
            FVector Start = Point(), End = Point();
            // Along a cell edge of the coarse grid, axis-aligned, now and then.
            if (Round % 7 == 0)
                Start = FVector(-Reach.X, 2000, 0), End = FVector(Reach.X, 2000, 0);
            // Replaces End even when the rule above has set it, so rounds 0 and 77 go straight up
            // or down from (-Reach.X, 2000, 0). With the default Extent such a trace is up to
            // 20000 long and leaves the box the points are drawn from.
            if (Round % 11 == 0)
                End = Start + FVector(0, 0, Uniform(-20 * Reach.Z, 20 * Reach.Z));
            FHitResult Hit;
            float Time = 1.f;
            const UPrimitiveComponent* Expected = ScanTrace(Start, End, Time);
            const bool bHit = World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility);
            ASSERT_EQ(bHit, Expected != nullptr);
            EXPECT_EQ(World->LineTraceTestByChannel(Start, End, ECC_Visibility), bHit);
            if (bHit)
            {
                EXPECT_EQ(Hit.GetComponent(), Expected) << Hit.GetComponent()->GetName().ToUtf8();
                // Compared without a tolerance. Both sides have to run the same arithmetic on the
                // same Start and End; a world that tested a clipped or rescaled segment could
                // differ in the last bits and pick another winner of a tie.
                EXPECT_EQ(Hit.Time, Time);
            }

            const float Radius = Uniform(Region.MinRadius, Region.MaxRadius);
            const FVector SweepEnd = Start + (End - Start).GetSafeNormal() * Uniform(0, Region.MaxSweep);
            Time = 1.f;
            const UPrimitiveComponent* ExpectedSweep = ScanSweep(Start, SweepEnd, Radius, Time);
            const bool bSweepHit = World->SweepSingleByChannel(Hit, Start, SweepEnd, FQuat::Identity,
                                                               ECC_Pawn, FCollisionShape::MakeSphere(Radius));
            ASSERT_EQ(bSweepHit, ExpectedSweep != nullptr);
            if (bSweepHit)
            {
                EXPECT_EQ(Hit.GetComponent(), ExpectedSweep);
                EXPECT_EQ(Hit.Time, Time);
            }

            TArray<FOverlapResult> Overlaps;
            World->OverlapMultiByChannel(Overlaps, Start, FQuat::Identity, ECC_Visibility,
                                         FCollisionShape::MakeSphere(Radius));
            std::vector<const UPrimitiveComponent*> Found;
            for (const FOverlapResult& Overlap : Overlaps)
                Found.push_back(Overlap.GetComponent());
            // Vectors compare by length and element by element, so a shape missing, found twice or
            // found out of order fails here.
            EXPECT_EQ(Found, ScanOverlaps(Start, Radius));
        }
    }
};

// Compares twice with the same shapes, once as registered and once after moves, a resize and
// removals, so stale records of the first placement would show in the second pass. The twins at Z
// 60000 lie above everything the random queries reach, at most 21000, so only the trace at the end
// of the test meets them.
TEST_F(BroadPhaseTest, QueriesAnswerAsAScanOfEveryPrimitiveInOrder)
{
    std::mt19937 Random(11);
    auto Uniform = [&](float Min, float Max)
    { return std::uniform_real_distribution<float>(Min, Max)(Random); };
    std::vector<UPrimitiveComponent*> Shapes;
    for (int32 Index = 0; Index < 300; ++Index)
    {
        const std::string Name = "Shape" + std::to_string(Index);
        AActor* Owner = Spawn(Name.c_str());
        const FVector Location(Uniform(-5000, 5000), Uniform(-5000, 5000), Uniform(-500, 500));
        const FRotator Rotation(Uniform(-40, 40), Uniform(0, 360), Uniform(-40, 40));
        // Mostly small shapes; some over several cells; some walls longer than the grid keeps in cells.
        const float Scale = Index % 10 == 0 ? 1000.f : 150.f;
        switch (Index % 3)
        {
        case 0:
        {
            // Only indices divisible by 3 come here, so the long boxes are those divisible by 75:
            // 0, 75, 150 and 225. Their half length of at least 8000 is more than the 6000 the
            // queries' points reach along an axis.
            const FVector Extent = Index % 25 == 0
                                       ? FVector(Uniform(8000, 20000), Uniform(5, 60), Uniform(5, 60))
                                       : FVector(Uniform(1, Scale), Uniform(1, Scale), Uniform(1, Scale));
            Shapes.push_back(AddBox(Owner, Name.c_str(), Location, Extent, "BlockAll", Rotation));
            break;
        }
        case 1:
            Shapes.push_back(AddSphere(Owner, Name.c_str(), Location, Uniform(1, Scale), "BlockAll"));
            break;
        default:
            Shapes.push_back(AddCapsule(Owner, Name.c_str(), Location, Uniform(1, Scale),
                                        Uniform(1, 2 * Scale), "BlockAll", Rotation));
            break;
        }
    }
    // Two shapes in the same place: the first registered wins the tie.
    AddWall("TwinA", FVector(0, 0, 60000), FVector(100, 100, 100));
    AddWall("TwinB", FVector(0, 0, 60000), FVector(100, 100, 100));
    ExpectQueriesMatchTheScan(Random, 300);

    // Moved across cells, to far away and back, turned, resized, and some gone.
    for (size_t Index = 0; Index < Shapes.size(); Index += 3)
        Shapes[Index]->SetWorldLocationAndRotation(
            FVector(Uniform(-5000, 5000), Uniform(-5000, 5000), Uniform(-500, 500)),
            FRotator(0, Uniform(0, 360), 0));
    for (size_t Index = 1; Index < Shapes.size(); Index += 13)
        Shapes[Index]->SetWorldLocation(FVector(1e9f, 0, 0));
    for (size_t Index = 2; Index < Shapes.size(); Index += 17)
        Shapes[Index]->UnregisterComponent();
    if (USphereComponent* Sphere = Cast<USphereComponent>(Shapes[4]))
        Sphere->SetSphereRadius(3000.f);
    ExpectQueriesMatchTheScan(Random, 300);

    FHitResult Hit;
    // Straight down through both twins: their tops are at 60100, so both are met at 900 of 2000,
    // Time 0.45. The moves and removals since must not have changed which of them comes first.
    ASSERT_TRUE(
        World->LineTraceSingleByChannel(Hit, FVector(0, 0, 61000), FVector(0, 0, 59000), ECC_Visibility));
    EXPECT_EQ(Hit.GetComponent()->GetName(), FString("TwinA"));
}

TEST_F(BroadPhaseTest, ResultsKeepTheOrderOfRegistration)
{
    UBoxComponent* A = AddWall("A", FVector(0, 0, 0), FVector(50, 50, 50));
    UBoxComponent* B = AddWall("B", FVector(0, 0, 0), FVector(50, 50, 50));
    FHitResult Hit;
    ASSERT_TRUE(
        World->LineTraceSingleByChannel(Hit, FVector(-500, 0, 0), FVector(500, 0, 0), ECC_Visibility));
    EXPECT_EQ(Hit.GetComponent(), A);

    // Registered again, A comes last.
    A->UnregisterComponent();
    A->RegisterComponent();
    ASSERT_TRUE(
        World->LineTraceSingleByChannel(Hit, FVector(-500, 0, 0), FVector(500, 0, 0), ECC_Visibility));
    EXPECT_EQ(Hit.GetComponent(), B);
    TArray<FOverlapResult> Overlaps;
    World->OverlapMultiByChannel(Overlaps, FVector::ZeroVector, FQuat::Identity, ECC_Visibility,
                                 FCollisionShape::MakeSphere(10.f));
    ASSERT_EQ(Overlaps.Num(), 2);
    EXPECT_EQ(Overlaps[0].GetComponent(), B);
    EXPECT_EQ(Overlaps[1].GetComponent(), A);
    EXPECT_EQ(World->GetPrimitives().Num(), 2);
    EXPECT_EQ(World->GetPrimitives()[0], B);
    EXPECT_EQ(World->GetPrimitives()[1], A);
}

TEST_F(BroadPhaseTest, OverlapsFollowMovesAcrossTheGridAndOutOfIt)
{
    UBoxComponent* Trigger =
        AddWall("Trigger", FVector(7000, 7000, 0), FVector(100, 100, 100), {}, "Trigger");
    // This plate, 200000 wide, is met far from its centre, at (50000, -50000), where a lookup by
    // its centre alone would miss it.
    UBoxComponent* Huge = AddWall("Huge", FVector(0, 0, -100000), FVector(100000, 100000, 10), {}, "Trigger");
    USphereComponent* Mover = AddSphere(Spawn("Mover"), "Mover", FVector(0, 0, 0), 20.f, "OverlapAll");
    EXPECT_FALSE(Mover->IsOverlappingComponent(Trigger));

    Mover->SetWorldLocation(FVector(7050, 6950, 50));
    EXPECT_TRUE(Mover->IsOverlappingComponent(Trigger));
    EXPECT_TRUE(Trigger->IsOverlappingComponent(Mover));

    Mover->SetWorldLocation(FVector(5e8f, 0, 0)); // past the grid
    EXPECT_FALSE(Mover->IsOverlappingComponent(Trigger));
    Mover->SetWorldLocation(FVector(50000, -50000, -100000));
    EXPECT_TRUE(Mover->IsOverlappingComponent(Huge));
    Mover->SetWorldLocation(FVector(7050, 7050, 0));
    EXPECT_TRUE(Mover->IsOverlappingComponent(Trigger));
    EXPECT_FALSE(Mover->IsOverlappingComponent(Huge));
}

// Characters and props of a crowd are kept in the fine cells and the floors and walls under them in the
// coarse ones; the queries among them answer as the scan does, ties included, as they move, grow out of
// the fine cells and shrink back.
TEST_F(BroadPhaseTest, QueriesInACrowdOfSmallShapesAnswerAsAScanInOrder)
{
    std::mt19937 Random(5);
    auto Uniform = [&](float Min, float Max)
    { return std::uniform_real_distribution<float>(Min, Max)(Random); };
    AddWall("Floor", FVector(0, 0, -20), FVector(2000, 2000, 20));
    AddWall("WallNorth", FVector(0, 1300, 100), FVector(1500, 30, 200));
    // Lies below the region of the queries, which ends at Z -400. Only the upright traces of every
    // eleventh round get there: with a Reach.Z of 400 they are up to 8000 long, and those that
    // start under Floor and go down can pass Z -5000.
    AddWall("Ground", FVector(0, 0, -5000), FVector(60000, 60000, 10));
    std::vector<UPrimitiveComponent*> Crowd;
    for (int32 Index = 0; Index < 400; ++Index)
    {
        const std::string Name = "Crowd" + std::to_string(Index);
        AActor* Owner = Spawn(Name.c_str());
        // Now and then on the very spot of the one before: a tie for every query that meets them.
        const FVector Location = Index % 9 == 8
                                     ? Crowd.back()->GetComponentLocation()
                                     : FVector(Uniform(-1200, 1200), Uniform(-1200, 1200), Uniform(0, 300));
        // Tested before the remainders by 3, since 8, 17, 26 and so on also have remainder 2 and
        // would become boxes. The first of them is Index 8, so Crowd.back() above always has an
        // element to read.
        if (Index % 9 == 8)
            Crowd.push_back(AddCapsule(Owner, Name.c_str(), Location, 34.f, 88.f, "BlockAll"));
        else if (Index % 3 == 0)
            Crowd.push_back(AddCapsule(Owner, Name.c_str(), Location, Uniform(20, 60), Uniform(60, 100),
                                       "BlockAll", FRotator(0, Uniform(0, 360), 0)));
        else if (Index % 3 == 1)
            Crowd.push_back(AddSphere(Owner, Name.c_str(), Location, Uniform(5, 60), "BlockAll"));
        else
            Crowd.push_back(AddBox(Owner, Name.c_str(), Location,
                                   FVector(Uniform(5, 60), Uniform(5, 60), Uniform(5, 200)), "BlockAll",
                                   FRotator(0, Uniform(0, 90), 0)));
        // This one, a sphere, moves after it is registered, and the capsule that follows reads its
        // place through Crowd.back(): Index 7 goes to some spot at Z 100 and Index 8 is then built
        // there.
        if (Index % 9 == 7)
            Crowd.back()->SetWorldLocation(FVector(Uniform(-1200, 1200), Uniform(-1200, 1200), 100));
    }
    for (int32 Index = 8; Index < 400; Index += 9)
        Crowd[static_cast<size_t>(Index - 1)]->SetWorldLocation(
            Crowd[static_cast<size_t>(Index)]->GetComponentLocation());
    FQueryRegion Region;
    Region.Extent = FVector(1400, 1400, 400);
    Region.MinRadius = 5.f;
    Region.MaxRadius = 120.f;
    Region.MaxSweep = 600.f;
    ExpectQueriesMatchTheScan(Random, 400, Region);

    // A crowd's frames: steps of a few centimetres, many of them over the edge of a cell.
    for (int32 Step = 0; Step < 40; ++Step)
        for (size_t Index = Step % 3; Index < Crowd.size(); Index += 3)
            Crowd[Index]->AddWorldOffset(FVector(Uniform(-8, 8), Uniform(-8, 8), Uniform(-2, 2)));
    // Each shape has been moved 13 or 14 times by now with no comparison between, so an error in
    // following a small move has had time to add up.
    ExpectQueriesMatchTheScan(Random, 200, Region);

    // Walked a little, some far, some grown out of the fine cells (and one out of every cell) and back,
    // some gone.
    for (size_t Index = 0; Index < Crowd.size(); Index += 2)
        Crowd[Index]->AddWorldOffset(FVector(Uniform(-150, 150), Uniform(-150, 150), 0));
    for (size_t Index = 1; Index < Crowd.size(); Index += 31)
        Crowd[Index]->SetWorldLocation(FVector(Uniform(-1e6f, 1e6f), 0, 0));
    // 4 and 21 leave remainders 1 and 0 by 3, so each Index here is a sphere. Odd ones such as 25
    // grow to 500, even ones such as 4 and 46 to 30000. The latter hold the whole region, so every
    // sweep starts inside several shapes and equal times are settled by depth.
    for (size_t Index = 4; Index < Crowd.size(); Index += 21)
        if (USphereComponent* Sphere = Cast<USphereComponent>(Crowd[Index]))
            Sphere->SetSphereRadius(Index % 2 ? 500.f : 30000.f);
    ExpectQueriesMatchTheScan(Random, 200, Region);
    for (size_t Index = 4; Index < Crowd.size(); Index += 21)
        if (USphereComponent* Sphere = Cast<USphereComponent>(Crowd[Index]))
            Sphere->SetSphereRadius(40.f);
    for (size_t Index = 5; Index < Crowd.size(); Index += 23)
        Crowd[Index]->UnregisterComponent();
    ExpectQueriesMatchTheScan(Random, 200, Region);
}

TEST_F(BroadPhaseTest, TiesAmongSmallShapesGoToTheFirstRegistered)
{
    // One gone before them leaves them in their cells in another order than the one they came in.
    UCapsuleComponent* Gone = AddCapsule(Spawn("Gone"), "Gone", FVector(0, 0, 0), 34.f, 88.f, "BlockAll");
    UCapsuleComponent* A = AddCapsule(Spawn("A"), "A", FVector(0, 0, 0), 34.f, 88.f, "BlockAll");
    UCapsuleComponent* B = AddCapsule(Spawn("B"), "B", FVector(0, 0, 0), 34.f, 88.f, "BlockAll");
    Gone->UnregisterComponent();
    // Crowded by more small shapes around, each in cells of its own.
    for (int32 Index = 0; Index < 40; ++Index)
    {
        const std::string Name = "Other" + std::to_string(Index);
        // Five rows of eight, 70 apart, X from -280 to 210 and Y from 80 to 360. The nearest, at
        // (0, 80), leaves its surface 60 from the origin, so neither query below reaches them and
        // the answers hold A and B alone.
        AddSphere(Spawn(Name.c_str()), Name.c_str(),
                  FVector(static_cast<float>(Index % 8) * 70.f - 280.f,
                          static_cast<float>(Index / 8) * 70.f + 80.f, 0),
                  20.f, "BlockAll");
    }
    // A sphere of radius 10 comes along Y and touches the capsules of radius 34 at Y -44, after
    // 256 of 300, both at the same time. It returns null on a miss, which then fails the
    // comparison.
    auto SweepHits = [&]()
    {
        FHitResult Hit;
        const bool bHit =
            World->SweepSingleByChannel(Hit, FVector(0, -300, 0), FVector(0, 0, 0), FQuat::Identity, ECC_Pawn,
                                        FCollisionShape::MakeSphere(10.f));
        return bHit ? Hit.GetComponent() : nullptr;
    };
    auto OverlapOrder = [&]()
    {
        TArray<FOverlapResult> Overlaps;
        World->OverlapMultiByChannel(Overlaps, FVector::ZeroVector, FQuat::Identity, ECC_Visibility,
                                     FCollisionShape::MakeSphere(5.f));
        std::vector<const UPrimitiveComponent*> Found;
        for (const FOverlapResult& Overlap : Overlaps)
            Found.push_back(Overlap.GetComponent());
        return Found;
    };
    EXPECT_EQ(SweepHits(), A);
    EXPECT_EQ(OverlapOrder(), (std::vector<const UPrimitiveComponent*>{A, B}));

    A->UnregisterComponent();
    A->RegisterComponent();
    EXPECT_EQ(SweepHits(), B);
    EXPECT_EQ(OverlapOrder(), (std::vector<const UPrimitiveComponent*>{B, A}));
}

// The begin events of a move onto many small triggers come in the order they were registered, whatever
// cells they are in.
TEST_F(BroadPhaseTest, OverlapsBeginInTheOrderOfRegistration)
{
    std::mt19937 Random(3);
    auto Uniform = [&](float Min, float Max)
    { return std::uniform_real_distribution<float>(Min, Max)(Random); };
    std::vector<UPrimitiveComponent*> Triggers;
    for (int32 Index = 0; Index < 60; ++Index)
    {
        const std::string Name = "Trigger" + std::to_string(Index);
        Triggers.push_back(AddSphere(Spawn(Name.c_str()), Name.c_str(),
                                     FVector(Uniform(-400, 400), Uniform(-400, 400), Uniform(-100, 100)),
                                     Uniform(10, 40), "OverlapAll"));
    }
    Triggers.push_back(AddWall("Zone", FVector(0, 0, 0), FVector(1000, 1000, 100), {}, "OverlapAll"));
    // Registered last and out of reach of the zone, which ends at X 1000, so every overlap begins
    // with the single move below.
    USphereComponent* Mover = AddSphere(Spawn("Mover"), "Mover", FVector(5000, 0, 0), 300.f, "OverlapAll");
    std::vector<const UPrimitiveComponent*> Begun;
    Mover->SetWorldLocation(FVector(100, -50, 0));
    for (const FOverlapInfo& Info : Mover->GetOverlapInfos())
        Begun.push_back(Info.OverlapComponent.Get());

    std::vector<const UPrimitiveComponent*> Expected;
    for (const UPrimitiveComponent* Primitive : World->GetPrimitives())
        if (UPrimitiveComponent::ShouldComponentsOverlap(Mover, Primitive))
            Expected.push_back(Primitive);
    // An order of few elements would prove little, so the seed has to give more than five
    // overlaps.
    ASSERT_GT(Expected.size(), 5u);
    EXPECT_EQ(Begun, Expected);
}
} // namespace
