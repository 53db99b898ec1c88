/*
 * Runs one player's input step and turns its look input into a view. Key and axis changes queue in
 * PlayerInput. TickPlayerInput then builds the component stack and has PlayerInput call the bound
 * handlers, and handlers that add look input fill RotationInput. UpdateRotation must come after
 * them: it moves RotationInput into the control rotation, turns the pawn and hands the result to
 * its cameras. InitInputSystem creates what the step needs on first use, so input, ticking and
 * possession may come in whichever order.
 */
#include "PlayerController.h"

#include "CameraComponent.h"
#include "HUD.h"
#include "InputComponent.h"
#include "Pawn.h"
#include "PlayerInput.h"
#include "Reflection.h"

IMPLEMENT_CLASS(APlayerController, "/Script/Engine")
void APlayerController::RegisterClass(TClassBuilder<APlayerController>& C)
{
    // The three scales come from the Game config, so values set there replace the defaults in the
    // header. The transient members are run-time state and stay out of saved data.
    C.Config("Game");
    C.Property(MEMBER(InputYawScale), CPF_Config);
    C.Property(MEMBER(InputPitchScale), CPF_Config);
    C.Property(MEMBER(InputRollScale), CPF_Config);
    C.Property(MEMBER(RotationInput), CPF_Transient);
    C.Property(MEMBER(MyHUD), CPF_Transient);
    C.Property(MEMBER(PlayerInput), CPF_Transient);
    C.Function(MEMBER(AddYawInput), FUNC_BlueprintCallable, {"Val"});
    C.Function(MEMBER(AddPitchInput), FUNC_BlueprintCallable, {"Val"});
    C.Function(MEMBER(AddRollInput), FUNC_BlueprintCallable, {"Val"});
    C.Function(MEMBER(IsInputKeyDown), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"Key"});
    C.Function(MEMBER(WasInputKeyJustPressed), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"Key"});
    C.Function(MEMBER(WasInputKeyJustReleased), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"Key"});
    C.Function(MEMBER(GetInputAnalogKeyState), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"Key"});
    C.Function(MEMBER(GetInputKeyTimeDown), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"Key"});
    C.Function(MEMBER(GetHUD), FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

APlayerController::APlayerController() = default;

APlayerController::APlayerController(const FObjectInitializer&) : APlayerController() {}

void APlayerController::AddYawInput(float Val)
{
    // Input that arrives while look input is ignored is dropped, not kept for later. Otherwise the
    // calls of a frame add up: with a scale of 2.5, inputs of 1 and 2 turn the view by 7.5
    // degrees.
    if (!IsLookInputIgnored())
        RotationInput.Yaw += Val * InputYawScale;
}

void APlayerController::AddPitchInput(float Val)
{
    // The default pitch scale is negative, so an input of 1 lowers the pitch by 2.5 degrees.
    if (!IsLookInputIgnored())
        RotationInput.Pitch += Val * InputPitchScale;
}

void APlayerController::AddRollInput(float Val)
{
    if (!IsLookInputIgnored())
        RotationInput.Roll += Val * InputRollScale;
}

bool APlayerController::InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad)
{
    (void)bGamepad;
    // A key may arrive before the first tick, so the input object is made here. It can still be
    // null afterwards, on a class default object or a dying controller, and the event is then
    // refused.
    InitInputSystem();
    return PlayerInput && PlayerInput->InputKey(Key, EventType, AmountDepressed);
}

bool APlayerController::SetAnalogValue(FKey Key, float Value)
{
    InitInputSystem();
    return PlayerInput && PlayerInput->SetAnalogValue(Key, Value);
}

bool APlayerController::IsInputKeyDown(FKey Key) const
{
    // The queries never create the input object; until it exists a key reads as up, with value and
    // time 0.
    return PlayerInput && PlayerInput->IsPressed(Key);
}

bool APlayerController::WasInputKeyJustPressed(FKey Key) const
{
    return PlayerInput && PlayerInput->WasJustPressed(Key);
}

bool APlayerController::WasInputKeyJustReleased(FKey Key) const
{
    return PlayerInput && PlayerInput->WasJustReleased(Key);
}

float APlayerController::GetInputAnalogKeyState(FKey Key) const
{
    return PlayerInput ? PlayerInput->GetKeyValue(Key) : 0.f;
}

float APlayerController::GetInputKeyTimeDown(FKey Key) const
{
    return PlayerInput ? PlayerInput->GetTimeDown(Key) : 0.f;
}

void APlayerController::FlushPressedKeys()
{
    // The releases are only queued: the keys still read as down until the next TickPlayerInput.
    if (PlayerInput)
        PlayerInput->FlushPressedKeys();
}

void APlayerController::InitInputSystem()
{
    if (HasAnyFlags(RF_ClassDefaultObject) || IsPendingKill())
        return;
    if (!PlayerInput)
        PlayerInput = NewObject<UPlayerInput>(this, FName("PlayerInput"), RF_Transient);
    // PlayerInput already exists when this virtual call runs, so overrides reached from here can
    // use it.
    if (!InputComponent)
        SetupInputComponent();
}

void APlayerController::SetupInputComponent()
{
    if (InputComponent)
        return;
    InputComponent = NewObject<UInputComponent>(this, FName("PC_InputComponent0"), RF_Transient);
    InputComponent->RegisterComponent();
}

void APlayerController::PushInputComponent(UInputComponent* Input)
{
    if (!Input)
        return;
    // Removing the component first makes a second push a move. Left in twice, it would have its
    // bindings gathered twice in a frame.
    CurrentInputStack.RemoveAll([Input](const TWeakObjectPtr<UInputComponent>& E)
                                { return E.Get() == Input; });
    int32 Index = 0;
    // Stops at the first live entry of higher priority. With priorities 0, 5, 5, 10, a new 5 goes
    // in at index 3: above its equals, below the 10. Entries whose component is gone are stepped
    // over, as they have no priority to read.
    while (Index < CurrentInputStack.Num() && (!CurrentInputStack[Index].IsValid() ||
                                               CurrentInputStack[Index].Get()->Priority <= Input->Priority))
        ++Index;
    CurrentInputStack.Insert(TWeakObjectPtr<UInputComponent>(Input), Index);
}

bool APlayerController::PopInputComponent(UInputComponent* Input)
{
    return Input && CurrentInputStack.RemoveAll([Input](const TWeakObjectPtr<UInputComponent>& E)
                                                { return E.Get() == Input; }) > 0;
}

void APlayerController::BuildInputStack(TArray<UInputComponent*>& OutInputStack) const
{
    OutInputStack.Reset();
    if (Pawn && IsValid(Pawn) && IsValid(Pawn->InputComponent))
        OutInputStack.Add(Pawn->InputComponent);
    if (IsValid(InputComponent))
        OutInputStack.Add(InputComponent);
    // The entries are weak, so a destroyed component drops out of the stack without having been
    // popped.
    for (const TWeakObjectPtr<UInputComponent>& Entry : CurrentInputStack)
        if (UInputComponent* Input = Entry.Get())
            OutInputStack.Add(Input);
}

void APlayerController::TickPlayerInput(float DeltaSeconds)
{
    if (IsPendingKill())
        return;
    InitInputSystem();
    if (PlayerInput)
    {
        TArray<UInputComponent*> InputStack;
        BuildInputStack(InputStack);
        PlayerInput->ProcessInputStack(InputStack, DeltaSeconds, KeyRepeatDelay, KeyRepeatInterval);
    }
    // Input handlers have just run and may have destroyed this controller, so the check at the top
    // is repeated.
    if (!IsPendingKill())
        UpdateRotation(DeltaSeconds);
}

void APlayerController::UpdateRotation(float DeltaTime)
{
    FRotator ViewRotation = GetControlRotation() + RotationInput;
    RotationInput = FRotator::ZeroRotator;
    // The angle is made signed before clamping. A stored pitch of 271 is -89; an input of -2.5
    // gives 268.5, or -91.5, which is clamped to -89.9 and stored as 270.1. Clamping 268.5
    // directly would give 89.9 and flip the view upwards. Roll gets the same treatment.
    ViewRotation.Pitch = FRotator::ClampAxis(
        FMath::Clamp(FRotator::NormalizeAxis(ViewRotation.Pitch), ViewPitchMin, ViewPitchMax));
    ViewRotation.Yaw = FRotator::ClampAxis(ViewRotation.Yaw);
    ViewRotation.Roll = FRotator::ClampAxis(
        FMath::Clamp(FRotator::NormalizeAxis(ViewRotation.Roll), ViewPitchMin, ViewPitchMax));
    SetControlRotation(ViewRotation);

    if (Pawn && IsValid(Pawn))
    {
        Pawn->FaceRotation(GetControlRotation(), DeltaTime);
        // The cameras sit below the framework: they are given the view rotation rather than asking.
        const FRotator PawnView = Pawn->GetViewRotation();
        // Every camera of the pawn gets the rotation, not just the one GetPlayerViewPoint finds,
        // so switching between them needs no extra update.
        TArray<UCameraComponent*> Cameras;
        Pawn->GetComponents(Cameras);
        for (UCameraComponent* Camera : Cameras)
            Camera->ApplyControlRotation(PawnView);
    }
}

void APlayerController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    if (Pawn && IsValid(Pawn))
        if (UCameraComponent* Camera = Pawn->FindComponentByClass<UCameraComponent>())
        {
            OutLocation = Camera->GetComponentLocation();
            // A camera that follows the control rotation reports it directly, so the answer is
            // current even before UpdateRotation has reached the camera.
            OutRotation =
                Camera->bUsePawnControlRotation ? GetControlRotation() : Camera->GetComponentRotation();
            return;
        }
    Super::GetPlayerViewPoint(OutLocation, OutRotation);
}

void APlayerController::PawnPendingDestroy(APawn* InPawn)
{
    if (InPawn == Pawn)
        UnPossess();
}

void APlayerController::OnPossess(APawn* InPawn)
{
    Super::OnPossess(InPawn);
    // Comes before PawnClientRestart so that the player input and this controller's own component
    // exist when the pawn restarts.
    InitInputSystem();
    if (InPawn)
        InPawn->PawnClientRestart();
}
