/*
 * Pins down the conventions of the math types by computing one result along several routes and
 * comparing within a tolerance. Rotators, quaternions and matrices are converted into one another
 * and must agree on the axes, while vectors, transforms and colours are checked against worked
 * values and by undoing an operation. Str and the Near overloads turn a mismatch into a readable
 * message. Two shared rotator tables separate angles that must come back unchanged from those that
 * need only come back as the same rotation.
 */
#include "Color.h"
#include "Quat.h"
#include "RotationMatrix.h"
#include "Rotator.h"
#include "Transform.h"
#include "Vector.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
std::string Str(const FVector& V)
{
    std::ostringstream Out;
    Out << "(" << V.X << ", " << V.Y << ", " << V.Z << ")";
    return Out.str();
}

std::string Str(const FRotator& R)
{
    std::ostringstream Out;
    Out << "P=" << R.Pitch << " Y=" << R.Yaw << " R=" << R.Roll;
    return Out.str();
}

::testing::AssertionResult Near(const FVector& Actual, const FVector& Expected, float Tolerance = 1.e-4f)
{
    if (Actual.Equals(Expected, Tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(Actual) << " is not " << Str(Expected);
}

::testing::AssertionResult Near(const FRotator& Actual, const FRotator& Expected, float Tolerance = 1.e-3f)
{
    // Rotator comparison works modulo full turns, so a yaw of -180 matches 180. Tests that care
    // about the range of an angle must check the component itself.
    if (Actual.Equals(Expected, Tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(Actual) << " is not " << Str(Expected);
}

::testing::AssertionResult Near(const FQuat& Actual, const FQuat& Expected, float Tolerance = 1.e-4f)
{
    if (Actual.Equals(Expected, Tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Actual.ToString().ToUtf8() << " is not " << Expected.ToString().ToUtf8();
}

// Sine and cosine of 45 degrees, the square root of one half.
constexpr float S45 = 0.70710678f;

// Rotators away from the poles and in canonical form (pitch in (-90, 90), others in (-180, 180]), so
// converting to a quaternion and back must give them again.
const FRotator CanonicalRotators[] = {
    {0, 0, 0}, {30, 45, 60}, {-45, 170, -10}, {89, -120, 179}, {-89, 5, -179}, {10, 180, 0}, {0, -90, 90},
};
// Rotators that only round-trip as the same rotation: beyond the poles, on them, or unnormalised.
const FRotator OtherRotators[] = {
    {120, 30, 0}, {90, 30, 20}, {-90, -45, 10}, {0, 450, 0}, {-30, -720.5f, 370}, {200, 10, -200},
};
} // namespace

// One table of expected axes, checked through every path that yields them.
TEST(MathConventions, AxesOfRotatorsAgreeOnEveryPath)
{
    struct FCase
    {
        FRotator Rotator;
        FVector Forward, Right, Up;
    };
    // Positive yaw turns forward towards right, positive pitch lifts it towards up, and positive
    // roll tips right downwards. For pitch 45 and yaw 90, pitch first gives forward (S45, 0, S45),
    // then yaw carries X onto Y, giving (0, S45, S45).
    const FCase Cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {{0, -90, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 180, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {{90, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {{-90, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{45, 90, 0}, {0, S45, S45}, {-1, 0, 0}, {0, -S45, S45}},
        {{0, 90, 90}, {0, 1, 0}, {0, 0, -1}, {-1, 0, 0}},
    };
    for (const FCase& Case : Cases)
    {
        // Names the table row in the failure output, since the assertions below are the same for
        // each row.
        SCOPED_TRACE(Str(Case.Rotator));
        const FRotationMatrix M(Case.Rotator);
        EXPECT_TRUE(Near(M.GetScaledAxis(EAxis::X), Case.Forward));
        EXPECT_TRUE(Near(M.GetScaledAxis(EAxis::Y), Case.Right));
        EXPECT_TRUE(Near(M.GetScaledAxis(EAxis::Z), Case.Up));

        const FQuat Q(Case.Rotator);
        EXPECT_TRUE(Near(Q.GetForwardVector(), Case.Forward));
        EXPECT_TRUE(Near(Q.GetRightVector(), Case.Right));
        EXPECT_TRUE(Near(Q.GetUpVector(), Case.Up));

        // Vector() yields just the forward axis, so right and up are obtained by rotating the unit
        // axes instead.
        EXPECT_TRUE(Near(Case.Rotator.Vector(), Case.Forward));
        EXPECT_TRUE(Near(Case.Rotator.RotateVector(FVector::RightVector), Case.Right));
        EXPECT_TRUE(Near(Case.Rotator.RotateVector(FVector::UpVector), Case.Up));
        EXPECT_TRUE(Near(FTransform(Case.Rotator).GetUnitAxis(EAxis::Y), Case.Right));
    }
}

TEST(MathConventions, RotatorQuatAndMatrixRoundTrip)
{
    // Three different non-zero components with mixed signs, so a swapped or negated axis changes
    // the result.
    const FVector Probe(3.0f, -2.0f, 5.0f);
    // Holds for both tables, because it compares rotations and never the angles themselves. The
    // quaternion from the rotator is the reference for the matrix and for both ways back.
    auto CheckAgreement = [&](const FRotator& R)
    {
        const FQuat Q = R.Quaternion();
        const FRotationMatrix M(R);
        EXPECT_NEAR(Q.Size(), 1.0f, 1.e-5f);
        EXPECT_TRUE(Near(M.ToQuat(), Q));
        EXPECT_TRUE(Near(FRotationMatrix(Q).GetScaledAxis(EAxis::Z), M.GetScaledAxis(EAxis::Z)));
        // The tolerance is wider than the default because Probe is about 6.2 long and rounding
        // errors grow with length.
        EXPECT_TRUE(Near(R.RotateVector(Probe), Q.RotateVector(Probe), 1.e-3f));
        EXPECT_TRUE(Near(R.UnrotateVector(R.RotateVector(Probe)), Probe, 1.e-3f));
        EXPECT_TRUE(Near(Q.UnrotateVector(Q.RotateVector(Probe)), Probe, 1.e-3f));
        // Back to a rotator by either path: the same rotation.
        EXPECT_TRUE(Near(Q.Rotator().Quaternion(), Q));
        EXPECT_TRUE(Near(M.Rotator().Quaternion(), Q));
    };
    for (const FRotator& R : CanonicalRotators)
    {
        SCOPED_TRACE(Str(R));
        CheckAgreement(R);
        // In canonical form each rotation has one set of angles, so the angles can be compared
        // directly.
        EXPECT_TRUE(Near(R.Quaternion().Rotator(), R));
        EXPECT_TRUE(Near(FRotator(FQuat(R)), R));
        EXPECT_TRUE(Near(FRotationMatrix(R).Rotator(), R));
    }
    for (const FRotator& R : OtherRotators)
    {
        SCOPED_TRACE(Str(R));
        CheckAgreement(R);
        // The angles may differ from the input here: pitch 120, yaw 30 is the same rotation as
        // pitch 60, yaw -150, roll 180. Only the ranges are checked, with -180 excluded for yaw so
        // that a half turn has a single spelling.
        const FRotator Back = R.Quaternion().Rotator();
        EXPECT_LE(FMath::Abs(Back.Pitch), 90.0f);
        EXPECT_GT(Back.Yaw, -180.0f);
        EXPECT_LE(Back.Yaw, 180.0f);
    }
}

TEST(MathConventions, PolesComeBackWithoutRoll)
{
    // On a pole yaw and roll are the same turn; the rotator reports it as yaw.
    EXPECT_TRUE(Near(FRotator(90, 30, 0).Quaternion().Rotator(), FRotator(90, 30, 0)));
    EXPECT_TRUE(Near(FRotator(-90, -60, 0).Quaternion().Rotator(), FRotator(-90, -60, 0)));
    // At pitch 90 a roll of 20 works against the yaw of 30, leaving the orientation of yaw 10 with
    // no roll. That the rotation itself is kept is covered by the same rotator in OtherRotators.
    EXPECT_NEAR(FRotator(90, 30, 20).Quaternion().Rotator().Roll, 0.0f, 1.e-3f);
}

TEST(MathConventions, VectorRotationRoundTrip)
{
    struct FCase
    {
        FVector Direction;
        FRotator Expected;
    };
    // The zero vector has no direction and gives the zero rotator. A vertical one has no heading,
    // so its yaw is 0.
    const FCase Cases[] = {
        {{0, 0, 0}, {0, 0, 0}},    {{5, 0, 0}, {0, 0, 0}},    {{1, 1, 0}, {0, 45, 0}},
        {{-1, 0, 0}, {0, 180, 0}}, {{0, -2, 0}, {0, -90, 0}}, {{0, 0, 3}, {90, 0, 0}},
        {{1, 0, -1}, {-45, 0, 0}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Str(Case.Direction));
        EXPECT_TRUE(Near(Case.Direction.Rotation(), Case.Expected));
        // A direction says nothing about roll, so it must be exactly zero and not merely close.
        EXPECT_EQ(Case.Direction.Rotation().Roll, 0.0f);
        // The zero vector cannot make the trip back: its rotator points along +X, while its safe
        // normal is zero.
        if (!Case.Direction.IsZero())
        {
            EXPECT_TRUE(Near(Case.Direction.Rotation().Vector(), Case.Direction.GetSafeNormal()));
        }
    }
    for (const FRotator& R : CanonicalRotators)
    {
        SCOPED_TRACE(Str(R));
        // Roll turns about the forward axis and leaves Vector() unchanged, so it is lost and
        // expected as 0.
        EXPECT_TRUE(Near(R.Vector().Rotation(), FRotator(R.Pitch, R.Yaw, 0)));
    }
}

TEST(MathVector, NormalizeLeavesTinyVectorsUnchanged)
{
    struct FCase
    {
        FVector Input;
        bool bNormalized;
        FVector Expected;
    };
    const FCase Cases[] = {
        {{3, 4, 0}, true, {0.6f, 0.8f, 0}},
        {{0, 0, -7}, true, {0, 0, -1}},
        {{1.e-5f, 0, 0}, false, {1.e-5f, 0, 0}}, // squared size 1e-10 is under the tolerance
        {{0, 0, 0}, false, {0, 0, 0}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Str(Case.Input));
        // Normalize works in place, so it needs a copy of the const table entry.
        FVector V = Case.Input;
        // The result tells whether the vector was scaled. When it is false the vector keeps its
        // value, whereas GetSafeNormal returns zero for the same input, which is why the two
        // expectations below differ.
        EXPECT_EQ(V.Normalize(), Case.bNormalized);
        EXPECT_TRUE(Near(V, Case.Expected, 1.e-6f));
        EXPECT_TRUE(
            Near(Case.Input.GetSafeNormal(), Case.bNormalized ? Case.Expected : FVector::ZeroVector, 1.e-6f));
    }
    FVector Tiny(1.e-3f, 0, 0);
    EXPECT_FALSE(Tiny.Normalize(1.e-4f)); // tolerance applies to the squared size: 1e-6 < 1e-4
    EXPECT_EQ(Tiny, FVector(1.e-3f, 0, 0));
    // Z is dropped before the length is taken: 3 and 4 are divided by 5, not by the full length
    // 13.
    EXPECT_TRUE(Near(FVector(3, 4, 12).GetSafeNormal2D(), {0.6f, 0.8f, 0}));
}

TEST(MathVector, ProductsSizesAndClamping)
{
    // Left-handed with the usual cross formula: forward ^ right = up.
    EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
    EXPECT_EQ(FVector::CrossProduct(FVector::RightVector, FVector::ForwardVector), FVector::DownVector);
    // The | operator is the dot product: 4 - 10 + 18 = 12.
    EXPECT_EQ(FVector(1, 2, 3) | FVector(4, -5, 6), 12.0f);

    // The difference is (3, 4, 12), with length 13, squared length 169 and length 5 in the XY
    // plane.
    const FVector A(1, 2, 3), B(4, 6, 15);
    EXPECT_FLOAT_EQ(FVector::Dist(A, B), 13.0f);
    EXPECT_FLOAT_EQ(FVector::DistSquared(A, B), 169.0f);
    EXPECT_FLOAT_EQ(FVector::Dist2D(A, B), 5.0f);
    EXPECT_FLOAT_EQ(B.Size2D(), FMath::Sqrt(52.0f));

    // A length of 50 is cut to 5 by scaling, which keeps the direction. Shorter vectors come back
    // exactly as they were, and a limit of 0 gives the zero vector.
    EXPECT_TRUE(Near(FVector(30, 40, 0).GetClampedToMaxSize(5), {3, 4, 0}));
    EXPECT_EQ(FVector(1, 1, 0).GetClampedToMaxSize(5), FVector(1, 1, 0));
    EXPECT_EQ(FVector(1, 1, 0).GetClampedToMaxSize(0), FVector::ZeroVector);

    // The angle is in degrees, and a positive turn about up goes the same way as positive yaw.
    EXPECT_TRUE(Near(FVector::ForwardVector.RotateAngleAxis(90, FVector::UpVector), FVector::RightVector));
    EXPECT_EQ(FVector(-1, 5, -9).GetAbs(), FVector(1, 5, 9));
    // Largest and smallest are by signed value, not magnitude: 5 wins over -9.
    EXPECT_EQ(FVector(-1, 5, -9).GetMax(), 5.0f);
    EXPECT_EQ(FVector(-1, 5, -9).GetMin(), -9.0f);
    EXPECT_EQ(FVector(7, 8, 9)[2], 9.0f);
    EXPECT_TRUE(FVector(0, std::nanf(""), 0).ContainsNaN());
    EXPECT_FALSE(FVector(1, 2, 3).ContainsNaN());
    EXPECT_EQ(FVector(1, 2.5f, -3).ToString(), FString("X=1.000 Y=2.500 Z=-3.000"));
}

TEST(MathRotator, AxisClampingAndNormalisation)
{
    struct FCase
    {
        float Angle, Clamped, Normalized;
    };
    // ClampAxis maps to [0, 360) and NormalizeAxis to (-180, 180]: 190 stays 190 in the first and
    // becomes -170 in the second. The row with -1e-6 matters because adding 360 to it rounds to
    // exactly 360 in single precision, which lies outside the half-open range and has to become 0.
    const FCase Cases[] = {
        {0, 0, 0},        {360, 0, 0},     {-90, 270, -90},  {180, 180, 180},
        {-180, 180, 180}, {540, 180, 180}, {190, 190, -170}, {720.5f, 0.5f, 0.5f},
        {-359, 1, 1},     {-1.e-6f, 0, 0}, {-719, 1, 1},     {359.5f, 359.5f, -0.5f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Angle);
        const float Clamped = FRotator::ClampAxis(Case.Angle);
        const float Normalized = FRotator::NormalizeAxis(Case.Angle);
        EXPECT_NEAR(Clamped, Case.Clamped, 1.e-4f);
        EXPECT_NEAR(Normalized, Case.Normalized, 1.e-4f);
        EXPECT_GE(Clamped, 0.0f);
        EXPECT_LT(Clamped, 360.0f);
        EXPECT_GT(Normalized, -180.0f);
        EXPECT_LE(Normalized, 180.0f);
    }
    // Each component is reduced on its own: -90 clamps to 270, 540 loses one turn to give 180, and
    // 190 normalises to -170.
    const FRotator R(-90, 540, 190);
    EXPECT_EQ(R.Clamp(), FRotator(270, 180, 190));
    EXPECT_EQ(R.GetNormalized(), FRotator(-90, 180, -170));
    FRotator InPlace = R;
    InPlace.Normalize();
    EXPECT_EQ(InPlace, R.GetNormalized());

    // Angles are equal when their difference is a whole number of turns, here 360 for both yaw and
    // roll.
    EXPECT_TRUE(FRotator(0, 360, -180).Equals(FRotator(0, 0, 180)));
    EXPECT_FALSE(FRotator(0, 1, 0).Equals(FRotator::ZeroRotator));
    EXPECT_TRUE(FRotator(360, -720, 0.00001f).IsNearlyZero());
}

TEST(MathRotator, InverseUndoesTheRotation)
{
    // Negating the angles would undo them in the wrong order.
    const FRotator R(30, 45, 60);
    const FVector V(1, 2, 3);
    EXPECT_TRUE(Near(R.GetInverse().RotateVector(R.RotateVector(V)), V, 1.e-3f));
    // A rotator applies roll, then pitch, then yaw, and the negated one keeps that order. Undoing
    // needs yaw removed first, so the original vector does not come back.
    EXPECT_FALSE(Near(FRotator(-30, -45, -60).RotateVector(R.RotateVector(V)), V, 1.e-3f));
}

TEST(MathQuat, CompositionAppliesRightOperandFirst)
{
    const FQuat Yaw90(FRotator(0, 90, 0));
    const FQuat Pitch90(FRotator(90, 0, 0));
    // Pitch first lifts forward to up, which yaw leaves alone; yaw first turns it right, which pitch leaves.
    EXPECT_TRUE(Near((Yaw90 * Pitch90).GetForwardVector(), FVector::UpVector));
    EXPECT_TRUE(Near((Pitch90 * Yaw90).GetForwardVector(), FVector::RightVector));

    // Rotations about several axes generally do not commute, so this pair tells A * B from B * A.
    const FQuat A(FRotator(10, 20, 30)), B(FRotator(-40, 50, 60));
    const FVector V(1, -2, 3);
    EXPECT_TRUE(Near((A * B).RotateVector(V), A.RotateVector(B.RotateVector(V)), 1.e-3f));
    EXPECT_TRUE(Near(A * A.Inverse(), FQuat::Identity));
    // Yaw order within a rotator: yaw after pitch, so the rotator equals the same composition.
    EXPECT_TRUE(Near(FQuat(FRotator(90, 90, 0)), Yaw90 * Pitch90));
}

TEST(MathQuat, AxisAngleSlerpAndNormalize)
{
    // Axis angles are in radians. Yaw is positive about up, but positive pitch and roll are
    // negative turns about right and forward, hence the minus signs in the next two checks.
    EXPECT_TRUE(Near(FQuat(FVector::UpVector, PI / 2), FRotator(0, 90, 0).Quaternion()));
    EXPECT_TRUE(Near(FQuat(FVector::RightVector, -PI / 2), FRotator(90, 0, 0).Quaternion()));
    EXPECT_TRUE(Near(FQuat(FVector::ForwardVector, -PI / 2), FRotator(0, 0, 90).Quaternion()));

    const FQuat From = FQuat::Identity;
    const FQuat To(FRotator(0, 90, 0));
    EXPECT_TRUE(Near(FQuat::Slerp(From, To, 0), From));
    EXPECT_TRUE(Near(FQuat::Slerp(From, To, 1), To));
    EXPECT_TRUE(Near(FQuat::Slerp(From, To, 0.5f), FQuat(FRotator(0, 45, 0))));
    // -To is the same rotation: the blend must still take the short way.
    EXPECT_TRUE(Near(FQuat::Slerp(From, To * -1.0f, 0.5f), FQuat(FRotator(0, 45, 0))));
    // With equal ends the angle between them is zero, and the usual slerp weights would divide by
    // its sine.
    EXPECT_TRUE(Near(FQuat::Slerp(To, To, 0.3f), To));

    // A zero quaternion has no direction to scale, so the identity stands in for it.
    EXPECT_EQ(FQuat(0, 0, 0, 0).GetNormalized(), FQuat::Identity);
    EXPECT_NEAR(FQuat(1, 2, 3, 4).GetNormalized().Size(), 1.0f, 1.e-6f);
}

TEST(MathRotationMatrix, MakeFromXPointsAlongTheDirection)
{
    // Lengths other than 1 show that the direction is normalised. The last two are parallel to
    // world up, where a cross product with up vanishes and right has to come from another choice.
    const FVector Directions[] = {{1, 0, 0}, {0, 3, 0}, {-1, -1, 1}, {0, 0, 2}, {0, 0, -1}};
    for (const FVector& Direction : Directions)
    {
        SCOPED_TRACE(Str(Direction));
        const FRotationMatrix M = FRotationMatrix::MakeFromX(Direction);
        const FVector X = M.GetUnitAxis(EAxis::X), Y = M.GetUnitAxis(EAxis::Y), Z = M.GetUnitAxis(EAxis::Z);
        EXPECT_TRUE(Near(X, Direction.GetSafeNormal()));
        // The axes must keep the handedness of the world: forward ^ right = up.
        EXPECT_TRUE(Near(X ^ Y, Z));
        EXPECT_NEAR(Y.Z, 0.0f, 1.e-5f); // no roll: right stays horizontal
        EXPECT_TRUE(Near(M.Rotator().Vector(), Direction.GetSafeNormal()));
        EXPECT_TRUE(Near(M.ToQuat().GetRightVector(), Y));
    }
    EXPECT_TRUE(Near(FRotationMatrix::MakeFromX(FVector(1, 1, 0)).Rotator(), FRotator(0, 45, 0)));
    // The second argument is the wanted up axis. Up pointing along world right is what a roll of
    // 90 does, as in the table of axes above.
    EXPECT_TRUE(Near(FRotationMatrix::MakeFromXZ(FVector::ForwardVector, FVector::RightVector).Rotator(),
                     FRotator(0, 0, 90)));
    // A zero direction falls back to forward instead of leaving a zero axis.
    EXPECT_EQ(FRotationMatrix::MakeFromX(FVector::ZeroVector).GetScaledAxis(EAxis::X),
              FVector::ForwardVector);
    EXPECT_EQ(FRotationMatrix(FRotator(10, 20, 30)).GetScaledAxis(EAxis::None), FVector::ZeroVector);
}

// A parent in the world with a child attached to it.
class MathTransform : public ::testing::Test
{
protected:
    // Yaw, offset and scale each leave a visible mark on a result. The scale is uniform because a
    // rotated child under an uneven scale would be sheared, which a rotation, translation and
    // scale cannot express.
    const FTransform Parent{FRotator(0, 90, 0), FVector(100, 0, 0), FVector(2)};
    // No scale is given, so it is 1 and the child's world scale equals the parent's.
    const FTransform Child{FRotator(0, 0, 30), FVector(1, 0, 0)};
    const FVector Point{3, -4, 5};
};

TEST_F(MathTransform, PositionIsScaledThenRotatedThenTranslated)
{
    // (1,0,0) -> scale (2,0,0) -> yaw 90 (0,2,0) -> translate (100,2,0).
    EXPECT_TRUE(Near(Parent.TransformPosition({1, 0, 0}), {100, 2, 0}));
    EXPECT_TRUE(Near(Parent.TransformPositionNoScale({1, 0, 0}), {100, 1, 0}));
    // Vectors skip the translation, so the 100 does not appear.
    EXPECT_TRUE(Near(Parent.TransformVector({1, 0, 0}), {0, 2, 0}));
    EXPECT_TRUE(Near(Parent.TransformVectorNoScale({1, 0, 0}), {0, 1, 0}));
    // The unit axis leaves out the scale of 2.
    EXPECT_TRUE(Near(Parent.GetUnitAxis(EAxis::X), FVector::RightVector));

    // With uneven scale and a rotation, scaling and rotating do not commute. The inverse must
    // therefore remove the translation, then the rotation, then the scale.
    const FTransform Skewed(FRotator(20, -30, 40), FVector(5, 6, 7), FVector(1, 2, 3));
    EXPECT_TRUE(Near(Skewed.InverseTransformPosition(Skewed.TransformPosition(Point)), Point));
    EXPECT_TRUE(Near(Skewed.InverseTransformPositionNoScale(Skewed.TransformPositionNoScale(Point)), Point));
    EXPECT_TRUE(Near(Skewed.InverseTransformVector(Skewed.TransformVector(Point)), Point));
    EXPECT_TRUE(Near(Skewed.InverseTransformVectorNoScale(Skewed.TransformVectorNoScale(Point)), Point));
}

TEST_F(MathTransform, ChildTimesParentIsTheChildInTheWorld)
{
    // Transforms compose left to right: the child is applied first, then the parent. Quaternions
    // go the other way, which is why the rotation check below puts the parent on the left.
    const FTransform World = Child * Parent;
    EXPECT_TRUE(Near(World.GetLocation(), {100, 2, 0}));
    EXPECT_TRUE(Near(World.GetScale3D(), FVector(2)));
    EXPECT_TRUE(Near(World.GetRotation(), Parent.GetRotation() * Child.GetRotation()));
    EXPECT_TRUE(Near(World.TransformPosition(Point), Parent.TransformPosition(Child.TransformPosition(Point)),
                     1.e-3f));

    // The relative transform undoes the product above, giving back the child that yields World
    // when multiplied by Parent.
    EXPECT_TRUE(World.GetRelativeTransform(Parent).Equals(Child));
    EXPECT_TRUE((World.GetRelativeTransform(Parent) * Parent).Equals(World, 1.e-3f));
}

TEST_F(MathTransform, InverseUndoesTheTransform)
{
    // Both orders are checked because transform multiplication does not commute.
    EXPECT_TRUE((Parent * Parent.Inverse()).Equals(FTransform::Identity));
    EXPECT_TRUE((Parent.Inverse() * Parent).Equals(FTransform::Identity));
    EXPECT_TRUE(Near(Parent.Inverse().TransformPosition(Parent.TransformPosition(Point)), Point));
    EXPECT_TRUE(Parent.GetRelativeTransform(Parent).Equals(FTransform::Identity));

    // A flattened transform has no true inverse, but must not produce infinities.
    const FTransform Flat(FQuat::Identity, FVector(1, 2, 3), FVector(1, 1, 0));
    // The reciprocal of the zero Z scale would be infinite, and multiplying that by zero gives
    // NaN.
    EXPECT_FALSE(Flat.Inverse().ContainsNaN());
    EXPECT_FALSE(Flat.InverseTransformPosition(Point).ContainsNaN());
    EXPECT_FALSE(FTransform::Identity.GetRelativeTransform(Flat).ContainsNaN());
}

TEST(MathColor, SRGBConversion)
{
    // Every 8-bit value survives decoding and re-encoding.
    for (int32 Value = 0; Value < 256; ++Value)
    {
        // The loop counts in int32 because a uint8 would wrap from 255 to 0 and never reach 256.
        const uint8 C = static_cast<uint8>(Value);
        const FColor Color(C, C, C, C);
        // ASSERT stops at the first bad value rather than reporting up to 256 failures.
        ASSERT_EQ(FLinearColor::FromSRGBColor(Color).ToFColor(true), Color) << Value;
        ASSERT_EQ(Color.ReinterpretAsLinear().ToFColor(false), Color) << Value;
    }
    // sRGB mid-grey is much darker in linear terms; alpha is never encoded.
    const FLinearColor Grey = FLinearColor::FromSRGBColor(FColor(128, 128, 128, 128));
    // 128 / 255 is 0.50196, and the sRGB curve gives ((0.50196 + 0.055) / 1.055) ^ 2.4 = 0.21586.
    EXPECT_NEAR(Grey.R, 0.21586f, 1.e-4f);
    EXPECT_NEAR(Grey.A, 128.0f / 255.0f, 1.e-6f);
    // Constructing from an FColor decodes sRGB just as FromSRGBColor does.
    EXPECT_EQ(FLinearColor(FColor(128, 128, 128, 128)), Grey);

    EXPECT_EQ(FLinearColor::White.ToFColor(true), FColor::White);
    // 0.5 * 255 is 127.5, and the fraction is cut off rather than rounded.
    EXPECT_EQ(FLinearColor(0.5f, 0.5f, 0.5f, 0.5f).ToFColor(false), FColor(127, 127, 127, 127));
    // Channels are limited to 0..1 before conversion, alpha included, so 2 and 5 become 255 and -1
    // becomes 0.
    EXPECT_EQ(FLinearColor(2.0f, -1.0f, 0.0f, 5.0f).ToFColor(true), FColor(255, 0, 0, 255));
    EXPECT_EQ(FColor::Red.ToString(), FString("(R=255,G=0,B=0,A=255)"));
}
