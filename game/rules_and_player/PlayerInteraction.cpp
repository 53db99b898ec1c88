/*
 * Each frame, traces from the owner's camera on the visibility channel and keeps the blocking
 * actor it meets in a weak pointer, which Interact reads later. The camera is looked up once, in
 * BeginPlay, so an owner without one gets no traces at all.
 */
#include "PlayerInteraction.h"

#include "CameraComponent.h"
#include "Character.h"
#include "Interactable.h"
#include "Quobel.h"
#include "Reflection.h"
#include "World.h"

IMPLEMENT_CLASS(UPlayerInteraction, Quobel::PackageName)

void UPlayerInteraction::RegisterClass(TClassBuilder<UPlayerInteraction>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(Range), CPF_EditAnywhere);
    C.Property(MEMBER(DrawDebug), CPF_EditAnywhere);
    C.Function(MEMBER(Interact), FUNC_BlueprintCallable);
}

UPlayerInteraction::UPlayerInteraction()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UPlayerInteraction::BeginPlay()
{
    Super::BeginPlay();
    AActor* Owner = GetOwner();
    OwnerActor = Owner;
    OwnerCharacter = Cast<ACharacter>(Owner);
    OwnerCamera = Owner ? Owner->FindComponentByClass<UCameraComponent>() : nullptr;
}

void UPlayerInteraction::TickComponent(float DeltaTime, ELevelTick TickType,
                                       FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    UCameraComponent* Camera = OwnerCamera.Get();
    UWorld* World = GetWorld();
    if (!Camera || !World)
        return;
    const FVector Start = Camera->GetComponentLocation();
    // The forward vector has length one, so Range is the trace's length in world units: from (0,
    // 0, 100) looking along X, the default 300 ends it at (300, 0, 100).
    const FVector End = Start + Camera->GetForwardVector() * Range;
    FHitResult Hit;
    // A miss keeps what was seen last.
    if (World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility) && Hit.bBlockingHit)
        HitActor = Hit.GetActor();
}

// Only asks; the answer has no use here.
void UPlayerInteraction::Interact()
{
    // Null before the first hit, and again once the remembered actor has been destroyed.
    AActor* Actor = HitActor.Get();
    if (!Actor)
        return;
    (void)Actor->GetClass()->ImplementsInterface(UInteractable::StaticClass());
}
