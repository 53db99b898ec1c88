#include "CollisionTestFixture.h"

#include <random>
#include <vector>

// The world's queries go through its broad phase; they must answer exactly as a scan over every primitive
// in registration order does, wherever the shapes are and however they move.
namespace
{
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
            if (!Best || Hit.Time < OutTime || (Hit.Time == OutTime && Hit.PenetrationDepth > BestDepth))
                Best = Primitive, OutTime = Hit.Time, BestDepth = Hit.PenetrationDepth;
        }
        return Best;
    }

    std::vector<const UPrimitiveComponent*> ScanOverlaps(const FVector& Position, float Radius) const
    {
        std::vector<const UPrimitiveComponent*> Found;
        for (const UPrimitiveComponent* Primitive : World->GetPrimitives())
            if (Primitive->IsQueryable() &&
                Primitive->OverlapComponent(Position, FQuat::Identity, FCollisionShape::MakeSphere(Radius)))
                Found.push_back(Primitive);
        return Found;
    }

    void ExpectQueriesMatchTheScan(std::mt19937& Random, int32 Rounds)
    {
        auto Uniform = [&](float Min, float Max)
        { return std::uniform_real_distribution<float>(Min, Max)(Random); };
        auto Point = [&]()
        { return FVector(Uniform(-6000, 6000), Uniform(-6000, 6000), Uniform(-1000, 1000)); };
        for (int32 Round = 0; Round < Rounds; ++Round)
        {
            SCOPED_TRACE(Round);
            FVector Start = Point(), End = Point();
            // Along a cell edge of the grid, axis-aligned, now and then.
            if (Round % 7 == 0)
                Start = FVector(-6000, 2000, 0), End = FVector(6000, 2000, 0);
            if (Round % 11 == 0)
                End = Start + FVector(0, 0, Uniform(-20000, 20000));
            FHitResult Hit;
            float Time = 1.f;
            const UPrimitiveComponent* Expected = ScanTrace(Start, End, Time);
            const bool bHit = World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility);
            ASSERT_EQ(bHit, Expected != nullptr);
            EXPECT_EQ(World->LineTraceTestByChannel(Start, End, ECC_Visibility), bHit);
            if (bHit)
            {
                EXPECT_EQ(Hit.GetComponent(), Expected) << Hit.GetComponent()->GetName().ToUtf8();
                EXPECT_EQ(Hit.Time, Time);
            }

            const float Radius = Uniform(10, 400);
            const FVector SweepEnd = Start + (End - Start).GetSafeNormal() * Uniform(0, 3000);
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
            EXPECT_EQ(Found, ScanOverlaps(Start, Radius));
        }
    }
};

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
} // namespace
