#include "AIController.h"

#include "Reflection.h"

IMPLEMENT_CLASS(AAIController, "/Script/AIModule")
void AAIController::RegisterClass(TClassBuilder<AAIController>& C)
{
    (void)C;
}

AAIController::AAIController() = default;

AAIController::AAIController(const FObjectInitializer&) : AAIController() {}

void AAIController::OnPossess(APawn* InPawn)
{
    Super::OnPossess(InPawn);
}

void AAIController::OnUnPossess()
{
    Super::OnUnPossess();
}
