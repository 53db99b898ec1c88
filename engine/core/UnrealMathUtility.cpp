/*
 * Implements interpolation, range mapping and random helpers for floats, vectors and rotators. The
 * interpolators keep no state: the caller passes the current value in and stores the result for
 * the next step. The random helpers all reach one shared stream through Rand, so adding, removing
 * or reordering a draw shifts the later results for a given seed.
 */
#include "UnrealMathUtility.h"

#include "CoreContext.h"
#include "Rotator.h"
#include "Vector.h"

float FMath::UnwindDegrees(float Degrees)
{
    return FRotator::NormalizeAxis(Degrees);
}

float FMath::FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
    if (InterpSpeed <= 0.0f)
        return Target;
    const float Dist = Target - Current;
    // Snaps once the gap is under about 0.0001; with a fraction below 1 the scaling alone would
    // keep closing in without a defined end.
    if (Square(Dist) < SMALL_NUMBER)
        return Target;
    // The fraction is capped at 1 so a long frame cannot overshoot. From 0 to 10 with DeltaTime
    // 0.1 and speed 5 the fraction is 0.5, giving 5, then 7.5.
    return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.0f, 1.0f);
}

float FMath::FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
    if (InterpSpeed <= 0.0f)
        return Target;
    const float Dist = Target - Current;
    if (Square(Dist) < SMALL_NUMBER)
        return Target;
    // A negative DeltaTime becomes a zero step, which keeps the clamp bounds below in order.
    const float Step = Max(InterpSpeed * DeltaTime, 0.0f);
    return Current + Clamp(Dist, -Step, Step);
}

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
    if (InterpSpeed <= 0.0f)
        return Target;
    const FVector Dist = Target - Current;
    if (Dist.SizeSquared() < KINDA_SMALL_NUMBER)
        return Target;
    return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.0f, 1.0f);
}

FVector FMath::VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime,
                                 float InterpSpeed)
{
    if (InterpSpeed <= 0.0f)
        return Target;
    const FVector Delta = Target - Current;
    const float DeltaSize = Delta.Size();
    const float MaxStep = InterpSpeed * DeltaTime;
    // Together with the next test this keeps a zero distance from reaching the division, and it
    // returns the exact target instead of a rounded sum.
    if (DeltaSize <= MaxStep)
        return Target;
    if (MaxStep <= 0.0f)
        return Current;
    return Current + Delta * (MaxStep / DeltaSize);
}

FRotator FMath::RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
    if (InterpSpeed <= 0.0f)
        return Target;
    // Normalizing picks the short turn: Yaw 170 to -170 is a raw -340, which becomes 20.
    const FRotator Delta = (Target - Current).GetNormalized();
    if (Delta.IsNearlyZero())
        return Target;
    return Current + Delta * Clamp(DeltaTime * InterpSpeed, 0.0f, 1.0f);
}

FRotator FMath::RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime,
                                  float InterpSpeed)
{
    if (InterpSpeed <= 0.0f)
        return Target;
    const FRotator Delta = (Target - Current).GetNormalized();
    if (Delta.IsNearlyZero())
        return Target;
    const float Step = Max(InterpSpeed * DeltaTime, 0.0f);
    return Current + FRotator(Clamp(Delta.Pitch, -Step, Step), Clamp(Delta.Yaw, -Step, Step),
                              Clamp(Delta.Roll, -Step, Step));
}

float FMath::GetRangePct(float MinValue, float MaxValue, float Value)
{
    const float Divisor = MaxValue - MinValue;
    if (IsNearlyZero(Divisor))
        return Value >= MaxValue ? 1.0f : 0.0f;
    // A reversed range works too: from 10 to 0, value 2.5 gives -7.5 / -10 = 0.75.
    return (Value - MinValue) / Divisor;
}

float FMath::GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange,
                                        float Value)
{
    const float Pct = Clamp(GetRangePct(InputRange.X, InputRange.Y, Value), 0.0f, 1.0f);
    return Lerp(OutputRange.X, OutputRange.Y, Pct);
}

float FMath::GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange,
                                          float Value)
{
    return Lerp(OutputRange.X, OutputRange.Y, GetRangePct(InputRange.X, InputRange.Y, Value));
}

void FMath::SRand(int32 Seed)
{
    FCoreContext::Get().GetRandom().Seed(static_cast<uint32>(Seed));
}

int32 FMath::Rand()
{
    return FCoreContext::Get().GetRandom().Rand();
}

int32 FMath::RandHelper(int32 A)
{
    if (A <= 0)
        return 0;
    // Kept in single precision on purpose: which bucket r = 32767 or a boundary value lands in depends on it.
    const float Scaled = static_cast<float>(Rand()) * (1.0f / 32767.0f) * static_cast<float>(A);
    // r = 32767 scales to about A itself, so the cap keeps it in the last bucket.
    return Min(A - 1, TruncToInt(Scaled));
}

int32 FMath::RandRange(int32 Min, int32 Max)
{
    // The width in 64 bits, so extreme bounds do not overflow.
    const int64 Range = static_cast<int64>(Max) - static_cast<int64>(Min) + 1;
    const int32 Offset = RandHelper(static_cast<int32>(Clamp<int64>(Range, 0, INT32_MAX)));
    return static_cast<int32>(static_cast<int64>(Min) + Offset);
}

float FMath::FRand()
{
    return static_cast<float>(Rand()) / 32767.0f;
}

float FMath::FRandRange(float Min, float Max)
{
    return Min + (Max - Min) * FRand();
}

bool FMath::RandBool()
{
    return RandHelper(2) == 1;
}

FVector FMath::VRand()
{
    FVector Result;
    float SquareSum;
    // Rejecting points outside the sphere keeps the directions even, where normalizing points of
    // the whole cube would favour its corners. The number of draws therefore varies, in steps of
    // three. The lower bound keeps InvSqrt away from zero.
    do
    {
        Result.X = FRandRange(-1.0f, 1.0f);
        Result.Y = FRandRange(-1.0f, 1.0f);
        Result.Z = FRandRange(-1.0f, 1.0f);
        SquareSum = Result.SizeSquared();
    } while (SquareSum > 1.0f || SquareSum < KINDA_SMALL_NUMBER);
    return Result * InvSqrt(SquareSum);
}
