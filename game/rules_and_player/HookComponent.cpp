/*
 * Runs the grappling hook as a small state machine whose state is HookHit: an actor in it means
 * the hook is holding. Each tick UpdateHook refreshes the aim line from the owner and camera, and
 * Use later traces that stored line rather than computing its own. A successful Use fills HookHit
 * and HookTarget; following ticks launch the character towards the target until it is close, then
 * throw it along the view and call Use again to release.
 */
#include "HookComponent.h"

#include "CableComponent.h"
#include "CameraComponent.h"
#include "Character.h"
#include "Quobel.h"
#include "Reflection.h"
#include "World.h"

#include <algorithm>

IMPLEMENT_CLASS(UHookComponent, Quobel::PackageName)

const FName UHookComponent::HookPointTag("HookPoint");
const FName UHookComponent::PointRopeName("PointRope");
const FName UHookComponent::CableName("Rope");

namespace
{
// Below this distance (times the hook point's largest scale) the player has arrived.
constexpr float ArrivalDistance = 390.f;
// Speed of the final throw along the camera's view, which replaces the pull.
constexpr float ArrivalLaunchSpeed = 700.f;
} // namespace

void UHookComponent::RegisterClass(TClassBuilder<UHookComponent>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(Range), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(Speed), CPF_EditAnywhere);
    C.Property(MEMBER(DrawDebug), CPF_EditAnywhere);
    C.Property(MEMBER(EnableCable), CPF_EditAnywhere);
    C.Property(MEMBER(ColorCable), CPF_EditAnywhere);
    C.Function(MEMBER(Use), FUNC_BlueprintCallable);
}

UHookComponent::UHookComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

UCableComponent* UHookComponent::GetCable() const
{
    return Cable.Get();
}

// Caches the owner's parts as weak pointers. EnableCable is read here for the lookup, so switching
// it on later finds no cable and the hook works without one.
void UHookComponent::BeginPlay()
{
    Super::BeginPlay();
    AActor* Owner = GetOwner();
    OwnerActor = Owner;
    OwnerCharacter = Cast<ACharacter>(Owner);
    OwnerCamera = Owner ? Owner->FindComponentByClass<UCameraComponent>() : nullptr;
    // The cable is content's: the owner carries it as "Rope" when EnableCable is set.
    if (EnableCable && Owner)
        Cable = Cast<UCableComponent>(Owner->GetDefaultSubobjectByName(CableName));
    if (UCableComponent* Rope = Cable.Get())
    {
        Rope->bEnableCollision = false;
        Rope->SetVisibility(false, true);
    }
}

void UHookComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                   FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    UpdateHook();
}

// Keeps the aim current even when nothing is held, because Use depends on it. Without a character
// or a camera neither aiming nor pulling happens.
void UHookComponent::UpdateHook()
{
    ACharacter* Character = OwnerCharacter.Get();
    UCameraComponent* Camera = OwnerCamera.Get();
    if (!Character || !Camera)
        return;
    const USceneComponent* Root = Character->GetRootComponent();
    // The line starts at the character's root but points where the camera looks.
    TraceStart = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
    TraceDirection = Camera->GetForwardVector();
    TraceEnd = TraceStart + TraceDirection * Range;
    AActor* Held = HookHit.GetActor();
    if (!Held)
        return;
    FVector Offset = HookTarget - TraceStart;
    const float Distance = Offset.Size();
    if (EnableCable)
        if (UCableComponent* Rope = Cable.Get())
            Rope->SetWorldLocation(TraceStart);
    // At zero distance there is no direction to pull in, so only the arrival check below runs.
    if (Distance != 0.f)
    {
        Offset.Normalize(1e-8f);
        // Both override flags are set, so each frame replaces the velocity instead of adding to it
        // and the pull stays at Speed.
        Character->LaunchCharacter(Offset * Speed, true, true);
    }
    const USceneComponent* HeldRoot = Held->GetRootComponent();
    const FVector Scale = HeldRoot ? HeldRoot->GetComponentScale() : FVector(1.f, 1.f, 1.f);
    // Larger hook points let go further out: at scale (1, 2, 1) the limit is 390 * 2 = 780 units.
    if (Distance < ArrivalDistance * std::max({Scale.X, Scale.Y, Scale.Z}))
    {
        Character->LaunchCharacter(TraceDirection * ArrivalLaunchSpeed, true, true);
        // The hook is holding here, so this call takes the release branch of Use and starts no new
        // trace.
        Use();
    }
}

void UHookComponent::LetGo()
{
    HookHit = FHitResult();
    HookTarget = FVector::ZeroVector;
}

// A toggle that returns true only when a new hook has been attached; releasing and every failed
// check return false.
bool UHookComponent::Use()
{
    if (IsHolding())
    {
        LetGo();
        return false;
    }
    UWorld* World = GetWorld();
    if (!World)
        return false;
    FHitResult Hit;
    if (!World->LineTraceSingleByChannel(Hit, TraceStart, TraceEnd, ECC_Visibility) || !Hit.bBlockingHit)
        return false;
    AActor* Point = Hit.GetActor();
    if (!Point || !Point->ActorHasTag(HookPointTag))
        return false;
    const USceneComponent* Rope = Cast<USceneComponent>(Point->GetDefaultSubobjectByName(PointRopeName));
    if (!Rope)
        return false;
    HookHit = Hit;
    // The target is the rope point's position at this moment; it is stored once and not updated
    // while the hook holds.
    HookTarget = Rope->GetComponentLocation();
    return true;
}
