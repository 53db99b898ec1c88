#pragma once

#include "CoreTypes.h"
#include "MathFwd.h"

#include <cmath>

// Constants as typed values rather than macros, so they respect scopes and overloads.
inline constexpr float PI = 3.1415926535897932f;
inline constexpr float HALF_PI = 1.57079632679489661923f;
inline constexpr float INV_PI = 0.31830988618f;
inline constexpr float SMALL_NUMBER = 1.e-8f;
inline constexpr float KINDA_SMALL_NUMBER = 1.e-4f;
inline constexpr float BIG_NUMBER = 3.4e+38f;

struct FMath
{
    // --- Basics ---
    template <typename T> static constexpr T Clamp(const T X, const T Min, const T Max)
    {
        return X < Min ? Min : (X < Max ? X : Max);
    }
    template <typename T> static constexpr T Min(const T A, const T B) { return A <= B ? A : B; }
    template <typename T> static constexpr T Max(const T A, const T B) { return A >= B ? A : B; }
    template <typename T> static constexpr T Min3(const T A, const T B, const T C)
    {
        return Min(Min(A, B), C);
    }
    template <typename T> static constexpr T Max3(const T A, const T B, const T C)
    {
        return Max(Max(A, B), C);
    }
    template <typename T> static constexpr T Abs(const T A) { return A >= T(0) ? A : -A; }
    template <typename T> static constexpr T Square(const T A) { return A * A; }
    template <typename T> static constexpr T Sign(const T A)
    {
        return A > T(0) ? T(1) : (A < T(0) ? T(-1) : T(0));
    }
    // Works for any type with + - and scaling by Alpha (floats, vectors, colours).
    template <typename T, typename U> static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
    {
        return static_cast<T>(A + Alpha * (B - A));
    }

    static float Sqrt(float Value) { return std::sqrt(Value); }
    static float InvSqrt(float Value) { return 1.0f / std::sqrt(Value); }
    static float Sin(float Value) { return std::sin(Value); }
    static float Cos(float Value) { return std::cos(Value); }
    static float Tan(float Value) { return std::tan(Value); }
    static void SinCos(float* ScalarSin, float* ScalarCos, float Value)
    {
        *ScalarSin = std::sin(Value);
        *ScalarCos = std::cos(Value);
    }
    // Inputs just outside [-1, 1] from rounding must not turn into NaN.
    static float Asin(float Value) { return std::asin(Clamp(Value, -1.0f, 1.0f)); }
    static float Acos(float Value) { return std::acos(Clamp(Value, -1.0f, 1.0f)); }
    static float Atan(float Value) { return std::atan(Value); }
    static float Atan2(float Y, float X) { return std::atan2(Y, X); }
    static float Exp(float Value) { return std::exp(Value); }
    static float Loge(float Value) { return std::log(Value); }
    static float Pow(float A, float B) { return std::pow(A, B); }
    // A zero divisor gives 0 rather than NaN.
    static float Fmod(float X, float Y) { return Abs(Y) <= SMALL_NUMBER ? 0.0f : std::fmod(X, Y); }

    // --- Rounding; out-of-range and NaN inputs saturate instead of being undefined. ---
    static int32 TruncToInt(float Value) { return SaturateToInt(std::trunc(Value)); }
    static int32 FloorToInt(float Value) { return SaturateToInt(std::floor(Value)); }
    static int32 CeilToInt(float Value) { return SaturateToInt(std::ceil(Value)); }
    static int32 RoundToInt(float Value) { return FloorToInt(Value + 0.5f); }
    static float TruncToFloat(float Value) { return std::trunc(Value); }
    static float FloorToFloat(float Value) { return std::floor(Value); }
    static float CeilToFloat(float Value) { return std::ceil(Value); }
    static float RoundToFloat(float Value) { return std::floor(Value + 0.5f); }
    // Fractional part towards negative infinity, always in [0, 1).
    static float Frac(float Value) { return Value - std::floor(Value); }

    // --- Tests ---
    static bool IsNearlyEqual(float A, float B, float Tolerance = SMALL_NUMBER)
    {
        return Abs(A - B) <= Tolerance;
    }
    static bool IsNearlyZero(float Value, float Tolerance = SMALL_NUMBER) { return Abs(Value) <= Tolerance; }
    static bool IsNaN(float Value) { return std::isnan(Value); }
    static bool IsFinite(float Value) { return std::isfinite(Value); }

    // --- Angles ---
    static constexpr float DegreesToRadians(float Degrees) { return Degrees * (PI / 180.0f); }
    static constexpr float RadiansToDegrees(float Radians) { return Radians * (180.0f / PI); }
    // Into (-180, 180].
    static float UnwindDegrees(float Degrees);

    // --- Interpolation: a speed of zero or less snaps to the target. ---
    // Moves a fraction DeltaTime * InterpSpeed of the remaining distance.
    static float FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed);
    // Moves at most DeltaTime * InterpSpeed.
    static float FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed);
    static FVector VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime,
                             float InterpSpeed);
    static FVector VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime,
                                     float InterpSpeed);
    // Takes the short way round on each axis.
    static FRotator RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime,
                              float InterpSpeed);
    static FRotator RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime,
                                      float InterpSpeed);

    // Where Value lies in [MinValue, MaxValue] as a fraction, unclamped; an empty range gives
    // Value >= MaxValue ? 1 : 0.
    static float GetRangePct(float MinValue, float MaxValue, float Value);
    // Value mapped from InputRange (X to Y) onto OutputRange; the clamped form stays inside OutputRange.
    static float GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange,
                                            float Value);
    static float GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange,
                                              float Value);

    // --- Random numbers ---
    // Every draw comes from the current engine instance's stream (FCoreContext::Get().GetRandom()), one
    // stream value r in 0..32767 per call unless noted, so a seed reproduces a whole run.

    static void SRand(int32 Seed);
    static void RandInit(int32 Seed) { SRand(Seed); }
    // r itself.
    static int32 Rand();
    // 0 without drawing when A <= 0, else min(A - 1, trunc(float(r) * (1/32767) * A)) in single precision.
    static int32 RandHelper(int32 A);
    // Min + RandHelper(Max - Min + 1): both ends included; Max < Min gives Min.
    static int32 RandRange(int32 Min, int32 Max);
    // float(r) / 32767: both 0 and 1 included.
    static float FRand();
    // Min + (Max - Min) * FRand().
    static float FRandRange(float Min, float Max);
    static float RandRange(float Min, float Max) { return FRandRange(Min, Max); }
    // RandHelper(2) == 1.
    static bool RandBool();
    // A unit vector: draws X, Y, Z as FRandRange(-1, 1) until the point is inside the unit sphere (and not
    // at its centre), then scales it to length 1.
    static FVector VRand();

private:
    static int32 SaturateToInt(float Whole)
    {
        if (!(Whole > -2147483648.0f))
            return Whole != Whole ? 0 : INT32_MIN;
        if (Whole >= 2147483648.0f)
            return INT32_MAX;
        return static_cast<int32>(Whole);
    }
};
