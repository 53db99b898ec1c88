/*
 * Defines two colour types: FColor with 8 bits per channel, for storage, and FLinearColor with
 * float channels, for arithmetic. FColor converts to linear implicitly, decoding sRGB on the way,
 * while the way back is an explicit ToFColor call that says whether to encode. Arithmetic exists
 * only on the linear type and treats alpha like the other channels. Both types default to all
 * zeros, which is transparent black.
 */
#pragma once

#include "CoreTypes.h"
#include "MathFwd.h"
#include "UnrealString.h"

// An 8-bit colour, normally sRGB-encoded.
struct FColor
{
    uint8 R = 0;
    uint8 G = 0;
    uint8 B = 0;
    uint8 A = 0;

    // Only declared here, since a class is incomplete inside its own body and cannot hold a
    // constexpr object of itself; the values follow the class.
    static const FColor White;
    static const FColor Black;
    static const FColor Transparent;
    static const FColor Red;
    static const FColor Green;
    static const FColor Blue;
    static const FColor Yellow;
    static const FColor Cyan;
    static const FColor Magenta;
    static const FColor Orange;
    static const FColor Purple;
    static const FColor Silver;

    constexpr FColor() = default;
    // Alpha defaults to opaque here, unlike in the default constructor, which leaves it 0.
    constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : R(InR), G(InG), B(InB), A(InA) {}
    // Ignores its argument: the member initialisers already zero every channel, for ForceInit and
    // ForceInitToZero alike.
    explicit constexpr FColor(EForceInit) {}

    // Alpha counts, so Black and Transparent differ although their R, G and B agree.
    constexpr bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
    constexpr bool operator!=(const FColor& C) const { return !(*this == C); }

    // Each channel / 255, with no sRGB decoding.
    FLinearColor ReinterpretAsLinear() const;

    // "(R=255,G=0,B=0,A=255)"
    FString ToString() const;
};

// Inline, so every source file that includes this header shares one definition.
inline constexpr FColor FColor::White{255, 255, 255};
inline constexpr FColor FColor::Black{0, 0, 0};
inline constexpr FColor FColor::Transparent{0, 0, 0, 0};
inline constexpr FColor FColor::Red{255, 0, 0};
inline constexpr FColor FColor::Green{0, 255, 0};
inline constexpr FColor FColor::Blue{0, 0, 255};
inline constexpr FColor FColor::Yellow{255, 255, 0};
inline constexpr FColor FColor::Cyan{0, 255, 255};
inline constexpr FColor FColor::Magenta{255, 0, 255};
inline constexpr FColor FColor::Orange{243, 156, 18};
inline constexpr FColor FColor::Purple{169, 7, 228};
inline constexpr FColor FColor::Silver{189, 195, 199};

// A linear-space colour in floats; channels may leave [0, 1] (for brightness above white).
struct FLinearColor
{
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 0.0f;

    // Declared here and defined after the class, as for FColor.
    static const FLinearColor White;
    static const FLinearColor Gray;
    static const FLinearColor Black;
    static const FLinearColor Transparent;
    static const FLinearColor Red;
    static const FLinearColor Green;
    static const FLinearColor Blue;
    static const FLinearColor Yellow;

    constexpr FLinearColor() = default;
    // Three values give an opaque colour, because alpha defaults to 1.
    constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA)
    {
    }
    explicit constexpr FLinearColor(EForceInit) {}
    // Decodes sRGB, as FromSRGBColor.
    FLinearColor(const FColor& Color);
    // Alpha 1.
    explicit FLinearColor(const FVector& V);

    // sRGB channels decoded to linear; alpha is linear already (/ 255).
    static FLinearColor FromSRGBColor(const FColor& Color);
    // Clamps each channel to [0, 1], encodes R, G, B as sRGB when bSRGB, and quantises; alpha is never
    // encoded.
    FColor ToFColor(bool bSRGB) const;

    // Alpha is added as well and nothing is clamped: White + White has 2 in all four channels.
    // ToFColor clamps when the result is stored.
    constexpr FLinearColor operator+(const FLinearColor& C) const
    {
        return {R + C.R, G + C.G, B + C.B, A + C.A};
    }
    // Alpha is subtracted too, so the difference of two opaque colours has alpha 0.
    constexpr FLinearColor operator-(const FLinearColor& C) const
    {
        return {R - C.R, G - C.G, B - C.B, A - C.A};
    }
    // Channel by channel, as for tinting; multiplying by White changes nothing.
    constexpr FLinearColor operator*(const FLinearColor& C) const
    {
        return {R * C.R, G * C.G, B * C.B, A * C.A};
    }
    // Scales alpha along with the colour: White * 0.5 has alpha 0.5. To dim a colour but keep it
    // opaque, set A again afterwards.
    constexpr FLinearColor operator*(float Scale) const
    {
        return {R * Scale, G * Scale, B * Scale, A * Scale};
    }
    // Divides alpha too; Scale must not be zero.
    constexpr FLinearColor operator/(float Scale) const
    {
        return {R / Scale, G / Scale, B / Scale, A / Scale};
    }
    friend constexpr FLinearColor operator*(float Scale, const FLinearColor& C) { return C * Scale; }
    FLinearColor& operator+=(const FLinearColor& C) { return *this = *this + C; }
    FLinearColor& operator*=(float Scale) { return *this = *this * Scale; }

    // Exact float comparison; after arithmetic or a conversion, Equals with its tolerance is the
    // better test.
    constexpr bool operator==(const FLinearColor& C) const
    {
        return R == C.R && G == C.G && B == C.B && A == C.A;
    }
    constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }
    bool Equals(const FLinearColor& C, float Tolerance = 1.e-4f) const;
    // Returns a clamped copy, with the same bounds for alpha as for the colour channels.
    FLinearColor GetClamped(float InMin = 0.0f, float InMax = 1.0f) const;

    // "(R=1.000000,G=0.000000,B=0.000000,A=1.000000)"
    FString ToString() const;
};

inline constexpr FLinearColor FLinearColor::White{1.0f, 1.0f, 1.0f};
// Half in linear space, so it is stored as 188 rather than 127 when encoded to sRGB.
inline constexpr FLinearColor FLinearColor::Gray{0.5f, 0.5f, 0.5f};
inline constexpr FLinearColor FLinearColor::Black{0.0f, 0.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Transparent{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Red{1.0f, 0.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Green{0.0f, 1.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Blue{0.0f, 0.0f, 1.0f};
inline constexpr FLinearColor FLinearColor::Yellow{1.0f, 1.0f, 0.0f};
