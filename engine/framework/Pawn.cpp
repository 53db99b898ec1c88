/*
 * Links a pawn to the controller that drives it, whether a player or an AI. PossessedBy and
 * UnPossessed set and clear the link, and Controller then decides where view rotation comes from
 * and whether input is accepted. Movement requests pile up in ControlInputVector until
 * ConsumeMovementInputVector takes them and starts again from zero. PostInitializeComponents may
 * give the pawn an AI controller of its own, while PawnClientRestart builds the input component
 * that UnPossessed later destroys.
 */
#include "Pawn.h"

#include "InputComponent.h"
#include "MovementComponent.h"
#include "PlayerController.h"
#include "Reflection.h"
#include "World.h"

IMPLEMENT_NAMESPACED_ENUM(EAutoReceiveInput, "/Script/Engine", true,
                          {"Disabled", EAutoReceiveInput::Disabled}, {"Player0", EAutoReceiveInput::Player0},
                          {"Player1", EAutoReceiveInput::Player1}, {"Player2", EAutoReceiveInput::Player2},
                          {"Player3", EAutoReceiveInput::Player3}, {"Player4", EAutoReceiveInput::Player4},
                          {"Player5", EAutoReceiveInput::Player5}, {"Player6", EAutoReceiveInput::Player6},
                          {"Player7", EAutoReceiveInput::Player7})

IMPLEMENT_ENUM(EAutoPossessAI, "/Script/Engine", true, {"Disabled", 0}, {"PlacedInWorld", 1}, {"Spawned", 2},
               {"PlacedInWorldOrSpawned", 3})

IMPLEMENT_CLASS(APawn, "/Script/Engine")
void APawn::RegisterClass(TClassBuilder<APawn>& C)
{
    C.Config("Game");
    C.Property(MEMBER(bUseControllerRotationPitch), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bUseControllerRotationYaw), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bUseControllerRotationRoll), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(BaseEyeHeight), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(AutoPossessPlayer), CPF_EditAnywhere);
    C.Property(MEMBER(AutoPossessAI), CPF_EditAnywhere);
    C.Property(MEMBER(AIControllerClass), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(Controller), CPF_Protected);
    C.Function(MEMBER(AddMovementInput), FUNC_BlueprintCallable, {"WorldDirection", "ScaleValue", "bForce"});
    C.Function(MEMBER(GetPendingMovementInputVector), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(ConsumeMovementInputVector), FUNC_BlueprintCallable);
    C.Function(MEMBER(AddControllerPitchInput), FUNC_BlueprintCallable, {"Val"});
    C.Function(MEMBER(AddControllerYawInput), FUNC_BlueprintCallable, {"Val"});
    C.Function(MEMBER(AddControllerRollInput), FUNC_BlueprintCallable, {"Val"});
    C.Function(MEMBER(GetControlRotation), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function("GetController", static_cast<AController* (APawn::*)() const>(&APawn::GetController),
               FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(IsPlayerControlled), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(IsLocallyControlled), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(SpawnDefaultController), FUNC_BlueprintCallable);
    C.Event(EVENT(ReceivePossessed), FUNC_None);
    C.Event(EVENT(ReceiveUnpossessed), FUNC_None);
}

APawn::APawn()
{
    // The AI layer sits above the framework: its controller is named, not included.
    static FNativeClassInfo* const DefaultAIController =
        FTypeRegistry::FindClass("/Script/AIModule.AIController");
    // The static above is looked up once, when the first pawn is constructed, so the AI type must
    // be registered by then. Without it the class is null, and SpawnDefaultController spawns
    // nothing unless a class is set some other way.
    AIControllerClass = DefaultAIController ? GetNativeClassFor(*DefaultAIController) : nullptr;
}

APawn::APawn(const FObjectInitializer&) : APawn() {}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
    if (ScaleValue == 0.f || WorldDirection.IsZero())
        return;
    // Requests add up and are not clamped here: (1, 0, 0) at scale 1 plus (0, 1, 0) at 0.5 leaves
    // (1, 0.5, 0). bForce gets past a controller that ignores move input.
    if (bForce || !IsMoveInputIgnored())
        ControlInputVector += WorldDirection * ScaleValue;
}

FVector APawn::ConsumeMovementInputVector()
{
    // The copy comes before the reset, so the caller gets the full sum. A second call with no new
    // input returns zero and sets LastControlInputVector to zero as well.
    LastControlInputVector = ControlInputVector;
    ControlInputVector = FVector::ZeroVector;
    return LastControlInputVector;
}

bool APawn::IsMoveInputIgnored() const
{
    return Controller && Controller->IsMoveInputIgnored();
}

void APawn::AddControllerPitchInput(float Val)
{
    // The cast is unchecked and relies on IsLocalPlayerController being true for nothing but an
    // APlayerController. The yaw and roll versions rest on the same rule.
    if (Val != 0.f && Controller && Controller->IsLocalPlayerController())
        static_cast<APlayerController*>(Controller)->AddPitchInput(Val);
}

void APawn::AddControllerYawInput(float Val)
{
    if (Val != 0.f && Controller && Controller->IsLocalPlayerController())
        static_cast<APlayerController*>(Controller)->AddYawInput(Val);
}

void APawn::AddControllerRollInput(float Val)
{
    if (Val != 0.f && Controller && Controller->IsLocalPlayerController())
        static_cast<APlayerController*>(Controller)->AddRollInput(Val);
}

FRotator APawn::GetControlRotation() const
{
    return Controller ? Controller->GetControlRotation() : FRotator::ZeroRotator;
}

FRotator APawn::GetViewRotation() const
{
    // Falls back to the actor's own rotation, whereas GetControlRotation falls back to zero.
    return Controller ? Controller->GetControlRotation() : GetActorRotation();
}

FVector APawn::GetPawnViewLocation() const
{
    // The offset is along world Z and ignores the pawn's rotation: at height 50 with a
    // BaseEyeHeight of 64 the view is at 114.
    return GetActorLocation() + FVector(0.f, 0.f, BaseEyeHeight);
}

void APawn::FaceRotation(FRotator NewControlRotation, float DeltaTime)
{
    (void)DeltaTime;
    if (!bUseControllerRotationPitch && !bUseControllerRotationYaw && !bUseControllerRotationRoll)
        return;
    const FRotator CurrentRotation = GetActorRotation();
    // Axes that are switched off keep the actor's current angle. With yaw alone enabled, a control
    // rotation of pitch -20, yaw 90 on an actor at pitch 0, yaw 45 becomes pitch 0, yaw 90.
    if (!bUseControllerRotationPitch)
        NewControlRotation.Pitch = CurrentRotation.Pitch;
    if (!bUseControllerRotationYaw)
        NewControlRotation.Yaw = CurrentRotation.Yaw;
    if (!bUseControllerRotationRoll)
        NewControlRotation.Roll = CurrentRotation.Roll;
    // An unchanged rotation is not a move (moves update overlaps).
    if (!NewControlRotation.Equals(CurrentRotation, 1.e-3f))
        SetActorRotation(NewControlRotation);
}

void APawn::PossessedBy(AController* NewController)
{
    AController* const OldController = Controller;
    Controller = NewController;
    SetOwner(NewController);
    // Fires after the new controller and owner are set, so the event sees the finished state;
    // possession by the same controller again stays silent.
    if (OldController != NewController)
        ReceivePossessed(NewController);
}

void APawn::UnPossessed()
{
    AController* const OldController = Controller;
    Controller = nullptr;
    SetOwner(nullptr);
    DestroyPlayerInputComponent();
    // Called to drop leftover input, so the next controller does not inherit it.
    ConsumeMovementInputVector();
    if (OldController)
        ReceiveUnpossessed(OldController);
}

bool APawn::IsPlayerControlled() const
{
    return Controller && Controller->IsPlayerController();
}

bool APawn::IsLocallyControlled() const
{
    return Controller && Controller->IsLocalController();
}

AController* APawn::SpawnDefaultController()
{
    // Returns the existing controller, so a second call spawns nothing; for a class default object
    // or a dying pawn without one this is null.
    if (Controller || HasAnyFlags(RF_ClassDefaultObject) || IsPendingKill())
        return Controller;
    UWorld* World = GetWorld();
    UClass* ControllerClass = AIControllerClass.Get();
    if (!World || !ControllerClass)
        return nullptr;
    FActorSpawnParameters Params;
    Params.Instigator = GetInstigator();
    // The controller starts at the pawn's own location, so an overlap there must not stop the
    // spawn.
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    Params.ObjectFlags = RF_Transient;
    const FTransform SpawnTransform(GetActorRotation(), GetActorLocation());
    AController* NewController =
        Cast<AController>(World->SpawnActor(ControllerClass, &SpawnTransform, Params));
    // Also null when ControllerClass is not a kind of AController, because the Cast then fails.
    if (!NewController)
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: could not spawn its AI controller of class %s"), *GetName(),
               *ControllerClass->GetName());
        return nullptr;
    }
    NewController->Possess(this);
    return NewController;
}

void APawn::PawnClientRestart()
{
    // Keeps an existing component, so a repeated restart does not bind input twice;
    // DestroyPlayerInputComponent must run before a new one can be made.
    if (InputComponent)
        return;
    InputComponent = CreatePlayerInputComponent();
    if (!InputComponent)
        return;
    SetupPlayerInputComponent(InputComponent);
    InputComponent->RegisterComponent();
    InputComponent->BindBlueprintInputEvents(this);
}

UInputComponent* APawn::CreatePlayerInputComponent()
{
    return NewObject<UInputComponent>(this);
}

void APawn::DestroyPlayerInputComponent()
{
    if (!InputComponent)
        return;
    UInputComponent* const Old = InputComponent;
    // Cleared before the destroy call, so code reached from it does not find a component that is
    // on its way out.
    InputComponent = nullptr;
    if (!Old->IsPendingKill())
        Old->DestroyComponent();
}

UMovementComponent* APawn::GetMovementComponent() const
{
    return FindComponentByClass<UMovementComponent>();
}

void APawn::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    if (IsPendingKill() || HasAnyFlags(RF_ClassDefaultObject) || Controller || !GetWorld())
        return;
    // A pawn that a local player takes at start does not get an AI of its own.
    if (AutoPossessPlayer != EAutoReceiveInput::Disabled)
        return;
    // PlacedInWorld on a pawn spawned during play gives false, Spawned gives true, and Disabled
    // matches none of the three cases.
    const bool bPlacedInWorld = WasPlacedInLevel();
    const bool bWanted = AutoPossessAI == EAutoPossessAI::PlacedInWorldOrSpawned ||
                         (AutoPossessAI == EAutoPossessAI::PlacedInWorld && bPlacedInWorld) ||
                         (AutoPossessAI == EAutoPossessAI::Spawned && !bPlacedInWorld);
    if (bWanted)
        SpawnDefaultController();
}

void APawn::Destroyed()
{
    // The controller lets go; an AI controller goes with its pawn.
    if (Controller)
        Controller->PawnPendingDestroy(this);
    // Runs last, so the controller lets go before the base class does its own teardown.
    Super::Destroyed();
}
