#pragma once

#include "CoreUObject.h"
#include "HUD.h"

// The HUD of both game modes; it draws nothing of its own.
class AQuobelHUD : public AHUD
{
    DECLARE_CLASS(AQuobelHUD, AHUD)
public:
    AQuobelHUD();
    void DrawHUD() override;
};
