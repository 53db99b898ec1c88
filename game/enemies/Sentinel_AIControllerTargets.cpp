// The sentinel controller's targets: ranked by their target type, a single-focus target held by one
// sentinel at a time across the wave manager's sentinels.
#include "AIManager.h"
#include "BlackboardComponent.h"
#include "Interactable.h"
#include "Sentinel_AI.h"
#include "Sentinel_AIController.h"
#include "TargetType.h"
#include "Torch.h"

namespace
{
const FName NAME_TargetActor("TargetActor");

// Null for a null actor as well as for one without the component, so callers need a single test.
UTargetType* TargetTypeOf(AActor* Actor)
{
    return Actor ? Actor->FindComponentByClass<UTargetType>() : nullptr;
}

bool IsListed(const TArray<TWeakObjectPtr<AActor>>& Targets, const AActor* Actor)
{
    return Targets.ContainsByPredicate([Actor](const TWeakObjectPtr<AActor>& Entry)
                                       { return Entry.Get() == Actor; });
}

void RemoveFrom(TArray<TWeakObjectPtr<AActor>>& Targets, const AActor* Actor)
{
    // Entries are compared by the actor they resolve to, so passing null clears those whose actors
    // are gone.
    Targets.RemoveAll([Actor](const TWeakObjectPtr<AActor>& Entry) { return Entry.Get() == Actor; });
}
} // namespace

// A controller without a wave manager counts nothing as held.
bool ASentinel_AIController::IsHeld(AActor* Actor)
{
    UAIManager* Manager = AIManager.Get();
    // The manager's answer is read as whether this target may still be taken; held is its
    // opposite.
    return Manager && !Manager->IsTargetActorValid(Actor);
}

bool ASentinel_AIController::IsUsableTorch(AActor* Actor)
{
    // The order matters: the actor must exist and implement the interface before
    // Execute_CanInteract is called on it. The torch itself then answers for this particular
    // sentinel.
    return Actor && Actor->IsA(ATorch::StaticClass()) && Cast<IInteractable>(Actor) &&
           IInteractable::Execute_CanInteract(Actor, ControlledSentinel.Get());
}

void ASentinel_AIController::WriteTargetToBlackboard()
{
    if (Blackboard)
        Blackboard->SetValueAsObject(NAME_TargetActor, ActualTarget.Get());
}

void ASentinel_AIController::AddTarget(AActor* _targetActor)
{
    UTargetType* NewType = TargetTypeOf(_targetActor);
    // An actor without a target type has no rank and is ignored. The second test keeps an actor
    // from being listed twice.
    if (!NewType || IsListed(Targets, _targetActor))
        return;
    const ETargetEnum NewRank = NewType->targetEnum;
    AActor* Current = ActualTarget.Get();
    UTargetType* CurrentType = TargetTypeOf(Current);
    if (Current && !CurrentType)
        return; // a current target whose type is gone has no rank
    // No current target counts as the lowest rank, so the torch case below serves both.
    const ETargetEnum CurrentRank = CurrentType ? CurrentType->targetEnum : ETargetEnum::TE_Torch;

    // Append runs before Change in each case that uses both, so a target that ChangeTarget refuses
    // is listed all the same.
    auto Append = [this, _targetActor]() { Targets.Add(_targetActor); };
    auto Change = [this, _targetActor, NewType]() { ChangeTarget(_targetActor, NewType); };
    auto DropCurrent = [this, Current]() { RemoveFrom(Targets, Current); };

    switch (CurrentRank)
    {
    case ETargetEnum::TE_Torch: // or no current target
        if (NewRank == ETargetEnum::TE_Torch)
        {
            if (IsUsableTorch(_targetActor))
            {
                // The previous torch stays listed as a fallback: after torches A and B the list
                // holds both, and B is the current target if ChangeTarget accepts it.
                Append();
                Change();
            }
        }
        else if (NewRank == ETargetEnum::TE_Sound || NewRank == ETargetEnum::TE_Player)
        {
            Append();
            Change();
        }
        return;
    case ETargetEnum::TE_Sound:
        // The torch waits in the list without a usability test here; GetTarget makes that test
        // before it can choose it.
        if (NewRank == ETargetEnum::TE_Torch)
            Append();
        else if (NewRank == ETargetEnum::TE_Sound || NewRank == ETargetEnum::TE_Player)
        {
            // The old sound is dropped for good while waiting torches stay. A list of torch and
            // first sound becomes torch and second sound.
            DropCurrent();
            Append();
            Change();
        }
        return;
    // Nothing displaces a player. Further sounds and players are ignored, and only a usable torch
    // is queued for later.
    case ETargetEnum::TE_Player:
        if (NewRank == ETargetEnum::TE_Torch && IsUsableTorch(_targetActor))
            Append();
        return;
    default:
        return;
    }
}

void ASentinel_AIController::ChangeTarget(AActor* _newTargetActor, UTargetType* _targetType)
{
    // A refusal leaves both the current target and the blackboard as they were. A null type skips
    // the test.
    if (_targetType && !_targetType->IsAllowingMultiFocus() && IsHeld(_newTargetActor))
        return;
    ActualTarget = _newTargetActor;
    WriteTargetToBlackboard();
}

AActor* ASentinel_AIController::GetTarget()
{
    // Actors destroyed since they were listed, or that lost their target type, cannot be pursued.
    Targets.RemoveAll([](const TWeakObjectPtr<AActor>& Entry) { return !TargetTypeOf(Entry.Get()); });
    if (Targets.IsEmpty())
        return nullptr;
    AActor* Result = nullptr;
    int32 BestRank = -1;
    // Removals wait until the loop is over, because taking entries out of the array while
    // iterating over it would upset the iteration.
    TArray<AActor*> Dropped;
    for (const TWeakObjectPtr<AActor>& Entry : Targets)
    {
        AActor* Actor = Entry.Get();
        UTargetType* Type = TargetTypeOf(Actor);
        // Type cannot be null here, as the purge above removed the entries without one.
        if (!Type->IsAllowingMultiFocus() && IsHeld(Actor))
        {
            Dropped.Add(Actor);
            continue;
        }
        if (Actor->IsA(ATorch::StaticClass()) && !IsUsableTorch(Actor))
        {
            Dropped.Add(Actor);
            continue;
        }
        const int32 Rank = static_cast<int32>(Type->targetEnum);
        // Ranks are the enum values, torch 0, sound 1 and player 2. The comparison is strict, so
        // the earliest arrival wins a tie: two usable torches give the first, and a sound listed
        // after them beats both.
        if (BestRank < 0 || Rank > BestRank)
        {
            Result = Actor;
            BestRank = Rank;
        }
    }
    for (AActor* Actor : Dropped)
        RemoveFrom(Targets, Actor);
    return Result;
}

void ASentinel_AIController::RemoveCurrentTarget()
{
    AActor* Current = ActualTarget.Get();
    if (Current && IsListed(Targets, Current))
    {
        // The manager is called while the target is still listed here and still the current one.
        if (UAIManager* Manager = AIManager.Get())
            Manager->RemoveTargetToOtherAI(this, Current);
        RemoveFrom(Targets, Current);
    }
    // Assigned without ChangeTarget, since GetTarget has already left out held targets. With no
    // candidate left this is null, and the blackboard key is written as null too.
    ActualTarget = GetTarget();
    WriteTargetToBlackboard();
}

void ASentinel_AIController::RemoveTargetFromList(AActor* _targetToRemove)
{
    RemoveFrom(Targets, _targetToRemove);
    // Removing another target leaves the current one alone. Null also matches when there is no
    // current target, and a new one is then chosen from the list.
    if (_targetToRemove == ActualTarget.Get())
        ActualTarget = GetTarget();
}
