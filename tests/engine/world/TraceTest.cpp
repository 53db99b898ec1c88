/*
 * Checks the world's collision queries and swept actor moves against contact points worked out by
 * geometry. Tests place shapes through the collision fixture, run a line trace, a sweep, an
 * overlap query or an actor move, and compare the hit's component, distance, time and normal. Line
 * traces run from a table of cases; sweeps and moves use upright capsules, boxes and spheres with
 * short sums for the contact. Shapes stay in the world until their actor is destroyed, so loops
 * that reuse a place clear it after each case. A hit recorder is bound to component hit events to
 * show who is told about a blocked move, and in what order.
 */
#include "CollisionTestFixture.h"
#include "Reflection.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Counts the hits a component reports.
class UTraceTestHitRecorder : public UObject
{
    DECLARE_CLASS(UTraceTestHitRecorder, UObject)
public:
    // Kept in the order of the calls, so a test can check who was told first as well as how often.
    std::vector<std::string> Hits;
    void OnHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
               FVector Impulse, const FHitResult& Hit)
    {
        (void)OtherActor;
        (void)Impulse;
        (void)Hit;
        // The component that reports comes first and the one it met second, so the two sides of
        // one contact give different lines.
        Hits.push_back(HitComponent->GetName().ToUtf8() + " hit " + OtherComp->GetName().ToUtf8());
    }
};

IMPLEMENT_CLASS(UTraceTestHitRecorder, "/Script/QuobelTests")
void UTraceTestHitRecorder::RegisterClass(TClassBuilder<UTraceTestHitRecorder>& C)
{
    // OnHit is registered here because it is bound with AddDynamic as a handler for component
    // hits.
    C.Function(MEMBER(OnHit));
}

enum class EShape
{
    Box,
    Sphere,
    Capsule
};

// One line trace against one shape. Distance and Normal are compared only when bHit is true, so
// misses leave them at zero.
struct FTraceCase
{
    // Also names the spawned actor and labels the failures of the case.
    const char* Name;
    EShape Shape;
    FVector Location;
    FRotator Rotation;
    FVector Size; // box: extent; sphere: X radius; capsule: X radius, Y half height
    FVector Start;
    FVector End;
    bool bHit;
    // Measured along the trace from Start to the surface, not to the shape's centre.
    float Distance;
    FVector Normal;
};

// Sine and cosine of 45 degrees: the size of both normal components on a face turned by that
// angle.
constexpr float Diagonal = 0.70710678f;

// Turned box: the half diagonal is 50 * sqrt(2) = 70.71, so the near edge is at X 429.29, and 20
// to the side the face lies 20 further back, at 449.29. Sphere off centre: sqrt(50 * 50 - 30 * 30)
// = 40, so the hit is at 300 - 40 = 260. Capsule hemisphere: the cap's centre is at Z 60 - 20 =
// 40, so at Z 50 the ray is 10 above it and meets the cap sqrt(400 - 100) = 17.32 before X 200,
// with a normal Z of 10 / 20.
const FTraceCase TraceCases[] = {
    {"box face", EShape::Box, {500, 0, 0}, {}, {50, 50, 50}, {0, 0, 0}, {1000, 0, 0}, true, 450, {-1, 0, 0}},
    {"box from above",
     EShape::Box,
     {500, 0, 0},
     {},
     {50, 50, 50},
     {500, 10, 500},
     {500, 10, -500},
     true,
     450,
     {0, 0, 1}},
    {"box passed by", EShape::Box, {500, 0, 0}, {}, {50, 50, 50}, {0, 60, 0}, {1000, 60, 0}, false, 0, {}},
    {"box short of it", EShape::Box, {500, 0, 0}, {}, {50, 50, 50}, {0, 0, 0}, {440, 0, 0}, false, 0, {}},
    {"turned box",
     EShape::Box,
     {500, 0, 0},
     {0, 45, 0},
     {50, 50, 50},
     {0, 20, 0},
     {1000, 20, 0},
     true,
     500.f - 20.f - 70.710678f + 40.f,
     {-Diagonal, Diagonal, 0}},
    {"rolled box",
     EShape::Box,
     {0, 0, 0},
     {0, 0, 45},
     {50, 50, 50},
     {0, -20, 200},
     {0, -20, -200},
     true,
     200.f - 70.710678f + 20.f,
     {0, -Diagonal, Diagonal}},
    {"sphere centre",
     EShape::Sphere,
     {300, 0, 0},
     {},
     {50, 0, 0},
     {0, 0, 0},
     {1000, 0, 0},
     true,
     250,
     {-1, 0, 0}},
    {"sphere off centre",
     EShape::Sphere,
     {300, 0, 0},
     {},
     {50, 0, 0},
     {0, 30, 0},
     {1000, 30, 0},
     true,
     260,
     {-0.8f, 0.6f, 0}},
    {"sphere passed by",
     EShape::Sphere,
     {300, 0, 0},
     {},
     {50, 0, 0},
     {0, 51, 0},
     {1000, 51, 0},
     false,
     0,
     {}},
    {"capsule side",
     EShape::Capsule,
     {200, 0, 0},
     {},
     {20, 60, 0},
     {0, 0, 30},
     {1000, 0, 30},
     true,
     180,
     {-1, 0, 0}},
    {"capsule top",
     EShape::Capsule,
     {200, 0, 0},
     {},
     {20, 60, 0},
     {200, 0, 200},
     {200, 0, -200},
     true,
     140,
     {0, 0, 1}},
    {"capsule hemisphere",
     EShape::Capsule,
     {200, 0, 0},
     {},
     {20, 60, 0},
     {0, 0, 50},
     {1000, 0, 50},
     true,
     200.f - std::sqrt(300.f),
     {-std::sqrt(300.f) / 20.f, 0, 0.5f}},
    {"capsule above", EShape::Capsule, {200, 0, 0}, {}, {20, 60, 0}, {0, 0, 61}, {1000, 0, 61}, false, 0, {}},
    {"capsule beside",
     EShape::Capsule,
     {200, 0, 0},
     {},
     {20, 60, 0},
     {200, 25, 200},
     {200, 25, -200},
     false,
     0,
     {}},
    {"capsule lying down",
     EShape::Capsule,
     {200, 0, 0},
     {0, 0, 90},
     {20, 60, 0},
     {200, 35, 200},
     {200, 35, -200},
     true,
     180,
     {0, 0, 1}},
};

class TraceTest : public FCollisionTest
{
protected:
    UPrimitiveComponent* AddCaseShape(const FTraceCase& Case)
    {
        // Each shape gets an actor of its own, so destroying the owner after the case removes the
        // shape with it.
        AActor* Owner = Spawn(Case.Name);
        switch (Case.Shape)
        {
        case EShape::Box:
            return AddBox(Owner, "Shape", Case.Location, Case.Size, "BlockAll", Case.Rotation);
        case EShape::Sphere:
            return AddSphere(Owner, "Shape", Case.Location, Case.Size.X, "BlockAll");
        case EShape::Capsule:
            return AddCapsule(Owner, "Shape", Case.Location, Case.Size.X, Case.Size.Y, "BlockAll",
                              Case.Rotation);
        }
        // Reached only by a value outside the three enumerators.
        return nullptr;
    }
};
} // namespace

TEST_F(TraceTest, LineTracesAgainstEachShape)
{
    for (const FTraceCase& Case : TraceCases)
    {
        SCOPED_TRACE(Case.Name);
        UPrimitiveComponent* Shape = AddCaseShape(Case);
        FHitResult Hit;
        const bool bHit = World->LineTraceSingleByChannel(Hit, Case.Start, Case.End, ECC_Visibility);
        EXPECT_EQ(bHit, Case.bHit);
        // The variant that returns no hit details must give the same answer for the same segment.
        EXPECT_EQ(World->LineTraceTestByChannel(Case.Start, Case.End, ECC_Visibility), Case.bHit);
        // The ends of the trace are filled in for misses too, so these checks stand outside the
        // branch.
        EXPECT_EQ(Hit.TraceStart, Case.Start);
        EXPECT_EQ(Hit.TraceEnd, Case.End);
        if (Case.bHit)
        {
            EXPECT_TRUE(Hit.bBlockingHit);
            EXPECT_FALSE(Hit.bStartPenetrating);
            EXPECT_NEAR(Hit.Distance, Case.Distance, 0.01f);
            // Time is the fraction of the whole segment: 450 of 1000 for the first case gives
            // 0.45.
            EXPECT_NEAR(Hit.Time, Case.Distance / (Case.End - Case.Start).Size(), 1e-4f);
            EXPECT_TRUE(Hit.Normal.Equals(Case.Normal, 1e-3f)) << Hit.Normal.ToString().ToUtf8();
            EXPECT_EQ(Hit.ImpactNormal, Hit.Normal);
            // A line has no thickness, so the place where it stops and the point it touches are
            // the same. For sweeps the two differ.
            EXPECT_EQ(Hit.Location, Hit.ImpactPoint);
            EXPECT_TRUE(Hit.Location.Equals(
                Case.Start + (Case.End - Case.Start).GetSafeNormal() * Case.Distance, 0.01f));
            EXPECT_EQ(Hit.GetComponent(), Shape);
            EXPECT_EQ(Hit.GetActor(), Shape->GetOwner());
        }
        else
            EXPECT_FALSE(Hit.bBlockingHit);
        // Many cases share the same place, so a shape left behind would be hit by the next trace.
        Shape->GetOwner()->Destroy();
    }
}

TEST_F(TraceTest, NearestBlockingHitWinsAndIgnoredOnesAreSkipped)
{
    // The farther wall is added first, so an answer that merely followed the order of creation
    // would fail.
    UBoxComponent* Far = AddWall("Far", FVector(600, 0, 0), FVector(50));
    UBoxComponent* Near = AddWall("Near", FVector(300, 0, 0), FVector(50));
    FHitResult Hit;
    ASSERT_TRUE(
        World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility));
    EXPECT_EQ(Hit.GetComponent(), Near);
    // The near wall's front face is at 300 - 50 = 250.
    EXPECT_NEAR(Hit.Distance, 250.f, 0.01f);

    // Ignores by actor, while the next query ignores by component; both ways have to work.
    const FCollisionQueryParams IgnoreNearActor(NAME_None, false, Near->GetOwner());
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility,
                                                IgnoreNearActor));
    EXPECT_EQ(Hit.GetComponent(), Far);

    FCollisionQueryParams IgnoreBothComponents;
    IgnoreBothComponents.AddIgnoredComponent(Near);
    IgnoreBothComponents.AddIgnoredComponent(Far);
    EXPECT_FALSE(World->LineTraceTestByChannel(FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility,
                                               IgnoreBothComponents));

    // An owner with its collision off, and a shape without collision, are not there for queries.
    Near->GetOwner()->SetActorEnableCollision(false);
    Far->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    EXPECT_FALSE(World->LineTraceTestByChannel(FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility));
    Near->GetOwner()->SetActorEnableCollision(true);
    // Only the near owner gets its collision back. The far wall stays off, so this hit can come
    // from Near alone, and the last trace, after Near is destroyed, finds nothing.
    EXPECT_TRUE(World->LineTraceTestByChannel(FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility));

    // Gone once destroyed.
    Near->GetOwner()->Destroy();
    EXPECT_FALSE(World->GetPrimitives().Contains(Near));
    EXPECT_FALSE(World->LineTraceTestByChannel(FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility));
}

TEST_F(TraceTest, ChannelResponsesDecideWhatBlocks)
{
    // The pawn stands in front of the wall, so the component that is hit tells whether the channel
    // passes pawns.
    UCapsuleComponent* Pawn = AddCapsule(Spawn("Pawn"), "Capsule", FVector(200, 0, 0), 22, 44, "Pawn");
    UBoxComponent* Wall = AddWall("Wall", FVector(600, 0, 0), FVector(50));
    const FVector Start = FVector::ZeroVector, End(1000, 0, 0);
    FHitResult Hit;

    // Sight lines pass pawns; cameras and pawns do not.
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
    EXPECT_EQ(Hit.GetComponent(), Wall);
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Camera));
    EXPECT_EQ(Hit.GetComponent(), Pawn);
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Pawn));
    EXPECT_EQ(Hit.GetComponent(), Pawn);

    // The query's own response to an object type counts too: the weaker one decides.
    FCollisionResponseParams IgnorePawns;
    IgnorePawns.CollisionResponse.SetResponse(ECC_Pawn, ECR_Ignore);
    // The same camera trace stopped at the pawn above. The capsule still blocks that channel, but
    // the query now ignores pawns, and so the trace reaches the wall.
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Camera,
                                                FCollisionQueryParams::DefaultQueryParam, IgnorePawns));
    EXPECT_EQ(Hit.GetComponent(), Wall);

    // A trigger only overlaps: never a blocking hit.
    AddBox(Spawn("Trigger"), "Trigger", FVector(100, 0, 0), FVector(20), "Trigger");
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
    EXPECT_EQ(Hit.GetComponent(), Wall);
}

TEST_F(TraceTest, TraceStartingInsideHitsAtOnce)
{
    UBoxComponent* Box = AddWall("Box", FVector::ZeroVector, FVector(50));
    FHitResult Hit;
    // The start lies inside the box, which reaches from -50 to 50.
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(10, 0, 0), FVector(500, 0, 0), ECC_Visibility));
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_TRUE(Hit.bStartPenetrating);
    EXPECT_EQ(Hit.Time, 0.f);
    EXPECT_EQ(Hit.Distance, 0.f);
    EXPECT_EQ(Hit.Location, FVector(10, 0, 0));
    // The normal is the reversed trace direction and not that of the nearest face, which here
    // would be +X.
    EXPECT_TRUE(Hit.Normal.Equals(FVector(-1, 0, 0), 1e-6f)) << "against the trace";
    EXPECT_EQ(Hit.GetComponent(), Box);
    // It blocks but has no usable point of entry, so code that asks for a valid blocking hit must
    // not accept it.
    EXPECT_FALSE(Hit.IsValidBlockingHit());

    // A trace of no length hits nothing, even from inside.
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(10, 0, 0), FVector(10, 0, 0), ECC_Visibility));
    // Hit still held the blocking result from above, so this also shows that a miss overwrites the
    // old values.
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_FALSE(World->LineTraceTestByChannel(FVector(10, 0, 0), FVector(10, 0, 0), ECC_Visibility));
}

TEST_F(TraceTest, MultiTraceReturnsOverlapsBeforeTheBlockNearestFirst)
{
    // Second is farther along the trace but is added before First, so the order of the results has
    // to come from distance.
    UBoxComponent* Second = AddBox(Spawn("Second"), "Second", FVector(200, 0, 0), FVector(20), "Trigger");
    UBoxComponent* First = AddBox(Spawn("First"), "First", FVector(100, 0, 0), FVector(20), "Trigger");
    UBoxComponent* Wall = AddWall("Wall", FVector(400, 0, 0), FVector(20));
    AddBox(Spawn("Behind"), "Behind", FVector(500, 0, 0), FVector(20), "Trigger");

    TArray<FHitResult> Hits;
    EXPECT_TRUE(
        World->LineTraceMultiByChannel(Hits, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility));
    // Two triggers and the wall. Behind, at 500, lies past the blocking hit at 380 and is left
    // out.
    ASSERT_EQ(Hits.Num(), 3);
    EXPECT_EQ(Hits[0].GetComponent(), First);
    EXPECT_FALSE(Hits[0].bBlockingHit);
    EXPECT_NEAR(Hits[0].Distance, 80.f, 0.01f);
    EXPECT_EQ(Hits[1].GetComponent(), Second);
    EXPECT_EQ(Hits[2].GetComponent(), Wall);
    EXPECT_TRUE(Hits[2].bBlockingHit);

    Wall->GetOwner()->Destroy();
    // The return value tells whether something blocked, not whether the list has entries: it is
    // false here with three overlaps, Behind now among them.
    EXPECT_FALSE(
        World->LineTraceMultiByChannel(Hits, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility));
    EXPECT_EQ(Hits.Num(), 3) << "every overlap when nothing blocks";
}

TEST_F(TraceTest, BadInputsHitNothingAndSaySo)
{
    // The wall stands across the path from -100 to 100, so the query with the bad channel would
    // have something to hit if it were carried out.
    AddWall("Wall", FVector::ZeroVector, FVector(50));
    FHitResult Hit;
    const FVector Bad(std::nanf(""), 0, 0);
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Bad, FVector(100, 0, 0), ECC_Visibility));
    EXPECT_TRUE(LogContains("not a finite location"));
    EXPECT_FALSE(World->SweepTestByChannel(FVector(-100, 0, 0), Bad, FQuat::Identity, ECC_Pawn,
                                           FCollisionShape::MakeSphere(10)));
    EXPECT_FALSE(
        World->OverlapBlockingTestByChannel(Bad, FQuat::Identity, ECC_Pawn, FCollisionShape::MakeSphere(10)));
    // Both ends are finite here, so the channel number alone makes the query fail.
    EXPECT_FALSE(World->LineTraceTestByChannel(FVector(-100, 0, 0), FVector(100, 0, 0),
                                               static_cast<ECollisionChannel>(40)));
    EXPECT_TRUE(LogContains("40 is not a collision channel"));
}

// ---- Sweeps ----

TEST_F(TraceTest, CapsuleSweepLandsOnAFloor)
{
    // The centre is 50 below zero and the half height is 50, so the top of the floor is at Z 0.
    UBoxComponent* Floor = AddWall("Floor", FVector(0, 0, -50), FVector(1000, 1000, 50));
    const FCollisionShape Capsule = FCollisionShape::MakeCapsule(22, 44);
    FHitResult Hit;
    ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(0, 0, 200), FVector(0, 0, -200), FQuat::Identity,
                                            ECC_Pawn, Capsule));
    EXPECT_EQ(Hit.GetComponent(), Floor);
    EXPECT_FALSE(Hit.bStartPenetrating);
    // The capsule touches when its centre is 44 above the floor. It has then covered 156 of 400, a
    // time of 0.39.
    EXPECT_NEAR(Hit.Time, (200.f - 44.f) / 400.f, 1e-4f);
    EXPECT_TRUE(Hit.Location.Equals(FVector(0, 0, 44), 0.02f)) << "the capsule's centre where it touches";
    // Location is the centre of the swept shape, while ImpactPoint lies on the surface it met, 44
    // lower.
    EXPECT_NEAR(Hit.ImpactPoint.Z, 0.f, 0.02f);
    EXPECT_TRUE(Hit.Normal.Equals(FVector::UpVector, 1e-4f));

    // Resting on it, it slides along freely; pushed into it, it stops at once.
    EXPECT_FALSE(World->SweepTestByChannel(FVector(0, 0, 44.5f), FVector(300, 0, 44.5f), FQuat::Identity,
                                           ECC_Pawn, Capsule));
    // The gap is only 0.005, and the move sinks by about 4. By plain geometry, contact would come
    // after about 0.1 percent of the way, but so close to the surface the hit is reported at time
    // 0, without counting as penetration.
    ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(0, 0, 44.005f), FVector(300, 0, 40), FQuat::Identity,
                                            ECC_Pawn, Capsule));
    EXPECT_EQ(Hit.Time, 0.f);
    EXPECT_FALSE(Hit.bStartPenetrating);
}

TEST_F(TraceTest, CapsuleSweepsIntoWalls)
{
    struct FCase
    {
        const char* Name;
        FRotator WallRotation;
        FVector Start;
        FVector End;
        // Head on and at an angle share a time, since only the way along X counts against this
        // face: 228 / 500 = 0.456. For the turned wall the centre stays 50 + 22 = 72 from the
        // wall's middle plane; along X that is 72 / cos(30) = 83.14, so contact is at X 216.86 and
        // time 0.434.
        float Time;
        FVector Normal;
    };
    // The wall's near face is 50 in front of its centre at X 300; the capsule touches it 22 before that.
    const FCase Cases[] = {
        {"head on", {}, {0, 0, 100}, {500, 0, 100}, (250.f - 22.f) / 500.f, {-1, 0, 0}},
        {"at an angle", {}, {0, -200, 100}, {500, 300, 100}, (250.f - 22.f) / 500.f, {-1, 0, 0}},
        {"turned wall",
         {0, 30, 0},
         {0, 0, 100},
         {500, 0, 100},
         (300.f - (50.f + 22.f) / std::cos(FMath::DegreesToRadians(30.f))) / 500.f,
         {-std::cos(FMath::DegreesToRadians(30.f)), -0.5f, 0}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UBoxComponent* Wall =
            AddWall(Case.Name, FVector(300, 0, 100), FVector(50, 400, 200), Case.WallRotation);
        FHitResult Hit;
        ASSERT_TRUE(World->SweepSingleByChannel(Hit, Case.Start, Case.End, FQuat::Identity, ECC_Pawn,
                                                FCollisionShape::MakeCapsule(22, 44)));
        EXPECT_EQ(Hit.GetComponent(), Wall);
        EXPECT_NEAR(Hit.Time, Case.Time, 1e-4f);
        EXPECT_TRUE(Hit.Normal.Equals(Case.Normal, 1e-3f)) << Hit.Normal.ToString().ToUtf8();
        // The centre at contact must lie on the straight path from start to end, at the fraction
        // the hit reports.
        EXPECT_TRUE(Hit.Location.Equals(Case.Start + (Case.End - Case.Start) * Hit.Time, 1e-3f));
        // The next wall goes to the same place, so this one has to go first.
        Wall->GetOwner()->Destroy();
    }
}

TEST_F(TraceTest, SweepStartingInsideReportsHowToGetOut)
{
    AddWall("Floor", FVector(0, 0, -50), FVector(1000, 1000, 50));
    FHitResult Hit;
    // The capsule's bottom is 14 below the floor's top.
    ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(0, 0, 30), FVector(100, 0, 30), FQuat::Identity,
                                            ECC_Pawn, FCollisionShape::MakeCapsule(22, 44)));
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_TRUE(Hit.bStartPenetrating);
    EXPECT_EQ(Hit.Time, 0.f);
    EXPECT_EQ(Hit.Location, FVector(0, 0, 30));
    EXPECT_TRUE(Hit.Normal.Equals(FVector::UpVector, 1e-4f));
    // The centre is at 30 and the half height is 44, so moving up by 14 along the normal brings
    // the capsule level with the floor.
    EXPECT_NEAR(Hit.PenetrationDepth, 14.f, 1e-3f);

    // A box sunk deep into a thin box gets the shortest way out.
    AddWall("Slab", FVector(1000, 0, 500), FVector(100, 100, 10));
    // The slab's top is at 510 and the box's bottom at 515 - 20 = 495, so the way up is 15, far
    // shorter than leaving by a side. The sweep itself heads out upwards, and the query reports
    // the starting overlap all the same.
    ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(1000, 0, 515), FVector(1000, 0, 600),
                                            FQuat::Identity, ECC_Pawn,
                                            FCollisionShape::MakeBox(FVector(20))));
    EXPECT_TRUE(Hit.bStartPenetrating);
    EXPECT_TRUE(Hit.Normal.Equals(FVector::UpVector, 1e-4f));
    EXPECT_NEAR(Hit.PenetrationDepth, 15.f, 1e-3f);
}

TEST_F(TraceTest, SweepsOfEachShapeAgainstEachShape)
{
    // Targets in a row, 400 apart along Y; each query shape moves along X towards one of them.
    AddBox(Spawn("Box"), "Box", FVector(300, 0, 0), FVector(50), "BlockAll");
    AddSphere(Spawn("Sphere"), "Sphere", FVector(300, 400, 0), 50, "BlockAll");
    AddCapsule(Spawn("Capsule"), "Capsule", FVector(300, 800, 0), 30, 80, "BlockAll");
    // Contact is the target's X of 300 less both half widths. For the box and the sphere that is
    // 300 - 50 - 20 = 230; for the capsule of radius 30 it is 250.
    struct FCase
    {
        const char* Name;
        FCollisionShape Shape;
        // Picks the target: 0 is the box, 400 the sphere, 800 the capsule.
        float Y;
        float Contact; // X of the query shape's centre at contact
    };
    const FCase Cases[] = {
        {"sphere to box", FCollisionShape::MakeSphere(20), 0, 230},
        {"box to box", FCollisionShape::MakeBox(FVector(20)), 0, 230},
        {"capsule to box", FCollisionShape::MakeCapsule(20, 60), 0, 230},
        {"sphere to sphere", FCollisionShape::MakeSphere(20), 400, 230},
        {"box to sphere", FCollisionShape::MakeBox(FVector(20)), 400, 230},
        {"capsule to sphere", FCollisionShape::MakeCapsule(20, 60), 400, 230},
        {"sphere to capsule", FCollisionShape::MakeSphere(20), 800, 250},
        {"box to capsule", FCollisionShape::MakeBox(FVector(20)), 800, 250},
        {"capsule to capsule", FCollisionShape::MakeCapsule(20, 60), 800, 250},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FHitResult Hit;
        ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(0, Case.Y, 0), FVector(500, Case.Y, 0),
                                                FQuat::Identity, ECC_WorldStatic, Case.Shape));
        // Location is the query shape's centre, so it can be compared with Contact directly.
        EXPECT_NEAR(Hit.Location.X, Case.Contact, 0.02f);
        EXPECT_TRUE(Hit.Normal.Equals(FVector(-1, 0, 0), 1e-3f));
    }
    // A line sweep is a line trace.
    FHitResult Line;
    ASSERT_TRUE(World->SweepSingleByChannel(Line, FVector::ZeroVector, FVector(500, 0, 0), FQuat::Identity,
                                            ECC_WorldStatic, FCollisionShape()));
    // A default shape has no width, so it reaches the box's front face at 300 - 50 = 250.
    EXPECT_NEAR(Line.Location.X, 250.f, 1e-3f);
}

TEST_F(TraceTest, OverlapQueriesAtAPosition)
{
    AddWall("Floor", FVector(0, 0, -50), FVector(1000, 1000, 50));
    // The trigger reaches from Z -50 to 150, so the capsule is in it at each height used below;
    // only contact with the floor changes.
    UBoxComponent* Trigger = AddBox(Spawn("Trigger"), "Trigger", FVector(0, 0, 50), FVector(100), "Trigger");
    const FCollisionShape Capsule = FCollisionShape::MakeCapsule(22, 44);

    EXPECT_FALSE(
        World->OverlapBlockingTestByChannel(FVector(0, 0, 44.5f), FQuat::Identity, ECC_Pawn, Capsule))
        << "standing on the floor is not inside it";
    // At height 40 the capsule's bottom is at -4, inside the floor.
    EXPECT_TRUE(World->OverlapBlockingTestByChannel(FVector(0, 0, 40), FQuat::Identity, ECC_Pawn, Capsule));

    TArray<FOverlapResult> Overlaps;
    EXPECT_TRUE(
        World->OverlapMultiByChannel(Overlaps, FVector(0, 0, 40), FQuat::Identity, ECC_Pawn, Capsule));
    ASSERT_EQ(Overlaps.Num(), 2);
    EXPECT_TRUE(Overlaps[0].bBlockingHit);
    EXPECT_EQ(Overlaps[1].GetComponent(), Trigger);
    EXPECT_FALSE(Overlaps[1].bBlockingHit);

    // At height 100 the capsule spans 56 to 144 and is clear of the floor. The trigger is still
    // listed, but the result is false because nothing blocks.
    EXPECT_FALSE(
        World->OverlapMultiByChannel(Overlaps, FVector(0, 0, 100), FQuat::Identity, ECC_Pawn, Capsule));
    ASSERT_EQ(Overlaps.Num(), 1);
    EXPECT_EQ(Overlaps[0].GetActor(), Trigger->GetOwner());
}

// ---- Moves ----

TEST_F(TraceTest, SweptMoveStopsShortOfTheFirstBlockAndReportsTheHit)
{
    AActor* Pawn = Spawn("Pawn");
    UCapsuleComponent* Capsule = AddCapsule(Pawn, "Capsule", FVector(0, 0, 100), 22, 44, "Pawn");
    UBoxComponent* Wall = AddWall("Wall", FVector(300, 0, 100), FVector(50, 400, 200));
    // Overlap-only shapes on the way do not stop it.
    AddBox(Spawn("Trigger"), "Trigger", FVector(150, 0, 100), FVector(20), "Trigger");
    UTraceTestHitRecorder* Recorder = NewObject<UTraceTestHitRecorder>(GetTransientPackage());
    // Bound on both components, because a blocked move is reported to the one that moved and to
    // the one it met.
    Capsule->OnComponentHit.AddDynamic(Recorder, &UTraceTestHitRecorder::OnHit);
    Wall->OnComponentHit.AddDynamic(Recorder, &UTraceTestHitRecorder::OnHit);

    FHitResult Hit;
    // The move ends early but still changes the location, and the result is true.
    EXPECT_TRUE(Pawn->SetActorLocation(FVector(500, 0, 100), true, &Hit));
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_EQ(Hit.GetComponent(), Wall);
    // Contact is at 250 - 22 = 228, and the actor stops 0.1 before it. Hit.Time is shortened to
    // match, so it describes the place the actor really reached.
    EXPECT_NEAR(Pawn->GetActorLocation().X, 228.f - 0.1f, 0.02f);
    EXPECT_NEAR(Hit.Time, (228.f - 0.1f) / 500.f, 1e-4f);
    EXPECT_TRUE(Hit.Location.Equals(Pawn->GetActorLocation(), 1e-3f));
    EXPECT_TRUE(Hit.Normal.Equals(FVector(-1, 0, 0), 1e-3f));
    EXPECT_EQ(Recorder->Hits, (std::vector<std::string>{"Capsule hit Wall", "Wall hit Capsule"}));

    // Pushing on does not get it in; without a sweep it teleports through.
    Pawn->SetActorLocation(FVector(500, 0, 100), true, &Hit);
    EXPECT_NEAR(Pawn->GetActorLocation().X, 227.9f, 0.05f);
    // The gap of 0.1 left by the first move is what keeps the second one from starting inside the
    // wall.
    EXPECT_FALSE(Hit.bStartPenetrating);
    // Hit still holds a block from the push before, so the check below also shows that an unswept
    // move resets it.
    Pawn->SetActorLocation(FVector(500, 0, 100), false, &Hit);
    EXPECT_EQ(Pawn->GetActorLocation(), FVector(500, 0, 100));
    EXPECT_FALSE(Hit.bBlockingHit);
}

TEST_F(TraceTest, SweptMoveInsideABlockOnlyLeavesIt)
{
    AActor* Pawn = Spawn("Pawn");
    // The half height of 44 puts the capsule's bottom at -14, below the floor's top at 0, before
    // any move is made.
    AddCapsule(Pawn, "Capsule", FVector(0, 0, 30), 22, 44, "Pawn");
    AddWall("Floor", FVector(0, 0, -50), FVector(1000, 1000, 50));

    FHitResult Hit;
    Pawn->SetActorLocation(FVector(0, 0, 10), true, &Hit);
    // The move goes against the normal that points out of the floor, so it is refused as a whole
    // and the actor keeps its height of 30.
    EXPECT_TRUE(Hit.bStartPenetrating);
    EXPECT_TRUE(Hit.Normal.Equals(FVector::UpVector, 1e-4f));
    EXPECT_EQ(Pawn->GetActorLocation(), FVector(0, 0, 30)) << "going deeper is refused";

    // The start is just as deep as before; only the direction differs. Were this blocked too, an
    // actor that once got into a floor could not get out by swept moves.
    Pawn->SetActorLocation(FVector(0, 0, 100), true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_EQ(Pawn->GetActorLocation(), FVector(0, 0, 100)) << "moving out is let through";
}

TEST_F(TraceTest, SweptMoveIsBlockedOnlyWhenBothSidesBlock)
{
    AActor* Pawn = Spawn("Pawn");
    UCapsuleComponent* Capsule = AddCapsule(Pawn, "Capsule", FVector(0, 0, 100), 22, 44, "Pawn");
    UBoxComponent* Wall = AddWall("Wall", FVector(300, 0, 100), FVector(50, 400, 200));
    // Here the wall gives way while the capsule still blocks. The next part swaps the roles, so
    // each side is shown to be enough to let the move through.
    Wall->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
    FHitResult Hit;
    Pawn->SetActorLocation(FVector(500, 0, 100), true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_EQ(Pawn->GetActorLocation(), FVector(500, 0, 100));

    Wall->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block);
    Capsule->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Ignore);
    // Goes back from 500 to 0, so the path crosses the wall once more.
    Pawn->SetActorLocation(FVector(0, 0, 100), true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_EQ(Pawn->GetActorLocation(), FVector(0, 0, 100));

    // Its own actor's shapes never block it.
    Capsule->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Block);
    AddBox(Pawn, "Shield", FVector(60, 0, 100), FVector(10), "BlockAll");
    // Contact with the shield would come at 60 - 10 - 22 = 28, well before the end of the move.
    // The end at 150 is short of the wall, whose contact is at 228, so the wall cannot disturb the
    // check.
    Pawn->SetActorLocation(FVector(150, 0, 100), true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
}
