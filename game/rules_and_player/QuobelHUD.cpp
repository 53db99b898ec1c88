#include "QuobelHUD.h"

#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(AQuobelHUD, Quobel::PackageName)

// Not exported from the module, unlike the other classes.
void AQuobelHUD::RegisterClass(TClassBuilder<AQuobelHUD>& C)
{
    C.Config("Game");
}

AQuobelHUD::AQuobelHUD() = default;

void AQuobelHUD::DrawHUD()
{
    Super::DrawHUD();
}
