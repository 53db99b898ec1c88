/*
 * Runs a timed scene from a countdown. MovingRock fills DelayRemaining, and while it is above zero
 * each tick lowers the rocks, takes off the frame time and raises the content events.
 */
#include "SoundCinematicSanctuary.h"

#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(ASoundCinematicSanctuary, Quobel::PackageName)

void ASoundCinematicSanctuary::RegisterClass(TClassBuilder<ASoundCinematicSanctuary>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(RockToMove), CPF_EditAnywhere);
    C.Property(MEMBER(DelayMax), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(Speed), CPF_EditAnywhere);
    C.Function(MEMBER(MovingRock), FUNC_BlueprintCallable);
    C.Event(EVENT(ShutDownLights), FUNC_BlueprintCallable);
    C.Event(EVENT(ZoomCam), FUNC_BlueprintCallable);
}

ASoundCinematicSanctuary::ASoundCinematicSanctuary()
{
    PrimaryActorTick.bCanEverTick = true;
}

void ASoundCinematicSanctuary::BeginPlay()
{
    Super::BeginPlay();
}

void ASoundCinematicSanctuary::MovingRock()
{
    DelayRemaining = DelayMax;
}

void ASoundCinematicSanctuary::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // With DelayMax at zero or less MovingRock leaves nothing to count, so the scene does not
    // start.
    if (DelayRemaining <= 0.f)
        return;
    for (AActor* Rock : RockToMove)
        if (Rock)
            Rock->SetActorLocation(Rock->GetActorLocation() - FVector(0.f, 0.f, Speed), false, nullptr,
                                   ETeleportType::None);
    // Counted down before the test: with DelayMax at 9, the lights event starts once 4.05 seconds
    // or less remain and is raised again every frame until the end.
    DelayRemaining -= DeltaSeconds;
    // A length set to zero during the scene counts as its last part.
    if (DelayMax <= 0.f || DelayRemaining / DelayMax <= 0.45f)
        ShutDownLights();
    ZoomCam(DeltaSeconds);
}
