#pragma once

#include "AITypes.h"
#include "ActorComponent.h"
#include "BlackboardTypes.h"
#include "NameTypes.h"

class AAIController;
class AController;
class UBlackboardComponent;
class UBrainComponent;

// A notice to an AI's logic (a move that finished, for instance), for whoever waits for it.
struct FAIMessage
{
    FName MessageName;
    FAIRequestID RequestID;
    bool bSuccess = true;

    FAIMessage() = default;
    FAIMessage(FName InMessage, FAIRequestID InRequestID, bool bInSuccess)
        : MessageName(InMessage), RequestID(InRequestID), bSuccess(bInSuccess)
    {
    }

    // To the brain of the controller, if it has one.
    static void Send(AController* Controller, const FAIMessage& Message);
    static void Send(UBrainComponent* BrainComp, const FAIMessage& Message);
};

// The logic of an AI controller (a behaviour tree is one): started, stopped, paused, and told about
// messages and blackboard changes.
class UBrainComponent : public UActorComponent
{
    DECLARE_CLASS(UBrainComponent, UActorComponent)
public:
    UBrainComponent();
    explicit UBrainComponent(const FObjectInitializer&) : UBrainComponent() {}

    static const FName AIMessage_MoveFinished;

    // The AI controller that owns this component, null for any other owner.
    AAIController* GetAIOwner() const { return AIOwner; }
    UBlackboardComponent* GetBlackboardComponent() const;
    void CacheBlackboardComponent(UBlackboardComponent* BlackboardComponent);

    virtual void StartLogic() {}
    virtual void RestartLogic() {}
    virtual void StopLogic(const FString& Reason) { (void)Reason; }
    virtual void PauseLogic(const FString& Reason);
    virtual void ResumeLogic(const FString& Reason);
    virtual bool IsRunning() const { return false; }
    bool IsPaused() const { return bIsPaused; }

    virtual void HandleMessage(const FAIMessage& Message) { (void)Message; }
    // A value of the blackboard changed.
    virtual void OnBlackboardKeyChanged(const UBlackboardComponent& Blackboard, FBlackboard::FKey Key)
    {
        (void)Blackboard;
        (void)Key;
    }

    void OnRegister() override;

protected:
    AAIController* AIOwner = nullptr;
    UBlackboardComponent* BlackboardComp = nullptr;
    bool bIsPaused = false;
};
