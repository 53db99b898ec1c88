/*
 * Checks the default text, alignment and colour of a text render component, then changes them
 * through a reflected function call and through the C++ setters.
 */
#include "EngineTestFixture.h"

#include "TextRenderComponent.h"

#include <tuple>

namespace
{
using FTextRenderComponentTest = FEngineTest;

TEST_F(FTextRenderComponentTest, KeepsTheTextAlignmentAndColourItIsGiven)
{
    UTextRenderComponent* Label = NewObject<UTextRenderComponent>();
    EXPECT_EQ(Label->Text.ToString(), FString("Text"));
    EXPECT_EQ(Label->HorizontalAlignment, EHTA_Left);
    EXPECT_EQ(Label->VerticalAlignment, EVRTA_TextBottom);
    EXPECT_EQ(Label->TextRenderColor, FColor::White);

    // As a Blueprint calls it.
    UFunction* SetText = Label->FindFunction(FName("K2_SetText"));
    ASSERT_NE(SetText, nullptr);
    // ProcessEvent takes the arguments as one block of memory, so the tuple must hold the
    // parameters of the function in order and with their exact types.
    std::tuple<FText> Parms{FText::FromString(FString("Point 2"))};
    Label->ProcessEvent(SetText, &Parms);
    EXPECT_EQ(Label->Text.ToString(), FString("Point 2"));

    Label->SetHorizontalAlignment(EHTA_Center);
    Label->SetVerticalAlignment(EVRTA_TextCenter);
    Label->SetTextRenderColor(FColor(46, 204, 113, 255));
    EXPECT_EQ(Label->HorizontalAlignment, EHTA_Center);
    EXPECT_EQ(Label->VerticalAlignment, EVRTA_TextCenter);
    EXPECT_EQ(Label->TextRenderColor, FColor(46, 204, 113, 255));

    UEnum* Vertical = StaticEnum<EVerticalTextAligment>();
    ASSERT_NE(Vertical, nullptr);
    // Content refers to enum values by name, so the reflected enum must map the name to the same
    // number as the C++ one.
    EXPECT_EQ(Vertical->GetValueByName(FName("EVRTA_QuadTop")), EVRTA_QuadTop);
}
} // namespace
