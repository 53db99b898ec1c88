/*
 * Registers the world text component and its two alignment enums for reflection, and gives new
 * components their starting text. Each setter stores its value in the matching field and does
 * nothing more, so no redraw or notification follows a change.
 */
#include "TextRenderComponent.h"

#include "Material.h"

// Each name is tied to its enumerator by hand, so an enumerator added in the header needs an entry
// here to be known by name.
IMPLEMENT_ENUM(EHorizTextAligment, "/Script/Engine", false, {"EHTA_Left", EHTA_Left},
               {"EHTA_Center", EHTA_Center}, {"EHTA_Right", EHTA_Right})
IMPLEMENT_ENUM(EVerticalTextAligment, "/Script/Engine", false, {"EVRTA_TextTop", EVRTA_TextTop},
               {"EVRTA_TextCenter", EVRTA_TextCenter}, {"EVRTA_TextBottom", EVRTA_TextBottom},
               {"EVRTA_QuadTop", EVRTA_QuadTop})

IMPLEMENT_CLASS(UTextRenderComponent, "/Script/Engine")
void UTextRenderComponent::RegisterClass(TClassBuilder<UTextRenderComponent>& C)
{
    // These properties are read-only to Blueprints; graphs change them through the setters
    // registered below.
    C.Property(MEMBER(Text), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(TextMaterial), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(HorizontalAlignment), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(VerticalAlignment), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(TextRenderColor), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(XScale), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(YScale), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(WorldSize), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(HorizSpacingAdjust), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(VertSpacingAdjust), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    // The wrapper is what gets registered. It forwards to SetText, so native and Blueprint callers
    // end in the same assignment.
    C.Function(MEMBER(K2_SetText), FUNC_BlueprintCallable, {"Value"});
    C.Function(MEMBER(SetTextMaterial), FUNC_BlueprintCallable, {"Material"});
    C.Function(MEMBER(SetHorizontalAlignment), FUNC_BlueprintCallable, {"Value"});
    C.Function(MEMBER(SetVerticalAlignment), FUNC_BlueprintCallable, {"Value"});
    C.Function(MEMBER(SetTextRenderColor), FUNC_BlueprintCallable, {"Value"});
    C.Function(MEMBER(SetXScale), FUNC_BlueprintCallable, {"Value"});
    C.Function(MEMBER(SetYScale), FUNC_BlueprintCallable, {"Value"});
    C.Function(MEMBER(SetWorldSize), FUNC_BlueprintCallable, {"Value"});
    C.Function(MEMBER(SetHorizSpacingAdjust), FUNC_BlueprintCallable, {"Value"});
    C.Function(MEMBER(SetVertSpacingAdjust), FUNC_BlueprintCallable, {"Value"});
}

// The other fields take their defaults from the header; this one needs a conversion from FString.
UTextRenderComponent::UTextRenderComponent() : Text(FText::FromString(FString("Text"))) {}
