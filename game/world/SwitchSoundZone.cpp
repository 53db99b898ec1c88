/*
 * Turns a box overlap into a content event. The constructor creates the box and binds its
 * begin-overlap delegate to OnTriggerOverlapBegin, which filters what entered and raises
 * TransitionSound; the sound fields are only registered for content.
 */
#include "SwitchSoundZone.h"

#include "PrimitiveComponent.h"
#include "Quobel.h"
#include "Reflection.h"
#include "SoundBase.h"
#include "SoundManager.h"

IMPLEMENT_CLASS(ASwitchSoundZone, Quobel::PackageName)

void ASwitchSoundZone::RegisterClass(TClassBuilder<ASwitchSoundZone>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(TriggerSound), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(SoundForward), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(SoundBack), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(SoundManager), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(CheckSound), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    // A dynamic delegate finds its handler by name through reflection, so this registration must
    // stay as long as the constructor binds the function.
    C.Function(
        MEMBER(OnTriggerOverlapBegin), FUNC_None,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResultz"});
    C.Event(EVENT(TransitionSound), FUNC_None);
}

ASwitchSoundZone::ASwitchSoundZone()
{
    PrimaryActorTick.bCanEverTick = true;
    TriggerSound = CreateDefaultSubobject<UBoxComponent>(FName("Zone Detection"));
    // Nothing has set the root yet, so the box gets no parent here; content sizes it and sets its
    // collision.
    TriggerSound->SetupAttachment(RootComponent);
    TriggerSound->OnComponentBeginOverlap.AddDynamic(this, &ASwitchSoundZone::OnTriggerOverlapBegin);
}

void ASwitchSoundZone::BeginPlay()
{
    Super::BeginPlay();
}

void ASwitchSoundZone::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

// Any actor counts, every time it enters.
void ASwitchSoundZone::OnTriggerOverlapBegin(UPrimitiveComponent*, AActor* OtherActor,
                                             UPrimitiveComponent* OtherComp, int32, bool, const FHitResult&)
{
    // Ignores the zone's own owner; with no owner, only the null tests filter. An actor with
    // several overlapping components can pass once for each, so the event may come more than once
    // per entry.
    if (OtherActor && OtherActor != GetOwner() && OtherComp)
        TransitionSound();
}
