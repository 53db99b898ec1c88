/*
 * Runs a paid trap through a cycle held in two flags. Interact takes the mana and arms it; a
 * sentinel touching the collider while it is armed receives a stun or death state and starts the
 * attack timer. That timer calls RechargeTrap, which disarms the trap and starts the recharge
 * timer, and DeactivateTrap then leaves it ready to be bought again. Content follows each step
 * through the On events; EnemyInteractionSound stands apart, as the cycle does not call it.
 */
#include "Trap.h"

#include "AudioComponent.h"
#include "ManaPrice.h"
#include "PrimitiveComponent.h"
#include "Quobel.h"
#include "Reflection.h"
#include "Sentinel_AI.h"
#include "SkeletalMeshComponent.h"
#include "SoundAttenuation.h"
#include "SoundBase.h"
#include "TimerManager.h"

// The ETrapType names carry literal numbers instead of enumerators, so they must be kept equal to
// the enum's values by hand.
IMPLEMENT_ENUM(ETrapType, Quobel::PackageName, true, {"ETT_Stun", 0}, {"ETT_Death", 1})
IMPLEMENT_ENUM(EInteractionTypesTrap, Quobel::PackageName, false, {"EAttackTrap", EAttackTrap},
               {"ERechargeTrap", ERechargeTrap}, {"EActivateTrap", EActivateTrap})
IMPLEMENT_CLASS(ATrap, Quobel::PackageName)

void ATrap::RegisterClass(TClassBuilder<ATrap>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine").Implements<UInteractable>();
    C.Property(MEMBER(isActivated), CPF_EditDefaultsOnly | CPF_BlueprintReadWrite);
    C.Property(MEMBER(isRecharging), CPF_EditDefaultsOnly | CPF_BlueprintReadWrite);
    C.Property(MEMBER(attackTime), CPF_EditDefaultsOnly | CPF_BlueprintReadWrite);
    C.Property(MEMBER(rechargingTime), CPF_EditDefaultsOnly | CPF_BlueprintReadWrite);
    C.Property(MEMBER(ManaCost), CPF_EditDefaultsOnly | CPF_BlueprintReadWrite);
    C.Property(MEMBER(RangeInteraction), CPF_EditDefaultsOnly | CPF_BlueprintReadOnly);
    C.Property(MEMBER(OverlapCollider), CPF_VisibleAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(mesh), CPF_VisibleAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(trapType), CPF_EditDefaultsOnly | CPF_BlueprintReadWrite);
    C.Property(MEMBER(SoundAttack), CPF_EditAnywhere);
    C.Property(MEMBER(SoundRecharge), CPF_EditAnywhere);
    C.Property(MEMBER(SoundActivate), CPF_EditAnywhere);
    C.Property(MEMBER(audioEmitterTrap), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Function(MEMBER(ActivateTrap), FUNC_BlueprintCallable);
    C.Event(EVENT(CanInteract), FUNC_BlueprintCallable | FUNC_Public);
    C.Function(MEMBER(DeactivateTrap), FUNC_BlueprintCallable);
    C.Function(MEMBER(EnemyInteractionSound), FUNC_BlueprintCallable, {"types"});
    C.Event(EVENT(Interact), FUNC_BlueprintCallable | FUNC_Public);
    C.Event(EVENT(OnActivation), FUNC_BlueprintCallable);
    C.Event(EVENT(OnAttack), FUNC_BlueprintCallable);
    C.Event(EVENT(OnDesactivation), FUNC_BlueprintCallable);
    C.Event(EVENT(OnRecharging), FUNC_BlueprintCallable);
    C.Function(MEMBER(RechargeTrap), FUNC_BlueprintCallable);
    C.Function(
        MEMBER(TriggerBeginOverlap), FUNC_None,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
}

ATrap::ATrap()
{
    PrimaryActorTick.bCanEverTick = true;
    USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(FName("Root"));
    RootComponent = Root;
    mesh = CreateDefaultSubobject<USkeletalMeshComponent>(FName("SkeletalMesh"));
    mesh->SetupAttachment(Root);
    // Content sizes the collider and sets its collision.
    OverlapCollider = CreateDefaultSubobject<UBoxComponent>(FName("OverlapCollider"));
    OverlapCollider->SetupAttachment(mesh);
    audioEmitterTrap = CreateDefaultSubobject<UAudioComponent>(FName("audioEmitterTrap"));
    // One attenuation object serves both the emitter and GetAttenuationFilter, so a change made
    // through the getter also reaches the emitter's settings.
    USoundAttenuation* Attenuation = CreateDefaultSubobject<USoundAttenuation>(FName("AttenuationFilter"));
    Attenuation->Attenuation.bSpatialize = true;
    Attenuation->Attenuation.bAttenuate = true;
    Attenuation->Attenuation.FocusVolumeAttenuation = 100.f;
    attenuationFilter = Attenuation;
    audioEmitterTrap->AttenuationSettings = Attenuation;
}

USoundAttenuation* ATrap::GetAttenuationFilter() const
{
    return attenuationFilter.Get();
}

void ATrap::BeginPlay()
{
    Super::BeginPlay();
    // Bound to whichever collider the property holds at this moment; one assigned later gets no
    // handler.
    if (OverlapCollider)
        OverlapCollider->OnComponentBeginOverlap.AddDynamic(this, &ATrap::TriggerBeginOverlap);
}

void ATrap::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

bool ATrap::CanInteract_Implementation(AActor* Caller)
{
    // The flags come first, so an armed or recharging trap refuses before distance and mana are
    // looked at.
    return !isActivated && !isRecharging && ManaPrice::CanPlayerPay(this, Caller, RangeInteraction, ManaCost);
}

// Callers test CanInteract first: Interact arms the trap from any state.
void ATrap::Interact_Implementation(AActor* Caller)
{
    // Payment decides: a caller who is not the player, or whose pool refuses the cost, leaves the
    // trap unchanged.
    if (ManaPrice::Pay(Caller, ManaCost))
        ActivateTrap();
}

void ATrap::ActivateTrap()
{
    isActivated = true;
    OnActivation();
}

void ATrap::TriggerBeginOverlap(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent*, int32, bool,
                                const FHitResult&)
{
    // isActivated stays true until attackTime has passed, so other sentinels that enter meanwhile
    // are hit too.
    if (!isActivated || !OtherActor)
        return;
    ASentinel_AI* Sentinel = Cast<ASentinel_AI>(OtherActor);
    if (!Sentinel)
        return;
    // Any type other than ETT_Stun gives the death state.
    Sentinel->AddState(trapType == ETrapType::ETT_Stun ? ESentinelBuffEnum::ESE_Stun
                                                       : ESentinelBuffEnum::ESE_DeadBack);
    OnAttack();
    // Every attack starts a timer of its own; none is ever cleared.
    FTimerHandle Handle;
    // attackTime must be above zero: SetTimer starts nothing for a rate of zero or less, and the
    // trap would stay armed.
    GetWorldTimerManager().SetTimer(Handle, this, &ATrap::RechargeTrap, attackTime, false);
}

void ATrap::RechargeTrap()
{
    // Both flags change before the event, so CanInteract keeps refusing through the switch from
    // armed to recharging.
    isActivated = false;
    isRecharging = true;
    OnRecharging();
    FTimerHandle Handle;
    // A rate of zero or less would start no timer here either, leaving isRecharging set and
    // CanInteract refusing.
    GetWorldTimerManager().SetTimer(Handle, this, &ATrap::DeactivateTrap, rechargingTime, false);
}

void ATrap::DeactivateTrap()
{
    isRecharging = false;
    OnDesactivation();
}

void ATrap::EnemyInteractionSound(TEnumAsByte<EInteractionTypesTrap> types)
{
    if (!audioEmitterTrap)
        return;
    switch (types.GetValue())
    {
    case EAttackTrap:
        audioEmitterTrap->SetSound(SoundAttack);
        break;
    case ERechargeTrap:
        audioEmitterTrap->SetSound(SoundRecharge);
        break;
    case EActivateTrap:
        audioEmitterTrap->SetSound(SoundActivate);
        break;
    // An unlisted value keeps the sound set last, and Play below still starts it.
    default:
        break;
    }
    audioEmitterTrap->Play(0.f);
}
