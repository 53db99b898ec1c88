/*
 * Gives an AI's logic its common ground: the owning controller, the blackboard, a pause flag and
 * message delivery. OnRegister finds the controller, which the blackboard lookup falls back on, so
 * before registration only a cached blackboard can be found. Messages sent to a controller go on
 * to its brain, whose HandleMessage ignores them unless a subclass overrides it.
 */
#include "BrainComponent.h"

#include "AIController.h"
#include "BlackboardComponent.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UBrainComponent, "/Script/AIModule")
void UBrainComponent::RegisterClass(TClassBuilder<UBrainComponent>& C)
{
    C.Property(MEMBER(AIOwner), CPF_Transient | CPF_Protected);
    C.Property(MEMBER(BlackboardComp), CPF_Transient | CPF_Protected);
    C.Function(MEMBER(StartLogic), FUNC_BlueprintCallable);
    C.Function(MEMBER(RestartLogic), FUNC_BlueprintCallable);
    C.Function(MEMBER(StopLogic), FUNC_BlueprintCallable, {"Reason"});
    C.Function(MEMBER(IsRunning), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(IsPaused), FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

const FName UBrainComponent::AIMessage_MoveFinished("MoveFinished");

UBrainComponent::UBrainComponent() = default;

void UBrainComponent::OnRegister()
{
    UActorComponent::OnRegister();
    AIOwner = Cast<AAIController>(GetOwner());
}

UBlackboardComponent* UBrainComponent::GetBlackboardComponent() const
{
    // A cached blackboard wins over the controller's; caching null brings the fallback back.
    if (BlackboardComp)
        return BlackboardComp;
    return AIOwner ? AIOwner->GetBlackboardComponent() : nullptr;
}

void UBrainComponent::CacheBlackboardComponent(UBlackboardComponent* BlackboardComponent)
{
    BlackboardComp = BlackboardComponent;
}

void UBrainComponent::PauseLogic(const FString&)
{
    // Only the flag changes here, so a subclass must consult it for its logic to hold still.
    bIsPaused = true;
}

void UBrainComponent::ResumeLogic(const FString&)
{
    bIsPaused = false;
}

void FAIMessage::Send(AController* Controller, const FAIMessage& Message)
{
    if (AAIController* AI = Cast<AAIController>(Controller))
        Send(AI->GetBrainComponent(), Message);
}

void FAIMessage::Send(UBrainComponent* BrainComp, const FAIMessage& Message)
{
    // A controller without a brain ends up here with null, and the message is dropped silently.
    if (IsValid(BrainComp))
        BrainComp->HandleMessage(Message);
}
