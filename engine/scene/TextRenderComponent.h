#pragma once

#include "Color.h"
#include "PrimitiveComponent.h"
#include "Reflection.h"
#include "Text.h"

class UMaterialInterface;

// Spelled as the engine spells them.
enum EHorizTextAligment : uint8
{
    EHTA_Left,
    EHTA_Center,
    EHTA_Right,
};
DECLARE_ENUM(EHorizTextAligment)

enum EVerticalTextAligment : uint8
{
    EVRTA_TextTop,
    EVRTA_TextCenter,
    EVRTA_TextBottom,
    EVRTA_QuadTop,
};
DECLARE_ENUM(EVerticalTextAligment)

// Text shown in the world (labels for the level designer): its text, alignment, colour and size are
// kept; nothing is drawn.
class UTextRenderComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UTextRenderComponent, UPrimitiveComponent)
public:
    UTextRenderComponent();

    FText Text;
    UMaterialInterface* TextMaterial = nullptr;
    TEnumAsByte<EHorizTextAligment> HorizontalAlignment = EHTA_Left;
    TEnumAsByte<EVerticalTextAligment> VerticalAlignment = EVRTA_TextBottom;
    FColor TextRenderColor = FColor::White;
    float XScale = 1.f;
    float YScale = 1.f;
    // Height of a character in world units.
    float WorldSize = 26.f;
    float HorizSpacingAdjust = 0.f;
    float VertSpacingAdjust = 0.f;

    // "SetText" to Blueprints.
    void K2_SetText(const FText& Value) { SetText(Value); }
    void SetText(const FText& Value) { Text = Value; }
    void SetTextMaterial(UMaterialInterface* Material) { TextMaterial = Material; }
    void SetHorizontalAlignment(EHorizTextAligment Value) { HorizontalAlignment = Value; }
    void SetVerticalAlignment(EVerticalTextAligment Value) { VerticalAlignment = Value; }
    void SetTextRenderColor(FColor Value) { TextRenderColor = Value; }
    void SetXScale(float Value) { XScale = Value; }
    void SetYScale(float Value) { YScale = Value; }
    void SetWorldSize(float Value) { WorldSize = Value; }
    void SetHorizSpacingAdjust(float Value) { HorizSpacingAdjust = Value; }
    void SetVertSpacingAdjust(float Value) { VertSpacingAdjust = Value; }
};
