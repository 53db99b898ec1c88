#pragma once

#include "Controller.h"

// A controller driven by code rather than a player. For now it only possesses; behaviour, blackboard
// and path following build on it.
class AAIController : public AController
{
    DECLARE_CLASS(AAIController, AController)
public:
    AAIController();
    explicit AAIController(const FObjectInitializer& ObjectInitializer);

protected:
    void OnPossess(APawn* InPawn) override;
    void OnUnPossess() override;
};
