/*
 * Moves the owning character up tagged surfaces by launching it, one step per TryClimb call.
 * BeginPlay must have run first, since it stores the character that the launches act on.
 * WasClimbing links the steps: a successful one sets it, and StopClimbing launches the jump only
 * when it is set, reusing the direction of the last trace.
 */
#include "Climbing.h"

#include "Character.h"
#include "Quobel.h"
#include "Reflection.h"
#include "SceneComponent.h"
#include "World.h"

IMPLEMENT_CLASS(UClimbing, Quobel::PackageName)

const FName UClimbing::ClimbableTag("Climbable");

void UClimbing::RegisterClass(TClassBuilder<UClimbing>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(range), CPF_EditAnywhere);
    C.Property(MEMBER(DrawDebug), CPF_EditAnywhere);
    C.Property(MEMBER(climbMovement), CPF_EditAnywhere);
    C.Property(MEMBER(jumpMovement), CPF_EditAnywhere);
    C.Property(MEMBER(WasClimbing), CPF_BlueprintReadOnly | CPF_Protected);
}

UClimbing::UClimbing()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UClimbing::BeginPlay()
{
    Super::BeginPlay();
    OwnerActor = GetOwner();
    OwnerCharacter = Cast<ACharacter>(GetOwner());
    WasClimbing = false;
}

// The trace follows the owner's facing, not the camera's pitch.
void UClimbing::RefreshTrace()
{
    // Without an owner or root component the trace falls back to the world origin and the X axis.
    const USceneComponent* Root = OwnerActor.IsValid() ? OwnerActor->GetRootComponent() : nullptr;
    TraceStart = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
    TraceDirection = Root ? Root->GetForwardVector() : FVector(1.f, 0.f, 0.f);
    TraceEnd = TraceStart + TraceDirection * range;
}

FVector UClimbing::OwnerUp() const
{
    const USceneComponent* Root = OwnerActor.IsValid() ? OwnerActor->GetRootComponent() : nullptr;
    return Root ? Root->GetUpVector() : FVector(0.f, 0.f, 1.f);
}

void UClimbing::TickComponent(float DeltaTime, ELevelTick TickType,
                              FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Without debugging, the trace is refreshed only by TryClimb, so the stored values are those
    // of the last attempt.
    if (OwnerCharacter.IsValid() && DrawDebug)
        RefreshTrace();
}

void UClimbing::TryClimb()
{
    ACharacter* Character = OwnerCharacter.Get();
    UWorld* World = GetWorld();
    if (!Character || !World)
        return;
    RefreshTrace();
    // Starts from an empty hit, so nothing of the previous step's result remains.
    ClimbHit = FHitResult();
    if (!World->LineTraceSingleByChannel(ClimbHit, TraceStart, TraceEnd, ECC_Visibility))
    {
        StopClimbing();
        return;
    }
    AActor* Hit = ClimbHit.GetActor();
    if (Hit && Hit->ActorHasTag(ClimbableTag))
    {
        // The two true arguments make the launch replace the current velocity, so repeated steps
        // do not add up. With the default values and an upright owner facing +X, the launch is (0,
        // 0, 300).
        Character->LaunchCharacter(TraceDirection * climbMovement.X + OwnerUp() * jumpMovement.Z, true, true);
        WasClimbing = true;
    }
    else
        StopClimbing();
}

void UClimbing::StopClimbing()
{
    // Letting go without a climb in progress launches nothing. After one, the defaults give an
    // upright owner facing +X a launch of (300, 0, 300).
    if (WasClimbing)
        if (ACharacter* Character = OwnerCharacter.Get())
            Character->LaunchCharacter(TraceDirection * jumpMovement.X + OwnerUp() * jumpMovement.Z, true,
                                       true);
    // Cleared even when the character is gone, so a second call cannot launch again.
    WasClimbing = false;
}
