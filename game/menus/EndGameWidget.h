#pragma once

#include "CoreUObject.h"
#include "UserWidget.h"

// Native base of the end-of-game widget; the content holds all of its behaviour.
class UEndGameWidget : public UUserWidget
{
    DECLARE_CLASS(UEndGameWidget, UUserWidget)
public:
    UEndGameWidget() = default;
};
