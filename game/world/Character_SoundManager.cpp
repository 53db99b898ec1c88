/*
 * Plays a character's sounds through three audio emitters, one for slow motion and two shared by
 * the action cues. InteractionSound looks up a cue in a table that names its emitter and sound,
 * then replaces whatever that emitter was playing. Footsteps share the walk emitter with some
 * cues, so the two affect each other. The start and stop calls for walking and slow motion only
 * act on an emitter's current sound and never choose one.
 */
#include "Character_SoundManager.h"

#include "AudioComponent.h"
#include "Pawn.h"
#include "Quobel.h"
#include "Reflection.h"
#include "SoundBase.h"

#include <iterator>

IMPLEMENT_CLASS(UCharacter_SoundManager, Quobel::PackageName)

void UCharacter_SoundManager::RegisterClass(TClassBuilder<UCharacter_SoundManager>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(characterOwner), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(SoundWalk), CPF_EditAnywhere);
    C.Property(MEMBER(SoundSlowmotion), CPF_EditAnywhere);
    C.Property(MEMBER(SoundFalling), CPF_EditAnywhere);
    C.Property(MEMBER(JumpSound), CPF_EditAnywhere);
    C.Property(MEMBER(CrouchSound), CPF_EditAnywhere);
    C.Property(MEMBER(GrabSound), CPF_EditAnywhere);
    C.Property(MEMBER(ThrowSound), CPF_EditAnywhere);
    C.Property(MEMBER(ClimbSound), CPF_EditAnywhere);
    C.Property(MEMBER(VerifManaSound), CPF_EditAnywhere);
    C.Property(MEMBER(DavuRageSound), CPF_EditAnywhere);
    C.Property(MEMBER(InteractSound), CPF_EditAnywhere);
    C.Property(MEMBER(GrapnelSound), CPF_EditAnywhere);
    C.Property(MEMBER(audioEmitterWalk), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(audioEmitterSlowMo), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(audioEmitterEffects), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Function(MEMBER(InteractionSound), FUNC_BlueprintCallable, {"types"});
    C.Function(MEMBER(PlayWalkSound), FUNC_BlueprintCallable, {"walk"});
    C.Function(MEMBER(StopWalkSound), FUNC_BlueprintCallable);
    C.Function(MEMBER(PlaySlowMoSound), FUNC_BlueprintCallable);
    C.Function(MEMBER(StopSlowMoSound), FUNC_BlueprintCallable);
}

UCharacter_SoundManager::UCharacter_SoundManager()
{
    PrimaryComponentTick.bCanEverTick = true;
    audioEmitterWalk = CreateDefaultSubobject<UAudioComponent>(FName("AudioEmitterWalk"));
    audioEmitterSlowMo = CreateDefaultSubobject<UAudioComponent>(FName("AudioEmitterSlowMo"));
    // The name differs from the member's. Saved component settings are matched by this name, so
    // changing it would detach content's existing values.
    audioEmitterEffects = CreateDefaultSubobject<UAudioComponent>(FName("AudioEmitterFall"));
    // The sounds as they stand now: content's values come after the constructor, so content that wants
    // footsteps gives the emitter its sound itself.
    audioEmitterWalk->SetSound(SoundWalk);
    audioEmitterSlowMo->SetSound(SoundSlowmotion);
}

void UCharacter_SoundManager::BeginPlay()
{
    Super::BeginPlay();
}

void UCharacter_SoundManager::TickComponent(float DeltaTime, ELevelTick TickType,
                                            FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

namespace
{
// Each cue's emitter and sound, in the order of the cues.
struct FPlayerCue
{
    // Pointers to members, not to objects: one constant table serves every instance, and the sound
    // is read from the instance at the moment of the call, after content has filled it in.
    UAudioComponent* UCharacter_SoundManager::*Emitter;
    USoundBase* UCharacter_SoundManager::*Sound;
};
using C = UCharacter_SoundManager;
// The cue's number is the index, so rows must follow the order of InteractionPlayerTypes. The last
// row, index 9, belongs to Grapnel and plays GrapnelSound on the walk emitter.
constexpr FPlayerCue GCues[] = {
    {&C::audioEmitterEffects, &C::GrabSound},      {&C::audioEmitterEffects, &C::ThrowSound},
    {&C::audioEmitterWalk, &C::ClimbSound},        {&C::audioEmitterWalk, &C::CrouchSound},
    {&C::audioEmitterWalk, &C::JumpSound},         {&C::audioEmitterWalk, &C::SoundFalling},
    {&C::audioEmitterEffects, &C::VerifManaSound}, {&C::audioEmitterEffects, &C::DavuRageSound},
    {&C::audioEmitterEffects, &C::InteractSound},  {&C::audioEmitterWalk, &C::GrapnelSound},
};
// Catches a missing or surplus row, but not two rows that have changed places.
static_assert(std::size(GCues) == Grapnel + 1);
} // namespace

float UCharacter_SoundManager::InteractionSound(TEnumAsByte<InteractionPlayerTypes> types)
{
    // A byte past the cues plays nothing.
    if (types.GetIntValue() >= std::size(GCues))
        return 0.f;
    const FPlayerCue& Cue = GCues[types.GetIntValue()];
    UAudioComponent* Emitter = this->*Cue.Emitter;
    USoundBase* Sound = this->*Cue.Sound;
    if (!Emitter)
        return 0.f;
    // The walk emitter's cues replace its footsteps until something gives it another sound.
    Emitter->Stop();
    // A cue without a sound still silences the emitter and leaves it with none, and the returned
    // length is 0.
    Emitter->SetSound(Sound);
    Emitter->Play(0.f);
    return Sound ? Sound->GetDuration() : 0.f;
}

void UCharacter_SoundManager::PlayWalkSound(bool)
{
    // Play would restart a running sound, so repeated calls while walking let the footsteps go on.
    // While a cue such as ClimbSound is still playing on this emitter, the call does nothing.
    if (audioEmitterWalk && !audioEmitterWalk->IsPlaying())
        audioEmitterWalk->Play(0.f);
}

void UCharacter_SoundManager::StopWalkSound()
{
    // Also cuts off a cue that is playing on the walk emitter, such as JumpSound.
    if (audioEmitterWalk)
        audioEmitterWalk->Stop();
}

void UCharacter_SoundManager::PlaySlowMoSound()
{
    // Repeated calls during slow motion do not start the sound over.
    if (audioEmitterSlowMo && !audioEmitterSlowMo->IsPlaying())
        audioEmitterSlowMo->Play(0.f);
}

void UCharacter_SoundManager::StopSlowMoSound()
{
    if (audioEmitterSlowMo && audioEmitterSlowMo->IsPlaying())
        audioEmitterSlowMo->Stop();
}
