/*
 * Starts a world under this game mode and checks that the first player controller has no pawn but
 * does have the game's HUD, which makes one draw per PostRender.
 */
#include "QuobelGameMode.h"
#include "GameTestFixture.h"
#include "PlayerController.h"
#include "QuobelHUD.h"

namespace
{
using QuobelGameModeTest = FGameTest;

TEST_F(QuobelGameModeTest, GivesNoPawnAndTheGamesHud)
{
    StartWorld(AQuobelGameMode::StaticClass());
    APlayerController* Controller = World->GetFirstPlayerController();
    ASSERT_NE(Controller, nullptr);
    EXPECT_EQ(Controller->GetPawn(), nullptr);
    ASSERT_NE(Controller->GetHUD(), nullptr);
    EXPECT_EQ(Controller->GetHUD()->GetClass(), AQuobelHUD::StaticClass());
    Controller->GetHUD()->PostRender();
    EXPECT_EQ(Controller->GetHUD()->GetNumDraws(), 1);
}
} // namespace
