/*
 * Converts between 8-bit colours, normally sRGB-encoded, and linear float colours. Going to
 * linear, each channel is divided by 255 and then decoded; going back, it is clamped, optionally
 * encoded, and quantised. Alpha skips the sRGB curve both ways.
 */
#include "Color.h"

#include "UnrealMathUtility.h"
#include "Vector.h"

namespace
{
// The sRGB curve is a straight line near black and a power above it; EncodeSRGB is its inverse.
float DecodeSRGB(float C)
{
    return C <= 0.04045f ? C / 12.92f : FMath::Pow((C + 0.055f) / 1.055f, 2.4f);
}

float EncodeSRGB(float C)
{
    return C <= 0.0031308f ? C * 12.92f : 1.055f * FMath::Pow(C, 1.0f / 2.4f) - 0.055f;
}

// 255.999 rather than 255 so every code gets an equal share of [0, 1] and 1 still maps to 255.
uint8 Quantize(float C)
{
    // 0.5 gives floor(127.9995) = 127. A code survives the round trip: 128 / 255 * 255.999 is
    // about 128.5, which floors to 128.
    return static_cast<uint8>(FMath::Clamp(FMath::FloorToInt(C * 255.999f), 0, 255));
}
} // namespace

FLinearColor FColor::ReinterpretAsLinear() const
{
    return {R / 255.0f, G / 255.0f, B / 255.0f, A / 255.0f};
}

FString FColor::ToString() const
{
    return FString::Printf(TEXT("(R=%i,G=%i,B=%i,A=%i)"), R, G, B, A);
}

FLinearColor::FLinearColor(const FColor& Color) : FLinearColor(FromSRGBColor(Color)) {}

FLinearColor::FLinearColor(const FVector& V) : R(V.X), G(V.Y), B(V.Z), A(1.0f) {}

FLinearColor FLinearColor::FromSRGBColor(const FColor& Color)
{
    // Code 128 is 0.502 as a fraction but about 0.216 once decoded; ReinterpretAsLinear stops at
    // 0.502.
    return {DecodeSRGB(Color.R / 255.0f), DecodeSRGB(Color.G / 255.0f), DecodeSRGB(Color.B / 255.0f),
            Color.A / 255.0f};
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
    // Clamping first makes channels brighter than 1 saturate at 255. Linear 0.5 then becomes 188
    // with bSRGB and 127 without.
    const FLinearColor C = GetClamped();
    if (bSRGB)
        return {Quantize(EncodeSRGB(C.R)), Quantize(EncodeSRGB(C.G)), Quantize(EncodeSRGB(C.B)),
                Quantize(C.A)};
    return {Quantize(C.R), Quantize(C.G), Quantize(C.B), Quantize(C.A)};
}

bool FLinearColor::Equals(const FLinearColor& C, float Tolerance) const
{
    // The tolerance applies to each channel separately, alpha included, and a difference equal to
    // it still passes.
    return FMath::Abs(R - C.R) <= Tolerance && FMath::Abs(G - C.G) <= Tolerance &&
           FMath::Abs(B - C.B) <= Tolerance && FMath::Abs(A - C.A) <= Tolerance;
}

FLinearColor FLinearColor::GetClamped(float InMin, float InMax) const
{
    return {FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax),
            FMath::Clamp(A, InMin, InMax)};
}

FString FLinearColor::ToString() const
{
    return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), R, G, B, A);
}
