#pragma once

#include "CoreUObject.h"
#include "UserWidget.h"

// Native base of the widget shown over hook points; the content holds all of its behaviour.
class UHookPointWidgetBase : public UUserWidget
{
    DECLARE_CLASS(UHookPointWidgetBase, UUserWidget)
public:
    UHookPointWidgetBase() = default;
};
