#include "CollisionShapes.h"

#include "CollisionCores.h"
#include "Reflection.h"
#include "UprightSweep.h"

#include "Actor.h"
#include "PrimitiveComponent.h"

#include <algorithm>
#include <cmath>

using namespace CollisionCores;

namespace
{
FDVec SupportD(const FCollisionBody& Body, const FDVec& Dir)
{
    return FCoreSupport(Body).Support(Dir);
}

double BodyDistance(const FCollisionBody& BodyA, const FCollisionBody& BodyB, FDVec& OutA, FDVec& OutB)
{
    return CollisionCores::CoreDistance(FCoreSupport(BodyA), FCoreSupport(BodyB), OutA, OutB);
}

// The edge directions and face normals of a core, for the separating-axis fallback.
int32 CoreDirections(const FCollisionBody& Body, FVector* Out)
{
    switch (Body.Core)
    {
    case FCollisionBody::ECore::Point:
        return 0;
    case FCollisionBody::ECore::Segment:
        Out[0] = Body.GetAxis();
        return 1;
    case FCollisionBody::ECore::Box:
        Out[0] = Body.AxisX;
        Out[1] = Body.AxisY;
        Out[2] = Body.AxisZ;
        return 3;
    }
    return 0;
}

float SupportExtent(const FCollisionBody& Body, const FVector& Axis)
{
    return static_cast<float>(SupportD(Body, FDVec(Axis)).Dot(FDVec(Axis)));
}

// The shallowest of the candidate separating axes of A and B: the unit normal (from B towards A) along which
// moving A by OutPush clears B. Used when the cores touch or intersect, where closest points give no
// direction.
void ShallowestAxis(const FCollisionBody& A, const FCollisionBody& B, FVector& OutNormal, float& OutPush)
{
    FVector Axes[32];
    int32 NumAxes = 0;
    auto AddAxis = [&](const FVector& Axis)
    {
        const FVector Unit = Axis.GetSafeNormal(1e-6f);
        if (!Unit.IsZero() && NumAxes < 32)
            Axes[NumAxes++] = Unit;
    };
    FVector DirsA[3], DirsB[3];
    const int32 NumA = CoreDirections(A, DirsA);
    const int32 NumB = CoreDirections(B, DirsB);
    const FVector CenterDelta = A.Center - B.Center;
    AddAxis(CenterDelta);
    for (int32 I = 0; I < NumA; ++I)
    {
        AddAxis(DirsA[I]);
        AddAxis(CenterDelta - DirsA[I] * (CenterDelta | DirsA[I]));
    }
    for (int32 J = 0; J < NumB; ++J)
    {
        AddAxis(DirsB[J]);
        AddAxis(CenterDelta - DirsB[J] * (CenterDelta | DirsB[J]));
    }
    for (int32 I = 0; I < NumA; ++I)
        for (int32 J = 0; J < NumB; ++J)
            AddAxis(DirsA[I] ^ DirsB[J]);
    AddAxis(FVector::UpVector);
    AddAxis(FVector::ForwardVector);
    AddAxis(FVector::RightVector);

    float Best = BIG_NUMBER;
    FVector BestNormal = FVector::UpVector;
    for (int32 I = 0; I < NumAxes; ++I)
    {
        const FVector& L = Axes[I];
        const float MaxA = SupportExtent(A, L) + A.Radius;
        const float MinA = -SupportExtent(A, -L) - A.Radius;
        const float MaxB = SupportExtent(B, L) + B.Radius;
        const float MinB = -SupportExtent(B, -L) - B.Radius;
        const float PushPositive = MaxB - MinA; // moving A along +L by this clears B
        const float PushNegative = MaxA - MinB;
        if (PushPositive < Best)
        {
            Best = PushPositive;
            BestNormal = L;
        }
        if (PushNegative < Best)
        {
            Best = PushNegative;
            BestNormal = -L;
        }
    }
    OutNormal = BestNormal;
    OutPush = Best;
}
// How to push A out of B, from the distance between their cores and its closest points (BodyDistance).
bool PenetrationOf(const FCollisionBody& A, const FCollisionBody& B, double Dist, const FDVec& PA,
                   const FDVec& PB, FVector& OutNormal, float& OutDepth)
{
    const float R = A.Radius + B.Radius;
    if (Dist >= 0.0 && Dist >= R - CollisionPenetrationTolerance)
        return false;
    if (Dist > 1e-3)
    {
        // The cores are apart: the radii overlap along the line of their closest points.
        OutNormal = ((PA - PB) * (1.0 / Dist)).ToFloat();
        OutDepth = R - static_cast<float>(Dist);
        return true;
    }

    // The cores intersect: the shallowest of the candidate separating axes.
    float Best = 0.f;
    FVector BestNormal;
    ShallowestAxis(A, B, BestNormal, Best);
    if (Best <= CollisionPenetrationTolerance)
        return false;
    OutNormal = BestNormal;
    OutDepth = Best;
    return true;
}
} // namespace

FCollisionBody FCollisionBody::Make(const FCollisionShape& Shape, const FVector& Center,
                                    const FQuat& Rotation)
{
    switch (Shape.Kind)
    {
    case FCollisionShape::EKind::Box:
        return MakeBox(Center, Rotation, Shape.HalfExtent);
    case FCollisionShape::EKind::Sphere:
        return MakeSphere(Center, Shape.Radius);
    case FCollisionShape::EKind::Capsule:
        return MakeCapsule(Center, Rotation, Shape.Radius, Shape.HalfHeight);
    case FCollisionShape::EKind::Line:
        break;
    }
    return MakeSphere(Center, 0.f);
}

FCollisionBody FCollisionBody::MakeBox(const FVector& Center, const FQuat& Rotation,
                                       const FVector& HalfExtent)
{
    FCollisionBody Body;
    Body.Core = ECore::Box;
    Body.Center = Center;
    Body.SetRotation(Rotation);
    Body.HalfExtent =
        FVector(FMath::Max(0.f, HalfExtent.X), FMath::Max(0.f, HalfExtent.Y), FMath::Max(0.f, HalfExtent.Z));
    return Body;
}

FCollisionBody FCollisionBody::MakeSphere(const FVector& Center, float Radius)
{
    FCollisionBody Body;
    Body.Core = ECore::Point;
    Body.Center = Center;
    Body.Radius = FMath::Max(0.f, Radius);
    return Body;
}

FCollisionBody FCollisionBody::MakeCapsule(const FVector& Center, const FQuat& Rotation, float Radius,
                                           float HalfHeight)
{
    FCollisionBody Body;
    Body.Center = Center;
    Body.Radius = FMath::Max(0.f, Radius);
    Body.HalfLength = FMath::Max(0.f, HalfHeight - Body.Radius);
    Body.Core = Body.HalfLength > 0.f ? ECore::Segment : ECore::Point;
    Body.SetRotation(Rotation);
    return Body;
}

void FCollisionBody::SetRotation(const FQuat& InRotation)
{
    Rotation = InRotation;
    // Only the axes the core is tested along: a segment's, a box's three.
    if (Core == ECore::Point)
        return;
    AxisZ = Rotation.GetAxisZ();
    if (Core == ECore::Box)
    {
        AxisX = Rotation.GetAxisX();
        AxisY = Rotation.GetAxisY();
    }
}

FVector FCollisionBody::Support(const FVector& Direction) const
{
    return SupportD(*this, FDVec(Direction)).ToFloat();
}

FVector FCollisionBody::GetBoundsExtent() const
{
    switch (Core)
    {
    case ECore::Point:
        return FVector(Radius);
    case ECore::Segment:
        return GetAxis().GetAbs() * HalfLength + FVector(Radius);
    case ECore::Box:
    {
        const FVector X = AxisX.GetAbs() * HalfExtent.X;
        const FVector Y = AxisY.GetAbs() * HalfExtent.Y;
        const FVector Z = AxisZ.GetAbs() * HalfExtent.Z;
        return X + Y + Z + FVector(Radius);
    }
    }
    return FVector(Radius);
}

bool FCollisionBody::IsSameVolume(const FCollisionBody& Other) const
{
    if (Core != Other.Core || Center != Other.Center || Radius != Other.Radius)
        return false;
    switch (Core)
    {
    case ECore::Point:
        return true;
    case ECore::Segment:
        return HalfLength == Other.HalfLength && GetAxis() == Other.GetAxis();
    case ECore::Box:
        return HalfExtent == Other.HalfExtent && Rotation == Other.Rotation;
    }
    return false;
}

bool FCollisionGeometry::Raycast(const FCollisionBody& Target, const FVector& Start, const FVector& Delta,
                                 FBodyHit& OutHit)
{
    auto StartInside = [&]()
    {
        OutHit = FBodyHit();
        OutHit.Time = 0.f;
        OutHit.bStartPenetrating = true;
        OutHit.ImpactPoint = Start;
        const FVector Dir = Delta.GetSafeNormal();
        OutHit.Normal = Dir.IsZero() ? FVector::UpVector : -Dir;
        return true;
    };

    switch (Target.Core)
    {
    case FCollisionBody::ECore::Box:
    {
        const FVector S = Target.Rotation.UnrotateVector(Start - Target.Center);
        const FVector D = Target.Rotation.UnrotateVector(Delta);
        const FVector E = Target.HalfExtent;
        if (FMath::Abs(S.X) <= E.X && FMath::Abs(S.Y) <= E.Y && FMath::Abs(S.Z) <= E.Z)
            return StartInside();
        float TMin = 0.f, TMax = 1.f;
        int32 EnterAxis = -1;
        float EnterSign = 0.f;
        for (int32 Axis = 0; Axis < 3; ++Axis)
        {
            const float SA = S[Axis], DA = D[Axis], EA = E[Axis];
            if (FMath::Abs(DA) < 1e-12f)
            {
                if (FMath::Abs(SA) > EA)
                    return false;
                continue;
            }
            const float Inv = 1.f / DA;
            float T1 = (-EA - SA) * Inv;
            float T2 = (EA - SA) * Inv;
            float Sign = -1.f; // entering through the negative face
            if (T1 > T2)
            {
                std::swap(T1, T2);
                Sign = 1.f;
            }
            if (T1 > TMin || EnterAxis < 0)
            {
                if (T1 > TMin)
                    TMin = T1;
                EnterAxis = Axis;
                EnterSign = Sign;
            }
            TMax = FMath::Min(TMax, T2);
            if (TMin > TMax)
                return false;
        }
        if (EnterAxis < 0)
            return false;
        FVector LocalNormal = FVector::ZeroVector;
        LocalNormal[EnterAxis] = EnterSign;
        OutHit = FBodyHit();
        OutHit.Time = TMin;
        OutHit.ImpactPoint = Start + Delta * TMin;
        OutHit.Normal = Target.Rotation.RotateVector(LocalNormal);
        return true;
    }
    case FCollisionBody::ECore::Point:
    {
        const float R = Target.Radius;
        const FVector M = Start - Target.Center;
        const float C = (M | M) - R * R;
        if (C <= 0.f && R > 0.f)
            return StartInside();
        const float A = Delta | Delta;
        const float B = M | Delta;
        if (A <= 0.f || B >= 0.f || R <= 0.f)
            return false;
        const float Disc = B * B - A * C;
        if (Disc < 0.f)
            return false;
        const float T = (-B - FMath::Sqrt(Disc)) / A;
        if (T < 0.f || T > 1.f)
            return false;
        OutHit = FBodyHit();
        OutHit.Time = T;
        OutHit.ImpactPoint = Start + Delta * T;
        OutHit.Normal = (OutHit.ImpactPoint - Target.Center).GetSafeNormal();
        return true;
    }
    case FCollisionBody::ECore::Segment:
    {
        const float R = Target.Radius;
        const float H = Target.HalfLength;
        if (R <= 0.f)
            return false;
        const FVector S = Target.Rotation.UnrotateVector(Start - Target.Center);
        const FVector D = Target.Rotation.UnrotateVector(Delta);
        const FVector OnAxis(0.f, 0.f, FMath::Clamp(S.Z, -H, H));
        if ((S - OnAxis).SizeSquared() <= R * R)
            return StartInside();

        float BestT = 2.f;
        FVector BestNormal = FVector::ZeroVector;
        // The side.
        const float A = D.X * D.X + D.Y * D.Y;
        if (A > 1e-12f)
        {
            const float B = S.X * D.X + S.Y * D.Y;
            const float C = S.X * S.X + S.Y * S.Y - R * R;
            const float Disc = B * B - A * C;
            if (Disc >= 0.f)
            {
                const float T = (-B - FMath::Sqrt(Disc)) / A;
                const float Z = S.Z + D.Z * T;
                if (T >= 0.f && T <= 1.f && FMath::Abs(Z) <= H)
                {
                    BestT = T;
                    BestNormal = FVector(S.X + D.X * T, S.Y + D.Y * T, 0.f) / R;
                }
            }
        }
        // The hemispheres.
        const float DD = D | D;
        for (const float CapZ : {H, -H})
        {
            const FVector M = S - FVector(0.f, 0.f, CapZ);
            const float B = M | D;
            const float C = (M | M) - R * R;
            if (DD <= 0.f || B >= 0.f)
                continue;
            const float Disc = B * B - DD * C;
            if (Disc < 0.f)
                continue;
            const float T = (-B - FMath::Sqrt(Disc)) / DD;
            if (T >= 0.f && T <= 1.f && T < BestT)
            {
                BestT = T;
                BestNormal = (M + D * T) / R;
            }
        }
        if (BestT > 1.f)
            return false;
        OutHit = FBodyHit();
        OutHit.Time = BestT;
        OutHit.ImpactPoint = Start + Delta * BestT;
        OutHit.Normal = Target.Rotation.RotateVector(BestNormal).GetSafeNormal();
        return true;
    }
    }
    return false;
}

float FCollisionGeometry::CoreDistance(const FCollisionBody& A, const FCollisionBody& B, FVector& OutPointA,
                                       FVector& OutPointB)
{
    FDVec PA, PB;
    const double Dist = BodyDistance(A, B, PA, PB);
    if (Dist < 0.0)
    {
        OutPointA = A.Center;
        OutPointB = B.Center;
        return 0.f;
    }
    OutPointA = PA.ToFloat();
    OutPointB = PB.ToFloat();
    return static_cast<float>(Dist);
}

float FCollisionGeometry::Gap(const FCollisionBody& A, const FCollisionBody& B)
{
    FDVec PA, PB;
    const double Dist = BodyDistance(A, B, PA, PB);
    if (Dist >= 0.0)
        return static_cast<float>(Dist) - (A.Radius + B.Radius);
    // The cores intersect: as deep as the shallowest way out (boxes touching face to face give 0).
    FVector Normal;
    float Push = 0.f;
    ShallowestAxis(A, B, Normal, Push);
    return -Push;
}

bool FCollisionGeometry::Overlap(const FCollisionBody& A, const FCollisionBody& B)
{
    FDVec PA, PB;
    const double Dist = BodyDistance(A, B, PA, PB);
    if (Dist >= 0.0)
        return static_cast<float>(Dist) - (A.Radius + B.Radius) < -CollisionPenetrationTolerance;
    // Cores that share a point sink into each other by at least the radii along every axis, so the
    // shallowest way out (as Gap finds it) is past the tolerance whenever the radii are, with room for the
    // rounding of coordinates this far out. Shapes in a trigger are inside it frame after frame.
    const float Reach = A.Center.GetAbsMax() + B.Center.GetAbsMax() +
                        2.f * (A.HalfLength + B.HalfLength + A.HalfExtent.Size() + B.HalfExtent.Size());
    if (A.Radius + B.Radius > 2.f * CollisionPenetrationTolerance + 1e-6f * Reach)
        return true;
    FVector Normal;
    float Push = 0.f;
    ShallowestAxis(A, B, Normal, Push);
    return -Push < -CollisionPenetrationTolerance;
}

bool FCollisionGeometry::ComputePenetration(const FCollisionBody& A, const FCollisionBody& B,
                                            FVector& OutNormal, float& OutDepth)
{
    FDVec PA, PB;
    const double Dist = BodyDistance(A, B, PA, PB);
    return PenetrationOf(A, B, Dist, PA, PB, OutNormal, OutDepth);
}

bool FCollisionGeometry::Sweep(const FCollisionBody& Moving, const FVector& Delta,
                               const FCollisionBody& Target, FBodyHit& OutHit)
{
    // Most pairs a character's move meets stand upright, and most of those it passes.
    const FSweepStart Start = UprightSweepStart(Moving, Delta, Target);
    if (Start.Kind == FSweepStart::EKind::Miss)
        return false;
    return Advance(Moving, Delta, Target, Start.Kind == FSweepStart::EKind::FromTime ? Start.Time : 0.f,
                   OutHit);
}

bool FCollisionGeometry::SweepByAdvance(const FCollisionBody& Moving, const FVector& Delta,
                                        const FCollisionBody& Target, FBodyHit& OutHit)
{
    return Advance(Moving, Delta, Target, 0.f, OutHit);
}

bool FCollisionGeometry::Advance(const FCollisionBody& Moving, const FVector& Delta,
                                 const FCollisionBody& Target, float Time, FBodyHit& OutHit)
{
    const float R = Moving.Radius + Target.Radius;
    // Only the moving core's centre changes from one step to the next.
    FCoreSupport MovingCore(Moving);
    const FCoreSupport TargetCore(Target);
    // The moving body where the advance stands, made only for the rare tests that need all of it.
    auto BodyAt = [&](float At)
    {
        FCollisionBody Body = Moving;
        Body.Center = Moving.Center + Delta * At;
        return Body;
    };
    for (int32 Iteration = 0; Iteration < 48; ++Iteration)
    {
        const FVector Center = Moving.Center + Delta * Time;
        MovingCore.C = FDVec(Center);
        FDVec PM, PT;
        const double Dist = CollisionCores::CoreDistance(MovingCore, TargetCore, PM, PT);
        float Gap = (Dist < 0.0 ? 0.f : static_cast<float>(Dist)) - R;
        FDVec Towards; // unit direction from the moving body to the target
        if (Dist < 0.0 || Gap < -CollisionPenetrationTolerance)
        {
            FVector Normal;
            float Depth = 0.f;
            // The distance just found is the one a penetration query would find again.
            if (PenetrationOf(BodyAt(Time), Target, Dist, PM, PT, Normal, Depth))
            {
                OutHit = FBodyHit();
                OutHit.Time = Time;
                OutHit.ImpactPoint = Dist < 0.0 ? Center : PT.ToFloat();
                OutHit.Normal = Normal;
                // Inside already at the start; later only by rounding, reported as a contact there.
                if (Time == 0.f)
                {
                    OutHit.bStartPenetrating = true;
                    OutHit.PenetrationDepth = Depth;
                }
                return true;
            }
            // Cores that touch without sinking in (boxes face to face).
            float Push = 0.f;
            ShallowestAxis(BodyAt(Time), Target, Normal, Push);
            Towards = -FDVec(Normal);
            PT = TargetCore.Support(-Towards);
            Gap = 0.f;
        }
        else if (Dist < 1e-3)
        {
            // Nearly touching cores give no direction between their closest points.
            FVector Normal;
            float Push = 0.f;
            ShallowestAxis(BodyAt(Time), Target, Normal, Push);
            Towards = -FDVec(Normal);
        }
        else
            Towards = (PT - PM) * (1.0 / Dist);
        const double Approach = Towards.Dot(FDVec(Delta));
        // Moving along or away from the separating plane: the target can never come closer.
        if (Approach <= 1e-7)
            return false;
        if (Gap <= CollisionContactTolerance)
        {
            OutHit = FBodyHit();
            OutHit.Time = Time;
            OutHit.Normal = (-Towards).ToFloat();
            OutHit.ImpactPoint = (PT - Towards * Target.Radius).ToFloat();
            return true;
        }
        // The whole target lies beyond the plane through its closest point: nothing is hit before the
        // moving body reaches that plane. Stop a little short of it, where the direction between the
        // closest points is still well defined (boxes have no radius to keep them apart).
        Time += static_cast<float>((Gap - 0.5f * CollisionContactTolerance) / Approach);
        if (Time > 1.f)
            return false;
    }
    // Still converging on a grazing contact: report it where the advance stopped, which is never past it.
    FVector PM, PT;
    CoreDistance(BodyAt(Time), Target, PM, PT);
    OutHit = FBodyHit();
    OutHit.Time = Time;
    OutHit.Normal = (PM - PT).GetSafeNormal();
    if (OutHit.Normal.IsZero())
        OutHit.Normal = -Delta.GetSafeNormal();
    OutHit.ImpactPoint = PT + OutHit.Normal * Target.Radius;
    return true;
}
