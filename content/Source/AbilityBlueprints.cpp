/*
 * Builds the content for the player's abilities and ties key presses to the functions that carry
 * them out. RegisterAbilityBlueprints creates the mappings, materials and level pieces;
 * AddAbilityInputs looks the materials up by path, so it has to run after them. The input handlers
 * keep no state of their own: each works through the player's components when its key is pressed,
 * and does nothing if the one it needs is absent. The torch functions work as a pair, one adding a
 * dark light and the other switching it.
 */
#include "AbilityBlueprints.h"

#include "BlueprintBuilder.h"
#include "CameraComponent.h"
#include "FirstPersonCharacter.h"
#include "GameplayStatics.h"
#include "HookComponent.h"
#include "HookPointComponent.h"
#include "InputCoreTypes.h"
#include "InputSettings.h"
#include "LightEmitterComponent.h"
#include "Logging.h"
#include "MaterialInstanceDynamic.h"
#include "PlayerAttack.h"
#include "PlayerSounds.h"
#include "PointLightComponent.h"
#include "PointLightEmitter.h"
#include "PostProcessController.h"
#include "PrimitiveComponent.h"
#include "Sentinel_AI.h"
#include "SpotLightComponent.h"
#include "SpotLightEmitter.h"
#include "Torch.h"

namespace
{
constexpr float AttackReach = 250.f;
// How squarely the player must face a sentinel to strike it (cosine of the angle).
constexpr float AttackFacing = 0.7f;
// Given to a flame whose intensity is still 0, the value AddTorchLight starts it with.
constexpr float TorchBrightness = 6000.f;
// The light that counts as full exposure: a lamp of 5000 from about 300 units.
constexpr float FullExposure = 300.f;

void RegisterLevelPieces(FEngine& Engine)
{
    // Box extents are half sizes: this wall is 40 thick, 400 wide and 300 high.
    Engine.CreateBlueprint<AActor>(AbilityContentPaths::ClimbableWall)
        .Default("Tags", TArray<FName>{FName("Climbable")})
        .AddComponent<UBoxComponent>("Wall")
        .SubobjectDefault("Wall", "BoxExtent", FVector(20.f, 200.f, 150.f))
        .SubobjectDefault("Wall", "CollisionProfileName", FName("BlockAll"));
    // The rope's point hangs 40 below the anchor's centre, which is 10 below the underside of a
    // box with a half-height of 30.
    Engine.CreateBlueprint<AActor>(AbilityContentPaths::HookPoint)
        .Default("Tags", TArray<FName>{FName("HookPoint")})
        .AddComponent<UBoxComponent>("Anchor")
        .SubobjectDefault("Anchor", "BoxExtent", FVector(30.f, 30.f, 30.f))
        .SubobjectDefault("Anchor", "CollisionProfileName", FName("BlockAll"))
        .AddComponent<USceneComponent>("PointRope", "Anchor")
        .SubobjectDefault("PointRope", "RelativeLocation", FVector(0.f, 0.f, -40.f))
        .AddComponent<UHookPointComponent>("HookPoint");
    // Neither light piece adds a component: "Light" comes with the native class, and only its
    // defaults are changed here.
    Engine.CreateBlueprint<APointLightEmitter>(AbilityContentPaths::PointLight)
        .SubobjectDefault("Light", "Intensity", 5000.f)
        .SubobjectDefault("Light", "AttenuationRadius", 800.f);
    Engine.CreateBlueprint<ASpotLightEmitter>(AbilityContentPaths::SpotLight)
        .SubobjectDefault("Light", "Intensity", 8000.f)
        .SubobjectDefault("Light", "AttenuationRadius", 1500.f)
        .SubobjectDefault("Light", "OuterConeAngle", 40.f);
}

void RegisterMaterials(FEngine& Engine)
{
    for (const char* Path : {AbilityContentPaths::RageMaterial, AbilityContentPaths::WallHackMaterial,
                             AbilityContentPaths::SpeedBlurMaterial})
        Engine.CreateAsset<UMaterialInstanceDynamic>(FString(Path));
}

void RegisterInputMappings()
{
    UInputSettings* Settings = UInputSettings::GetInputSettings();
    const struct
    {
        const char* Action;
        const char* Key;
    } Actions[] = {{"Attack", "F"}, {"UseHook", "Q"}, {"RageMode", "R"}};
    // The action names must match those passed to InputAction in AddAbilityInputs letter for
    // letter, as the name is all that joins a key to its handler.
    for (const auto& Action : Actions)
        Settings->AddActionMapping(FInputActionKeyMapping(FName(Action.Action), FKey(Action.Key)));
}

// The nearest living sentinel in reach that the player faces.
ASentinel_AI* FindFacedSentinel(AFirstPersonCharacter* Self)
{
    UCameraComponent* Camera = Self->CameraComponent;
    if (!Camera)
        return nullptr;
    TArray<AActor*> Sentinels;
    UGameplayStatics::GetAllActorsOfClass(Self, ASentinel_AI::StaticClass(), Sentinels);
    ASentinel_AI* Best = nullptr;
    // Starting at the reach lets one comparison check both reach and nearness. With sentinels at
    // 300, 240 and 180, the first is refused, the second taken and the third replaces it. One at
    // exactly 250 is out of reach, and of two at the same distance the first found stays.
    float BestDistance = AttackReach;
    for (AActor* Actor : Sentinels)
    {
        ASentinel_AI* Sentinel = static_cast<ASentinel_AI*>(Actor);
        const FVector Offset = Sentinel->GetActorLocation() - Self->GetActorLocation();
        // Distance counts height, but facing is judged on the flat, so looking up or down does not
        // spoil a strike. A sentinel 100 ahead and 100 to the side scores 0.707 and passes; at 110
        // to the side it scores about 0.67 and fails. One directly overhead has no flat direction,
        // scores 0 and fails.
        const float Distance = Offset.Size();
        if (Sentinel->CanBeAttacked() && Distance < BestDistance &&
            FVector::DotProduct(Offset.GetSafeNormal2D(), Camera->GetForwardVector().GetSafeNormal2D()) >=
                AttackFacing)
        {
            Best = Sentinel;
            BestDistance = Distance;
        }
    }
    return Best;
}

// The side picks the animation; the strike kills whatever it is.
void Attack(AFirstPersonCharacter* Self)
{
    // The local hides the function's own name. Without the component no search is made, and Target
    // stays null.
    UPlayerAttack* Attack = Self->PlayerAttackComponent;
    ASentinel_AI* Target = Attack ? FindFacedSentinel(Self) : nullptr;
    if (!Target)
        return;
    static const TCHAR* const Animations[] = {TEXT("front"), TEXT("side"), TEXT("back")};
    // Taken before the strike, while the target still has its rotation to compare with. The value
    // indexes the array above, so the names must follow the order of the enumerators.
    const EAttackSide Side = Attack->GetAttackSide(Target->GetActorRotation());
    UE_LOG(LogTemp, Log, TEXT("%s strikes %s from the %s"), *Self->GetName(), *Target->GetName(),
           Animations[static_cast<int32>(Side)]);
    // The flag is up only during the AttackTarget call: whatever runs inside that call sees it
    // set, and it is down again before the handler returns.
    Attack->IsAttacking = true;
    Attack->AttackTarget(Target);
    Attack->IsAttacking = false;
}

void UseHook(AFirstPersonCharacter* Self)
{
    if (!Self->HookComponent)
        return;
    // The hook is used first and asked afterwards, so the cue plays only when the press leaves it
    // holding; a press that ends with the hook free is silent.
    Self->HookComponent->Use();
    if (Self->HookComponent->IsHolding())
        PlayPlayerCue(Self, Grapnel);
}

void ToggleRageMode(AFirstPersonCharacter* Self)
{
    UPostProcessController* PostProcess = Self->FindComponentByClass<UPostProcessController>();
    if (!PostProcess)
        return;
    // The controller holds the mode, and no copy is kept here. It is asked again after the switch,
    // so the blur matches the mode actually reached.
    if (PostProcess->IsInRageMode())
        PostProcess->DisableRageMode();
    else
        PostProcess->ActiveRageMode();
    // The blur follows the mode, for the looks.
    PostProcess->SetSpeedEffect(PostProcess->IsInRageMode() ? 0.6f : 0.f);
}

// Goes through the current engine because AddAbilityInputs is handed only a builder. The result is
// null if the path holds no asset or one of another class.
UMaterialInstanceDynamic* Material(const char* Path)
{
    return Cast<UMaterialInstanceDynamic>(FEngine::Get().FindAsset(FString(Path)));
}
} // namespace

void RegisterAbilityBlueprints(FEngine& Engine)
{
    RegisterInputMappings();
    RegisterMaterials(Engine);
    RegisterLevelPieces(Engine);
}

void AddAbilityInputs(FBlueprintBuilder& Player)
{
    // The light sensor is not added here, so the player must already have it. "PostProcess" is
    // added before its defaults, which address it by name.
    Player.SubobjectDefault("LightSensorComponent", "MaxExposure", FullExposure)
        .AddComponent<UPostProcessController>("PostProcess")
        .SubobjectDefault("PostProcess", "m_materialRageMode", Material(AbilityContentPaths::RageMaterial))
        .SubobjectDefault("PostProcess", "m_materialWallHack",
                          Material(AbilityContentPaths::WallHackMaterial))
        .SubobjectDefault("PostProcess", "m_materialSpeedBlur",
                          Material(AbilityContentPaths::SpeedBlurMaterial))
        .InputAction("Attack", IE_Pressed, &Attack)
        .InputAction("UseHook", IE_Pressed, &UseHook)
        .InputAction("RageMode", IE_Pressed, &ToggleRageMode);
}

void AddTorchLight(FBlueprintBuilder& Torch)
{
    // "Pole" must already be on the torch. At 100 above its centre the light sits 10 over the top
    // of a pole with a half-height of 90.
    Torch.AddComponent<UPointLightComponent>("Flame light", "Pole")
        .SubobjectDefault("Flame light", "Intensity", 0.f)
        .SubobjectDefault("Flame light", "AttenuationRadius", 700.f)
        .SubobjectDefault("Flame light", "RelativeLocation", FVector(0.f, 0.f, 100.f))
        .AddComponent<ULightEmitterComponent>("LightEmitter");
}

// A torch starts dark; its first lighting gives the flame its brightness, which the emitter keeps while
// the torch is out.
void SetTorchLight(ATorch* Torch, bool bBurning)
{
    ULightEmitterComponent* Emitter = Torch->FindComponentByClass<ULightEmitterComponent>();
    if (!Emitter || !Emitter->GetLightComponent())
        return;
    Emitter->Enable(bBurning);
    // The first lighting raises 0 to 6000; putting the torch out and lighting it again finds 6000
    // and leaves it alone. A call with false before the first lighting keeps the 0, so the
    // brightness is still given later.
    if (bBurning && Emitter->GetLightComponent()->Intensity == 0.f)
        Emitter->GetLightComponent()->Intensity = TorchBrightness;
}
