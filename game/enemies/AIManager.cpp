/*
 * Runs the sentinel waves as a state machine advanced by Tick: spawn one at a time, wait until the
 * list is empty, pause, grow, spawn again. Spawn points come from the game mode's unlocked areas
 * and are read again as each wave starts, so an area unlocked during a wave counts from the next
 * one. The Sentinels list ties the parts together: spawning fills it, deaths and the waiting state
 * empty it, and the targeting methods search it. GameMode has to be set before BeginPlay, or no
 * spawn points are found and the waves do not start.
 */
#include "AIManager.h"

#include "AISpawnPoint.h"
#include "Area.h"
#include "ConstructorHelpers.h"
#include "Quobel.h"
#include "Reflection.h"
#include "Sentinel_AI.h"
#include "Sentinel_AIController.h"
#include "SplinePath.h"
#include "SurvivalGameMode.h"
#include "UnrealMathUtility.h"
#include "World.h"

#include <cmath>

IMPLEMENT_ENUM(EWaveState, Quobel::PackageName, false, {"FirstLoad", FirstLoad}, {"SpawnAI", SpawnAI},
               {"WaitForEndOfWave", WaitForEndOfWave}, {"SafeTime", SafeTime}, {"WaveSetUp", WaveSetUp})
IMPLEMENT_CLASS(UAIManager, Quobel::PackageName)

void UAIManager::RegisterClass(TClassBuilder<UAIManager>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(firstWaveDelay), CPF_EditAnywhere | CPF_BlueprintReadWrite | CPF_Protected);
    C.Property(MEMBER(Paths), CPF_VisibleAnywhere | CPF_BlueprintReadOnly | CPF_Protected);
    C.Property(MEMBER(Spawns), CPF_VisibleAnywhere | CPF_BlueprintReadOnly | CPF_Protected);
    C.Property(MEMBER(Sentinels), CPF_VisibleAnywhere | CPF_BlueprintReadOnly | CPF_Protected);
    C.Function(MEMBER(BeginPlay), FUNC_BlueprintCallable, {"world"});
    C.Function(MEMBER(Tick), FUNC_BlueprintCallable, {"DeltaSecond"});
    C.Function(MEMBER(WaveUpdate), FUNC_Private, {"DeltaSecond"});
    C.Function(MEMBER(GetAvailableSpawns), FUNC_Private);
    C.Function(MEMBER(GetAvailablePaths), FUNC_Private);
    C.Function(MEMBER(InstantiateAI), FUNC_Private, {"p"});
    C.Function(MEMBER(IsTargetActorValid), FUNC_None, {"target"});
    C.Function(MEMBER(RemoveAIFromList), FUNC_None, {"ai"});
    C.Function(MEMBER(RemoveTargetToOtherAI), FUNC_None, {"from", "target"});
}

UAIManager::UAIManager()
{
    // Resolved when the class default is built; every instance copies what was found then.
    ConstructorHelpers::FClassFinder<ASentinel_AI> Sentinel(TEXT("/Game/Blueprints/AI/Sentinel_BP"));
    ConstructorHelpers::FClassFinder<ASentinel_AI> Sniper(TEXT("/Game/Blueprints/AI/Sniper_BP"));
    SentinelClass = Sentinel.Class;
    SniperClass = Sniper.Class;
}

void UAIManager::BeginPlay(UWorld* world)
{
    // Held weakly, so InstantiateAI checks at each spawn that the world still exists.
    World = world;
    GetAvailableSpawns();
    GetAvailablePaths();
}

void UAIManager::Tick(float DeltaSecond)
{
    WaveUpdate(DeltaSecond);
}

namespace
{
bool IsSentinelClass(UClass* Class)
{
    // A null class fails too, which covers a blueprint the constructor did not find.
    return Class && Class->IsChildOf(ASentinel_AI::StaticClass());
}

ASentinel_AIController* ControllerOf(ASentinel_AI* Sentinel)
{
    // Null for a null sentinel as well as for one without a sentinel controller, so callers need
    // one test.
    return Sentinel ? Sentinel->GetAIController() : nullptr;
}
} // namespace

void UAIManager::WaveUpdate(float DeltaSecond)
{
    // Without spawn points the timers stand still too. The check also keeps the random pick below
    // from drawing on an empty list.
    if (!IsSentinelClass(SentinelClass) || Spawns.IsEmpty())
        return;
    switch (waveState)
    {
    case FirstLoad:
        // The tick that uses up the delay does not start the wave; the next one does. With 5
        // seconds and one-second ticks, the sixth tick calls StartWave and the seventh spawns the
        // first sentinel.
        if (firstWaveDelay > 0.f)
        {
            firstWaveDelay -= DeltaSecond;
            return;
        }
        StartWave();
        return;
    case SpawnAI:
        if (spawnedThisWave < aiPerWave)
        {
            // Starts at 0, so a wave's first sentinel comes at once. With half-second ticks, 2.5
            // takes five ticks to run down and the sixth spawns, so sentinels come 3 seconds
            // apart.
            if (spawnCountdown > 0.f)
                spawnCountdown -= DeltaSecond;
            else
            {
                InstantiateAI(Spawns[FMath::RandHelper(Spawns.Num())]);
                // Counts attempts, not successes: InstantiateAI may add nothing, and the wave is
                // then smaller but still ends.
                ++spawnedThisWave;
                spawnCountdown = spawnInterval;
            }
        }
        else
        {
            spawnedThisWave = 0;
            waveState = WaitForEndOfWave;
            // The last spawn left a full interval here; clearing it lets the next wave begin
            // without that wait.
            spawnCountdown = 0.f;
        }
        return;
    case WaitForEndOfWave:
        // A sentinel removed in any way (destroyed, or never reported dead) must not hold the wave.
        Sentinels.RemoveAll([](ASentinel_AI* Sentinel) { return !IsValid(Sentinel); });
        // Also true when no spawn of the wave succeeded, so such a wave passes straight on.
        if (Sentinels.IsEmpty())
            waveState = SafeTime;
        return;
    case SafeTime:
        if (safeTimeRemaining > 0.f)
            safeTimeRemaining -= DeltaSecond;
        else
        {
            waveState = WaveSetUp;
            // Refilled for the next pause; left at zero, later waves would follow with no safe
            // time.
            safeTimeRemaining = safeTimeDuration;
        }
        return;
    case WaveSetUp:
        // The first wave does not pass through this state, so it keeps the initial size of 3.
        GrowWave();
        StartWave();
        return;
    default:
        return;
    }
}

void UAIManager::StartWave()
{
    // Spawns must be refreshed first, since the paths are gathered from them.
    GetAvailableSpawns();
    GetAvailablePaths();
    if (ASurvivalGameMode* Mode = GameMode.Get())
        Mode->OnNewWave();
    waveState = SpawnAI;
}

void UAIManager::GrowWave()
{
    // Grows by three eighths, rounded up; the size saturates at 255 rather than wrapping in 8 bits.
    const int32 Grown = aiPerWave + static_cast<int32>(std::ceil(static_cast<float>(aiPerWave) * 0.375f));
    // From 3, the share is 1.125, rounded up to 2, giving 5; then come 7 and 10. From 200 it is
    // 75, and 275 is cut to 255.
    aiPerWave = static_cast<uint8>(FMath::Min(Grown, 255));
}

void UAIManager::GetAvailableSpawns()
{
    Spawns.Empty();
    ASurvivalGameMode* Mode = GameMode.Get();
    // Without a game mode the list stays empty, which halts WaveUpdate.
    if (!Mode)
        return;
    for (UArea* Area : Mode->GetUnlockedAreas())
        Spawns.Append(Area->GetAISpawns());
}

void UAIManager::GetAvailablePaths()
{
    Paths.Empty();
    for (AAISpawnPoint* Spawn : Spawns)
        if (Spawn)
            Paths.Append(Spawn->GetAllPaths());
}

void UAIManager::InstantiateAI(AAISpawnPoint* p)
{
    UWorld* SpawnWorld = World.Get();
    // Both classes must be valid, although each spawn uses just one of them.
    if (!IsSentinelClass(SentinelClass) || !IsSentinelClass(SniperClass) || !p || !SpawnWorld)
        return;
    FVector Location = p->GetRandomPointInRadius();
    Location.Z += 150.f;
    const bool bFirstArea = p->GetArea() == Area_1;
    UClass* Class = bFirstArea ? SentinelClass.Get() : SniperClass.Get();
    const ESentinelType Type = bFirstArea ? ESentinelType::EST_Patrouilleur : ESentinelType::EST_Sniper;

    ASentinel_AI* Sentinel = Cast<ASentinel_AI>(SpawnWorld->SpawnActor(Class));
    if (!Sentinel)
        return;
    // A sentinel that no sentinel controller possesses could never be reported dead: it would hold its
    // wave for ever, so it does not join the level.
    ASentinel_AIController* Controller = ControllerOf(Sentinel);
    if (!Controller)
    {
        Sentinel->Destroy();
        return;
    }
    Controller->SetAIType(Type);
    Sentinel->SetActorLocation(Location, false, nullptr, ETeleportType::None);
    // May pass null, when the spawn point has no available path.
    Controller->SetPath(p->GetRandomValidPath());
    Controller->SetAIManager(this);
    // Added last, so a listed sentinel already has its type, place and manager.
    Sentinels.Add(Sentinel);
}

bool UAIManager::IsTargetActorValid(AActor* target)
{
    // Sentinels without a controller are skipped, and an empty list makes any target valid.
    for (ASentinel_AI* Sentinel : Sentinels)
        if (ASentinel_AIController* Controller = ControllerOf(Sentinel))
            if (Controller->GetActualTarget() == target)
                return false;
    return true;
}

void UAIManager::RemoveAIFromList(ASentinel_AI* ai)
{
    Sentinels.Remove(ai);
}

void UAIManager::RemoveTargetToOtherAI(ASentinel_AIController* from, AActor* target)
{
    // A snapshot: choosing a new target may drop entries from other lists, never from this one.
    const TArray<ASentinel_AI*> Listed = Sentinels;
    for (ASentinel_AI* Sentinel : Listed)
    {
        ASentinel_AIController* Controller = ControllerOf(Sentinel);
        // The caller keeps the target in its own list; a null from would spare no one.
        if (Controller && Controller != from)
            Controller->RemoveTargetFromList(target);
    }
}
