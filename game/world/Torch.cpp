/*
 * Keeps a torch's lit state in two flags: bIsInstantiated goes up at the first lighting and is not
 * lowered here, while bIsActivated follows each lighting and putting out. CanInteract answers
 * whether a caller may act; Interact carries the action out and tells content through events.
 */
#include "Torch.h"

#include "FirstPersonCharacter.h"
#include "Quobel.h"
#include "Reflection.h"
#include "Sentinel_AI.h"

IMPLEMENT_CLASS(ATorch, Quobel::PackageName)

void ATorch::RegisterClass(TClassBuilder<ATorch>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine").Implements<UInteractable>();
    C.Property(MEMBER(bIsActivated), CPF_BlueprintReadOnly | CPF_Protected);
    C.Property(MEMBER(bIsInstantiated), CPF_BlueprintReadOnly | CPF_Protected);
    C.Property(MEMBER(RangeInteraction), CPF_EditDefaultsOnly | CPF_BlueprintReadOnly | CPF_Protected);
    C.Property(MEMBER(posOfActor), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Event(EVENT(CanInteract), FUNC_BlueprintCallable | FUNC_Public);
    C.Function(MEMBER(GetIsActivated), FUNC_BlueprintCallable);
    C.Event(EVENT(InstantiateTorch), FUNC_BlueprintCallable);
    C.Event(EVENT(Interact), FUNC_BlueprintCallable | FUNC_Public);
    C.Event(EVENT(InteractBP), FUNC_BlueprintCallable);
    C.Event(EVENT(SetActiveTorch), FUNC_BlueprintCallable);
}

ATorch::ATorch()
{
    PrimaryActorTick.bCanEverTick = true;
}

void ATorch::BeginPlay()
{
    Super::BeginPlay();
}

void ATorch::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

bool ATorch::CanInteract_Implementation(AActor* Caller)
{
    // A sentinel may light it from anywhere unless it is burning.
    if (Cast<ASentinel_AI>(Caller))
        return !(bIsActivated && bIsInstantiated);
    if (!Caller)
        return false;
    // Exactly RangeInteraction away is still in range, 500 units by default.
    if (FVector::Dist(GetActorLocation(), Caller->GetActorLocation()) > RangeInteraction)
        return false;
    if (!Cast<AFirstPersonCharacter>(Caller))
        return false;
    // The player can only put the torch out, so it has to be burning: true after a sentinel has
    // lit it, false once the player has acted.
    return bIsActivated && bIsInstantiated;
}

// Each event is raised before its flag changes, so content sees the state before the change.
void ATorch::Interact_Implementation(AActor* Caller)
{
    if (!Caller)
        return;
    if (Cast<ASentinel_AI>(Caller))
    {
        // First lighting raises InstantiateTorch and then SetActiveTorch(true); a torch put out
        // earlier goes straight to SetActiveTorch, and a burning one returns without an event.
        if (!bIsInstantiated)
        {
            InstantiateTorch();
            bIsInstantiated = true;
        }
        else if (bIsActivated)
            return;
        SetActiveTorch(true);
        bIsActivated = true;
    }
    else if (Cast<AFirstPersonCharacter>(Caller))
    {
        // Range and state are not tested again here; that is CanInteract's part.
        SetActiveTorch(false);
        bIsActivated = false;
    }
}
