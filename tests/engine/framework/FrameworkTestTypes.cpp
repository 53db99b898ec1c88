/*
 * Builds the small world the framework tests run in and the actors that record what happens there.
 * SetUp starts an engine with input mappings and Blueprint classes; StartWorld then creates the
 * world, fills it and begins play, and Step advances it. The hero's native handlers and its
 * Blueprint events both write to Calls through Record, and the query methods filter that list by
 * name. SetUp has to run before StartWorld, and StartWorld before Step, Player or Hero, because
 * these use World without a null check.
 */
#include "FrameworkTestTypes.h"

#include "Reflection.h"

IMPLEMENT_CLASS(AFwTestBlock, "/Script/QuobelTests")
void AFwTestBlock::RegisterClass(TClassBuilder<AFwTestBlock>&) {}
AFwTestBlock::AFwTestBlock()
{
    Box = CreateDefaultSubobject<UBoxComponent>(FName("Box"));
    Box->SetCollisionProfileName(FName("BlockAll"));
    // With the box as root, the location an actor is spawned at is the centre of the box.
    RootComponent = Box;
}

IMPLEMENT_CLASS(AFwTestHero, "/Script/QuobelTests")
void AFwTestHero::RegisterClass(TClassBuilder<AFwTestHero>& C)
{
    C.Property(MEMBER(Camera), CPF_VisibleAnywhere);
    // OnFire is the one handler registered by name here; the other handlers are reached through
    // native member pointers only.
    C.Function(MEMBER(OnFire));
}

AFwTestHero::AFwTestHero()
{
    Camera = CreateDefaultSubobject<UCameraComponent>(FName("Camera"));
    Camera->SetupAttachment(GetCapsuleComponent());
    Camera->RelativeLocation = FVector(0.f, 0.f, 64.f);
    // The pawn takes only the controller's yaw, so without this the camera would stay level when
    // the player looks up or down.
    Camera->bUsePawnControlRotation = true;
}

void AFwTestHero::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    Super::SetupPlayerInputComponent(PlayerInputComponent);
    // This entry has no '=' in its name, so it also shows up in ActionNames, ahead of the input
    // that follows.
    Record("Setup");
    PlayerInputComponent->BindAction("Jump", IE_Pressed, this, &AFwTestHero::OnJumpPressed);
    PlayerInputComponent->BindAction("Jump", IE_Repeat, this, &AFwTestHero::OnJumpRepeat);
    PlayerInputComponent->BindAction("Jump", IE_Released, this, &AFwTestHero::OnJumpReleased);
    PlayerInputComponent->BindAction("Fire", IE_Pressed, this, &AFwTestHero::OnFire);
    PlayerInputComponent->BindAction("Shout", IE_Pressed, this, &AFwTestHero::OnShout);
    PlayerInputComponent->BindAxis("MoveForward", this, &AFwTestHero::MoveForward);
    PlayerInputComponent->BindAxis("MoveRight", this, &AFwTestHero::MoveRight);
    // Turn and LookUp go straight to the pawn's methods, so look input leaves no entry in Calls.
    PlayerInputComponent->BindAxis("Turn", this, &APawn::AddControllerYawInput);
    PlayerInputComponent->BindAxis("LookUp", this, &APawn::AddControllerPitchInput);
}

void AFwTestHero::BeginPlay()
{
    // Read before the base call, so the flag tells what was true on entry and not what the base
    // class may set up.
    bHadControllerAtBeginPlay = GetController() != nullptr;
    Super::BeginPlay();
}

void AFwTestHero::Landed(const FHitResult& Hit)
{
    ++NumLanded;
    Super::Landed(Hit);
}

void AFwTestHero::OnJumpPressed()
{
    Record("Jump");
    Jump();
}

void AFwTestHero::OnJumpRepeat()
{
    Record("JumpRepeat");
}

void AFwTestHero::OnJumpReleased()
{
    Record("JumpReleased");
    StopJumping();
}

void AFwTestHero::OnFire()
{
    Record("Fire");
}

void AFwTestHero::OnShout()
{
    Record("Shout");
}

void AFwTestHero::MoveForward(float Value)
{
    // The trailing '=' marks an axis call, and ActionNames relies on it. A zero value is recorded
    // too but adds no movement.
    Record("MoveForward=", Value);
    if (Value != 0.f)
        AddMovementInput(GetActorForwardVector(), Value);
}

void AFwTestHero::MoveRight(float Value)
{
    Record("MoveRight=", Value);
    if (Value != 0.f)
        AddMovementInput(GetActorRightVector(), Value);
}

void AFwTestHero::Record(const std::string& Name, float Value)
{
    const UWorld* World = GetWorld();
    // Without a world the frame number is recorded as 0.
    Calls.push_back({Name, World ? World->GetFrameNumber() : 0, Value});
}

std::vector<std::string> AFwTestHero::ActionNames() const
{
    std::vector<std::string> Names;
    // For Setup, MoveForward=, Jump and bp Jump this gives Setup, Jump and bp Jump.
    for (const FCall& Call : Calls)
        if (Call.Name.find('=') == std::string::npos)
            Names.push_back(Call.Name);
    return Names;
}

std::vector<uint64> AFwTestHero::FramesOf(const std::string& Name) const
{
    std::vector<uint64> Frames;
    // The name must match exactly, including the '=' of an axis call. Two calls in one frame give
    // that frame twice.
    for (const FCall& Call : Calls)
        if (Call.Name == Name)
            Frames.push_back(Call.Frame);
    return Frames;
}

std::vector<float> AFwTestHero::ValuesOf(const std::string& Name) const
{
    std::vector<float> Values;
    // Values come in call order; actions are recorded with the default value 0.
    for (const FCall& Call : Calls)
        if (Call.Name == Name)
            Values.push_back(Call.Value);
    return Values;
}

IMPLEMENT_CLASS(AFwTestBot, "/Script/QuobelTests")
void AFwTestBot::RegisterClass(TClassBuilder<AFwTestBot>&) {}

IMPLEMENT_CLASS(AFwTestProbe, "/Script/QuobelTests")
void AFwTestProbe::RegisterClass(TClassBuilder<AFwTestProbe>&) {}

void AFwTestProbe::BeginPlay()
{
    bBegan = true;
    const APlayerController* Player = GetWorld()->GetFirstPlayerController();
    const APawn* Pawn = Player ? Player->GetPawn() : nullptr;
    bPlayerHadPawn = Pawn != nullptr;
    // The chain stops at the first null, so a missing pawn or input component counts as no input.
    bPawnHadInput = Pawn && Pawn->InputComponent && Pawn->InputComponent->HasBindings();
    Super::BeginPlay();
}

IMPLEMENT_CLASS(AFwTestGameMode, "/Script/QuobelTests")
void AFwTestGameMode::RegisterClass(TClassBuilder<AFwTestGameMode>&) {}
AFwTestGameMode::AFwTestGameMode()
{
    DefaultPawnClass = AFwTestHero::StaticClass();
}

void FFrameworkTest::SetUp()
{
    // Settings belong to one engine, so the mappings are added from inside the callback, to the
    // engine that is being started.
    StartEngine({[this](FEngine& Engine)
                 {
                     UInputSettings* Settings = UInputSettings::GetInputSettings();
                     Settings->AddActionMapping(FInputActionKeyMapping("Jump", EKeys::SpaceBar));
                     Settings->AddActionMapping(FInputActionKeyMapping("Fire", EKeys::LeftMouseButton));
                     Settings->AddActionMapping(FInputActionKeyMapping("Fire", EKeys::F));
                     // The last argument sets bShift, so Shout needs Shift held together with G.
                     Settings->AddActionMapping(FInputActionKeyMapping("Shout", EKeys::G, true));
                     Settings->AddAxisMapping(FInputAxisKeyMapping("MoveForward", EKeys::W, 1.f));
                     // Opposite scales let two keys drive one axis: W gives 1 and S gives -1.
                     Settings->AddAxisMapping(FInputAxisKeyMapping("MoveForward", EKeys::S, -1.f));
                     Settings->AddAxisMapping(FInputAxisKeyMapping("MoveRight", EKeys::D, 1.f));
                     Settings->AddAxisMapping(FInputAxisKeyMapping("MoveRight", EKeys::A, -1.f));
                     Settings->AddAxisMapping(FInputAxisKeyMapping("Turn", EKeys::MouseX, 1.f));
                     // Mouse Y of 1 becomes -1 here, and the controller's pitch scale of -2.5
                     // turns that into 2.5 degrees up.
                     Settings->AddAxisMapping(FInputAxisKeyMapping("LookUp", EKeys::MouseY, -1.f));

                     HeroBlueprint = Engine.CreateBlueprint<AFwTestHero>("/Game/Tests/BP_Hero")
                                         .InputAction("Jump", IE_Pressed,
                                                      [](AFwTestHero* Self) { Self->Record("bp Jump"); })
                                         .InputAxis("MoveForward", [](AFwTestHero* Self, float Value)
                                                    { Self->Record("bp MoveForward=", Value); });
                     // The child takes HeroBlueprint as its parent, so the parent has to be
                     // created first. Its own Jump event is recorded under another name, which
                     // lets tests tell the two apart.
                     HeroChildBlueprint =
                         Engine.CreateBlueprint(HeroBlueprint, "/Game/Tests/BP_HeroChild")
                             .InputAction("Jump", IE_Pressed,
                                          [](AFwTestHero* Self) { Self->Record("bp child Jump"); });
                     // The default hero is therefore the child Blueprint. It still derives from
                     // AFwTestHero, so the cast in Hero succeeds.
                     Engine.CreateBlueprint<AFwTestGameMode>("/Game/Tests/BP_GameMode")
                         .Default("DefaultPawnClass", HeroChildBlueprint);
                 }});
}

void FFrameworkTest::StartWorld(UClass* GameModeClass, const std::function<void()>& BeforePlay)
{
    World = UWorld::CreateWorld();
    // Extents are half sizes: a centre at -50 with a half height of 50 puts the top at Z = 0. A
    // test that wants no floor has to clear bWithFloor before this call.
    if (bWithFloor)
        AddBlock(FVector(0.f, 0.f, -50.f), FVector(5000.f, 5000.f, 50.f));
    SpawnPlaced(APlayerStart::StaticClass(), FVector(0.f, 0.f, 100.f));
    // World is already set here, so the callback can use SpawnPlaced and AddBlock, and its actors
    // are present when play begins.
    if (BeforePlay)
        BeforePlay();
    // The class has to be set before BeginPlay, as the player's pawn comes from the game mode.
    // Null selects the Blueprint made in SetUp.
    World->GameModeClass =
        GameModeClass ? GameModeClass : Engine->FindBlueprintClass("/Game/Tests/BP_GameMode");
    World->BeginPlay();
}

AFwTestBlock* FFrameworkTest::AddBlock(const FVector& Center, const FVector& Extent)
{
    // The extent is captured by value and applied by the pre-spawn callback, so the box has its
    // size before the spawn is finished.
    return Cast<AFwTestBlock>(SpawnPlaced(
        AFwTestBlock::StaticClass(), Center,
        [Extent](AActor* Actor) { static_cast<AFwTestBlock*>(Actor)->Box->InitBoxExtent(Extent); }));
}

AActor* FFrameworkTest::SpawnPlaced(UClass* Class, const FVector& Location,
                                    const std::function<void(AActor*)>& Values, bool bPlacedInLevel)
{
    FActorSpawnParameters Params;
    Params.bPlacedInLevel = bPlacedInLevel;
    Params.CustomPreSpawnInitalization = Values;
    const FTransform Transform(FRotator::ZeroRotator, Location);
    return World->SpawnActor(Class, &Transform, Params);
}

void FFrameworkTest::Step(int32 Frames)
{
    // Each frame lasts a fixed 1/60 second, so Step(30) is half a second whatever the real time.
    // Zero or fewer frames do nothing.
    for (int32 Frame = 0; Frame < Frames; ++Frame)
        World->Tick(FrameTime);
}

AFwTestHero* FFrameworkTest::Hero() const
{
    const APlayerController* Controller = Player();
    // Null when there is no player controller, and also when its pawn is of some other class.
    return Controller ? Cast<AFwTestHero>(Controller->GetPawn()) : nullptr;
}
