/*
 * Builds the sentinels: a blackboard and behavior tree, the controller that runs them, and two
 * pawn classes. A repeating timer on the controller runs Perceive, which adds and removes targets,
 * while its tick runs Patrol, which moves the patrol point on when there is no target. The tree
 * reads the outcome from the blackboard and does the walking, lighting and striking. The names of
 * the blackboard keys tie these parts together. The controller class has to be registered before
 * the pawns, which take it as their AIControllerClass.
 */
#include "SentinelBlueprints.h"

#include "ActivateTorch.h"
#include "BehaviorTree.h"
#include "BehaviorTreeBuilder.h"
#include "BlackboardComponent.h"
#include "BlackboardData.h"
#include "BlackboardKeyType.h"
#include "BlueprintBuilder.h"
#include "CanInteract.h"
#include "CharacterMovementComponent.h"
#include "GameplayStatics.h"
#include "SentinelSounds.h"
#include "Sentinel_AI.h"
#include "Sentinel_AIController.h"
#include "SurvivalContentPaths.h"
#include "TargetType.h"
#include "TaskAttack.h"
#include "TimerManager.h"
#include "Torch.h"
#include "World.h"

namespace
{
// How the sentinels perceive: what they see of the player, how far they notice unlit torches, and how
// often they look.
constexpr float SightRange = 600.f;
// Three times SightRange, so a player is not gained and lost again at one border: noticed under
// 600, kept at 1000 even behind a wall, let go beyond 1800.
constexpr float LoseRange = 1800.f;
constexpr float TorchNoticeRange = 1500.f;
// Wider than the 120 at which the tree's move to a target ends, so walking up to a noise brings
// the sentinel inside this range.
constexpr float NoiseReachedRange = 250.f;
// Wider than the 80 at which the tree's patrol move ends, so a sentinel that has arrived counts as
// having reached the point.
constexpr float PatrolPointReached = 120.f;
constexpr float PerceptionInterval = 0.25f;
// Close enough to strike the player: the attack cue.
constexpr float StrikeRange = 250.f;

// Shared by the blackboard, the tree and Patrol, so the key has the same spelling in each.
const FName NAME_TargetActor("TargetActor");
const FName NAME_PatrolLocation("PatrolLocation");

// A key's type must suit its reader: the tree moves to an object or a vector and tests the bools
// for being set.
UBlackboardData* MakeBlackboard(FEngine& Engine)
{
    UBlackboardData* Board = Engine.CreateAsset<UBlackboardData>(SurvivalContentPaths::SentinelBlackboard);
    Board->AddKey<UBlackboardKeyType_Object>(NAME_TargetActor);
    Board->AddKey<UBlackboardKeyType_Vector>(NAME_PatrolLocation);
    Board->AddKey<UBlackboardKeyType_Bool>(FName("isStun"));
    Board->AddKey<UBlackboardKeyType_Bool>(FName("isDeadFront"));
    Board->AddKey<UBlackboardKeyType_Bool>(FName("isDeadBack"));
    return Board;
}

// Dead: nothing more. Stunned: hold. A target: go to it, light it if it is a torch, strike it if it is
// the player. Otherwise patrol.
UBehaviorTree* MakeTree(FEngine& Engine, UBlackboardData* Board)
{
    // Each condition guards the node that follows it, and the selector tries its branches from the
    // top, so their order is their priority. Mode Both stops a branch when its own condition fails
    // and also breaks into lower branches when it becomes true: a stun ends a patrol walk at once.
    // In the target branch, the inner selector falls through to UTaskAttack when UCanInteract or
    // UActivateTorch fails. The last sequence has no condition and is the fallback.
    UBehaviorTree* Tree = Engine.CreateAsset<UBehaviorTree>(SurvivalContentPaths::SentinelTree);
    Tree->BlackboardAsset = Board;
    // Points a task at the target key; generic, because three different task classes use it.
    auto Target = [](auto& Task) { Task.TargetKey.SelectedKeyName = NAME_TargetActor; };
    FBehaviorTreeBuilder(*Tree)
        .Selector()
        .BlackboardCondition("isDeadBack", EBasicKeyOperation::Set, EBTFlowAbortMode::Both)
        .Wait(60.f)
        .BlackboardCondition("isDeadFront", EBasicKeyOperation::Set, EBTFlowAbortMode::Both)
        .Wait(60.f)
        .BlackboardCondition("isStun", EBasicKeyOperation::Set, EBTFlowAbortMode::Both)
        .Wait(0.5f)
        .BlackboardCondition(NAME_TargetActor, EBasicKeyOperation::Set, EBTFlowAbortMode::Both)
        .Sequence()
        .MoveTo(NAME_TargetActor, 120.f)
        .Selector()
        .Sequence()
        .Task<UCanInteract>(Target)
        .Task<UActivateTorch>(Target)
        .End()
        .Task<UTaskAttack>(Target)
        .End()
        .Wait(1.f)
        .End()
        .Sequence()
        .MoveTo(NAME_PatrolLocation, 80.f)
        .Wait(0.5f)
        .End()
        .End();
    return Tree;
}

bool CanSee(APawn* Eye, AActor* Other)
{
    // Looks from 60 above the pawn's location; the pawn itself is ignored in the trace.
    const FVector From = Eye->GetActorLocation() + FVector(0.f, 0.f, 60.f);
    FHitResult Hit;
    FCollisionQueryParams Params(FName("SentinelSight"), false, Eye);
    // No blocking hit means that nothing stands between the two, so the other is seen. This also
    // covers an actor that does not block the Visibility channel.
    if (!Eye->GetWorld()->LineTraceSingleByChannel(Hit, From, Other->GetActorLocation(), ECC_Visibility,
                                                   Params))
        return true;
    // Otherwise the first thing hit must be the other actor itself; a wall in front of it gives
    // false.
    return Hit.GetActor() == Other;
}

// What the sentinel notices, every PerceptionInterval: the player in sight, unlit torches in sight; and
// what it lets go of: a lit torch, a noise it has reached, a player out of reach.
void Perceive(ASentinel_AIController* Self)
{
    // Without a pawn, or with one that cannot be attacked, targets stay as they are.
    ASentinel_AI* Sentinel = Self->GetControlledSentinel();
    if (!Sentinel || !Sentinel->CanBeAttacked())
        return;
    UWorld* World = Self->GetWorld();
    const FVector Here = Sentinel->GetActorLocation();

    // Letting go comes before noticing, so a freed place can be filled in the same pass. What is
    // dropped here does not come straight back: a lost player is beyond 1800 and needs to be under
    // 600, and lit torches are skipped below.
    if (AActor* Current = Self->GetActualTarget())
    {
        // Null for a target without this component, which then counts neither as a noise nor as
        // the player.
        const UTargetType* Type = Current->FindComponentByClass<UTargetType>();
        const float Distance = FVector::Dist(Here, Current->GetActorLocation());
        const ATorch* Torch = Cast<ATorch>(Current);
        // The const is cast away because GetIsActivated is called on a non-const torch.
        const bool bLit = Torch && const_cast<ATorch*>(Torch)->GetIsActivated();
        const bool bNoiseReached =
            Type && Type->targetEnum == ETargetEnum::TE_Sound && Distance < NoiseReachedRange;
        const bool bPlayerLost = Type && Type->targetEnum == ETargetEnum::TE_Player && Distance > LoseRange;
        if (bPlayerLost)
            SentinelSounds::LosesPlayer(Sentinel);
        if (bLit || bNoiseReached || bPlayerLost)
            Self->RemoveCurrentTarget();
    }
    // Null while player 0 has no pawn; torches are still looked for.
    if (AActor* Player = UGameplayStatics::GetPlayerPawn(World, 0))
    {
        const float Distance = FVector::Dist(Here, Player->GetActorLocation());
        if (Distance < SightRange && CanSee(Sentinel, Player))
            Self->AddTarget(Player);
        // Asked again after AddTarget, because adding the player need not make it the current
        // target. The cues follow the current target: at 200 the attack cue, at 400 the sighting
        // cue.
        if (Self->GetActualTarget() == Player)
        {
            if (Distance < StrikeRange)
                SentinelSounds::Attacks(Sentinel);
            else
                SentinelSounds::SeesPlayer(Sentinel);
        }
    }
    // Torches are gathered anew on each pass, so ones spawned or lit since the last pass are taken
    // into account.
    TArray<AActor*> Torches;
    UGameplayStatics::GetAllActorsOfClass(Self, ATorch::StaticClass(), Torches);
    for (AActor* Torch : Torches)
        if (!static_cast<ATorch*>(Torch)->GetIsActivated() &&
            FVector::Dist(Here, Torch->GetActorLocation()) < TorchNoticeRange && CanSee(Sentinel, Torch))
            Self->AddTarget(Torch);
}

// Walks on to the next point of the patrol once the current one is reached.
void Patrol(ASentinel_AIController* Self)
{
    ASentinel_AI* Sentinel = Self->GetControlledSentinel();
    // With a target the patrol point is left alone, so the walk resumes towards the same point
    // afterwards.
    if (!Sentinel || !Self->Blackboard || Self->GetActualTarget())
        return;
    const FVector Goal = Self->Blackboard->GetValueAsVector(NAME_PatrolLocation);
    // Height is ignored, so a point set above or below the pawn's centre can still be reached.
    if (FVector::Dist2D(Sentinel->GetActorLocation(), Goal) < PatrolPointReached)
        Self->Blackboard->SetValueAsVector(NAME_PatrolLocation, Self->GetNextPatrolLocation());
}

void RegisterController(FEngine& Engine)
{
    // One board serves both: the tree is built on it and the controller gets the same asset, so
    // their keys agree.
    UBlackboardData* Board = MakeBlackboard(Engine);
    UBehaviorTree* Tree = MakeTree(Engine, Board);
    Engine.CreateBlueprint<ASentinel_AIController>(SurvivalContentPaths::SentinelController)
        .Default("BTAsset", Tree)
        .Default("BBAsset", Board)
        .Function("ReceiveBeginPlay",
                  [](ASentinel_AIController* Self)
                  {
                      // The handle is dropped when this function returns, but the timer goes on;
                      // the handle would be needed just to stop or query it.
                      FTimerHandle Handle;
                      // The timer must not keep a bare pointer, which would dangle if it fired
                      // after the controller was destroyed. The weak pointer gives null then, and
                      // the pass is skipped.
                      const TWeakObjectPtr<ASentinel_AIController> Weak(Self);
                      Self->GetWorldTimerManager().SetTimer(
                          Handle,
                          [Weak]()
                          {
                              if (ASentinel_AIController* Alive = Weak.Get())
                                  Perceive(Alive);
                          },
                          PerceptionInterval, true);
                  })
        .Function("ReceiveTick", [](ASentinel_AIController* Self, float) { Patrol(Self); });
}

// Dies through its controller, which destroys it a little later.
void OnSentinelState(ASentinel_AI* Self, ESentinelBuffEnum State)
{
    // Called for every state added, so the sound code hears of states that do not kill as well.
    SentinelSounds::StateAdded(Self, State);
    if (State != ESentinelBuffEnum::ESE_DeadBack && State != ESentinelBuffEnum::ESE_DeadFront)
        return;
    // A sentinel without a controller gets the sound but no death from here.
    if (ASentinel_AIController* Controller = Self->GetAIController())
        Controller->Die();
}

void RegisterSentinels(FEngine& Engine)
{
    // Found by path, so RegisterController must have run before.
    UClass* Controller = Engine.FindBlueprintClass(SurvivalContentPaths::SentinelController);
    FBlueprintBuilder Sentinel = Engine.CreateBlueprint<ASentinel_AI>(SurvivalContentPaths::Sentinel)
                                     .Default("AIControllerClass", Controller)
                                     .Default("AutoPossessAI", EAutoPossessAI::PlacedInWorldOrSpawned)
                                     .SubobjectDefault("CharMoveComp", "MaxWalkSpeed", 450.f)
                                     .Function("OnAddBuffBP", &OnSentinelState)
                                     .Function("OnDeBuffBP", &SentinelSounds::StateLifted);
    // Added to the parent class, from which the sniper below is derived.
    SentinelSounds::Add(Sentinel);
    // Snipers keep their distance: slower, the same mind.
    Engine.CreateBlueprint(Sentinel, FString(SurvivalContentPaths::Sniper))
        .SubobjectDefault("CharMoveComp", "MaxWalkSpeed", 300.f);
}
} // namespace

void RegisterSentinelBlueprints(FEngine& Engine)
{
    // The order matters, since the second call looks up the class that the first one creates.
    RegisterController(Engine);
    RegisterSentinels(Engine);
}
