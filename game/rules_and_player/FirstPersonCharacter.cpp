/*
 * Builds the player pawn and routes its input. The constructor creates the camera and the gameplay
 * components, and SetupPlayerInputComponent binds named actions and axes to methods here or, for
 * Interact, straight to a component. Movement axes pass through CanMoveCharacter, and look input
 * through CanMoveCamera in the two AddController overrides, which the rate-based look methods also
 * end in. The jump input is split by event: press jumps, hold climbs, release ends both. Life,
 * mana, light sensing and the hook run in their own components; this class only owns them and
 * calls into life for the kill cheat.
 */
#include "FirstPersonCharacter.h"

#include "CameraComponent.h"
#include "Climbing.h"
#include "HookComponent.h"
#include "InputComponent.h"
#include "LifeSystem.h"
#include "LightSensorComponent.h"
#include "ManaSystem.h"
#include "PlayerAttack.h"
#include "PlayerInteraction.h"
#include "PrimitiveComponent.h"
#include "Quobel.h"
#include "Reflection.h"
#include "World.h"

#include <cmath>

// The numbers here repeat those of the enum in the header by hand, so a new or renumbered value
// has to be changed in both places.
IMPLEMENT_ENUM(EQuobelMovementType, Quobel::PackageName, true, {"QB_Walk", 0}, {"QB_Run", 1},
               {"QB_Crouch", 2})
IMPLEMENT_CLASS(AFirstPersonCharacter, Quobel::PackageName)

// The content's player Blueprint and its data refer to the components by these names.
const FName AFirstPersonCharacter::CameraComponentName("Camera");
const FName AFirstPersonCharacter::ClimbingComponentName("ClimbingComponent");
const FName AFirstPersonCharacter::PlayerInteractionComponentName("PlayerInteractionComponent");
const FName AFirstPersonCharacter::PlayerAttackComponentName("PlayerAttackComponent");
const FName AFirstPersonCharacter::LifeSystemComponentName("LifeSystemComponent");
const FName AFirstPersonCharacter::ManaSystemComponentName("ManaSystemComponent");
const FName AFirstPersonCharacter::LightSensorComponentName("LightSensorComponent");
const FName AFirstPersonCharacter::HookComponentName("HookComponent");

// Exposes the members to the engine's reflection by name, so renaming a member here also changes
// the name that content looks up.
void AFirstPersonCharacter::RegisterClass(TClassBuilder<AFirstPersonCharacter>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Game");
    C.Property(MEMBER(baseTurnRate), CPF_EditAnywhere | CPF_BlueprintReadOnly | CPF_Protected);
    C.Property(MEMBER(baseLookAtRate), CPF_EditAnywhere | CPF_BlueprintReadOnly | CPF_Protected);
    C.Property(MEMBER(CameraComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(ClimbingComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(PlayerInteractionComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(PlayerAttackComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(LifeSystemComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(ManaSystemComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(LightSensorComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(HookComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(MovementType), CPF_VisibleAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(CanMoveCharacter), CPF_VisibleAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(CanMoveCamera), CPF_VisibleAnywhere | CPF_BlueprintReadWrite);
    C.Function(MEMBER(Climb), FUNC_BlueprintCallable | FUNC_Protected);
    C.Function(MEMBER(ForceKillPlayer), FUNC_BlueprintCallable | FUNC_Private);
    C.Function(MEMBER(MoveForward), FUNC_Protected, {"value"});
    C.Function(MEMBER(MoveRight), FUNC_Protected, {"value"});
    C.Function(MEMBER(TurnAtRate), FUNC_Protected, {"value"});
    C.Function(MEMBER(LookUpAtRate), FUNC_Protected, {"value"});
}

AFirstPersonCharacter::AFirstPersonCharacter()
{
    PrimaryActorTick.bCanEverTick = true;
    // Radius 55 and half height 85, so the capsule stands 170 units tall.
    GetCapsuleComponent()->InitCapsuleSize(55.f, 85.f);

    CameraComponent = CreateDefaultSubobject<UCameraComponent>(CameraComponentName);
    CameraComponent->SetupAttachment(GetCapsuleComponent());
    // Relative to the capsule's centre: 64 up from a half height of 85 puts the eye 149 units
    // above the feet.
    CameraComponent->RelativeLocation = FVector(-39.56f, 1.75f, 64.f);
    // The camera takes its rotation from the controller, so yaw and pitch input turn the view
    // without this class rotating the camera itself.
    CameraComponent->bUsePawnControlRotation = true;

    // The player's components, plain actor components attached to nothing.
    ClimbingComponent = CreateDefaultSubobject<UClimbing>(ClimbingComponentName);
    PlayerInteractionComponent = CreateDefaultSubobject<UPlayerInteraction>(PlayerInteractionComponentName);
    PlayerAttackComponent = CreateDefaultSubobject<UPlayerAttack>(PlayerAttackComponentName);
    LifeSystemComponent = CreateDefaultSubobject<ULifeSystem>(LifeSystemComponentName);
    ManaSystemComponent = CreateDefaultSubobject<UManaSystem>(ManaSystemComponentName);
    LightSensorComponent = CreateDefaultSubobject<ULightSensorComponent>(LightSensorComponentName);
    HookComponent = CreateDefaultSubobject<UHookComponent>(HookComponentName);
}

void AFirstPersonCharacter::BeginPlay()
{
    Super::BeginPlay();
}

void AFirstPersonCharacter::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

void AFirstPersonCharacter::PossessedBy(AController* NewController)
{
    Super::PossessedBy(NewController);
}

// Needs a non-null input component. The names must match the action and axis mappings of the
// project's input settings, or the binding never fires.
void AFirstPersonCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    Super::SetupPlayerInputComponent(PlayerInputComponent);
    PlayerInputComponent->BindAction(FName("Jump"), IE_Pressed, this, &AFirstPersonCharacter::Jump);
    // The same Jump action feeds three handlers: the press starts a jump, each repeat while the
    // key is held tries one climb step, and the release stops both.
    PlayerInputComponent->BindAction(FName("Jump"), IE_Repeat, this, &AFirstPersonCharacter::Climb);
    PlayerInputComponent->BindAction(FName("Jump"), IE_Released, this, &AFirstPersonCharacter::StopJumping);
    PlayerInputComponent->BindAxis(FName("MoveForward"), this, &AFirstPersonCharacter::MoveForward);
    PlayerInputComponent->BindAxis(FName("MoveRight"), this, &AFirstPersonCharacter::MoveRight);
    // Turn and LookUp pass their value on unscaled, as suits mouse movement that is already an
    // amount per frame; TurnRate and LookUpRate below go through methods that scale by frame time.
    PlayerInputComponent->BindAxis(FName("Turn"), this, &AFirstPersonCharacter::AddControllerYawInput);
    PlayerInputComponent->BindAxis(FName("LookUp"), this, &AFirstPersonCharacter::AddControllerPitchInput);
    PlayerInputComponent->BindAxis(FName("TurnRate"), this, &AFirstPersonCharacter::TurnAtRate);
    PlayerInputComponent->BindAxis(FName("LookUpRate"), this, &AFirstPersonCharacter::LookUpAtRate);
    // Interact is bound to the component itself, so the pawn has no handler of its own; without
    // the component the action stays unbound.
    if (PlayerInteractionComponent)
        PlayerInputComponent->BindAction(FName("Interact"), IE_Pressed, PlayerInteractionComponent,
                                         &UPlayerInteraction::Interact);
    PlayerInputComponent->BindAction(FName("CheatKillPlayer"), IE_Pressed, this,
                                     &AFirstPersonCharacter::ForceKillPlayer);
}

// Pushes along the root's forward vector, not the camera's, so looking up or down does not tilt
// the movement. A negative value walks backwards.
void AFirstPersonCharacter::MoveForward(float value)
{
    // NaN needs its own test because it compares unequal to 0 and would otherwise reach the
    // movement input.
    if (!CanMoveCharacter || value == 0.f || std::isnan(value))
        return;
    // Without a root component the world X axis stands in for forward; MoveRight uses the Y axis
    // in the same way.
    const FVector Direction = RootComponent ? RootComponent->GetForwardVector() : FVector(1.f, 0.f, 0.f);
    AddMovementInput(Direction, value, false);
}

void AFirstPersonCharacter::MoveRight(float value)
{
    if (!CanMoveCharacter || value == 0.f || std::isnan(value))
        return;
    const FVector Direction = RootComponent ? RootComponent->GetRightVector() : FVector(0.f, 1.f, 0.f);
    AddMovementInput(Direction, value, false);
}

// Treats value as a share of baseTurnRate per second: a full 1.0 at 45 and a frame of 1/60 s adds
// 0.75 of yaw input, so the turn speed does not depend on the frame rate. The world is needed for
// the frame time; without one the input is dropped.
void AFirstPersonCharacter::TurnAtRate(float value)
{
    if (CanMoveCamera && GetWorld())
        AddControllerYawInput(value * baseTurnRate * GetWorld()->GetDeltaSeconds());
}

void AFirstPersonCharacter::LookUpAtRate(float value)
{
    if (CanMoveCamera && GetWorld())
        AddControllerPitchInput(value * baseLookAtRate * GetWorld()->GetDeltaSeconds());
}

// The gate for pitch, reached by both the LookUp axis and LookUpAtRate. The base version is called
// by its qualified name, since a plain call would recurse into this override.
void AFirstPersonCharacter::AddControllerPitchInput(float Val)
{
    if (CanMoveCamera)
        APawn::AddControllerPitchInput(Val);
}

void AFirstPersonCharacter::AddControllerYawInput(float Val)
{
    if (CanMoveCamera)
        APawn::AddControllerYawInput(Val);
}

void AFirstPersonCharacter::Jump()
{
    Super::Jump();
}

// Also ends a climb, because the key that is released here is the one whose repeats drive Climb.
void AFirstPersonCharacter::StopJumping()
{
    ACharacter::StopJumping();
    if (ClimbingComponent)
        ClimbingComponent->StopClimbing();
}

// Runs once per repeat event of the held key. CanMoveCharacter is not consulted here or in Jump;
// it holds back only the two movement axes.
void AFirstPersonCharacter::Climb()
{
    if (ClimbingComponent)
        ClimbingComponent->TryClimb();
}

// Goes through the normal damage path, so the death delegate runs as it would for a hit. With life
// at its maximum of 100, damage of 100 leaves 0, which counts as dead. An invincible player is
// unaffected, since TakeDamage returns first.
void AFirstPersonCharacter::ForceKillPlayer()
{
    if (LifeSystemComponent)
        LifeSystemComponent->TakeDamage(LifeSystemComponent->HPMax, false);
}
