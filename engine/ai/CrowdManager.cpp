/*
 * Keeps a capped list of crowd agents and tells each how fast it may walk behind the others.
 * Agents are held weakly, so entries of destroyed ones linger until a later registration or
 * removal sweeps them out. The first speed query of a frame turns the queue over; each query then
 * reads the previous frame's walkers and adds its own agent for the next.
 */
#include "CrowdManager.h"

#include "Logging.h"
#include "NavigationSystem.h"
#include "Reflection.h"
#include "World.h"

IMPLEMENT_CLASS(UCrowdManagerBase, "/Script/NavigationSystem")
void UCrowdManagerBase::RegisterClass(TClassBuilder<UCrowdManagerBase>& C)
{
    C.Flags(CLASS_Abstract | CLASS_Transient);
}

IMPLEMENT_CLASS(UCrowdManager, "/Script/AIModule")
void UCrowdManager::RegisterClass(TClassBuilder<UCrowdManager>& C)
{
    C.Flags(CLASS_Config | CLASS_DefaultConfig | CLASS_Transient).Config("Engine");
    C.Property(MEMBER(MaxAgents), CPF_Config | CPF_EditAnywhere);
}

bool UCrowdManager::RegisterAgent(UObject* Agent)
{
    if (!IsValid(Agent))
        return false;
    // Tested before the room check, so an agent already in gets true even when the crowd is full.
    if (IsAgentRegistered(Agent))
        return true;
    // Expired entries would otherwise hold places: 50 entries with 2 expired leave room for 2
    // under a limit of 50.
    RemoveStaleAgents();
    if (Agents.Num() >= MaxAgents)
    {
        if (!bWarnedFull)
            UE_LOG(LogEngine, Warning,
                   TEXT("Crowd manager %s is full (%d agents): %s and later agents move without it"),
                   *GetName(), MaxAgents, *Agent->GetName());
        // Never cleared, so each manager warns once.
        bWarnedFull = true;
        return false;
    }
    Agents.Add(Agent);
    return true;
}

void UCrowdManager::UnregisterAgent(UObject* Agent)
{
    Agents.RemoveAll([Agent](const TWeakObjectPtr<UObject>& Entry)
                     { return !Entry.IsValid() || Entry.Get() == Agent; });
}

bool UCrowdManager::IsAgentRegistered(const UObject* Agent) const
{
    // Without the null test, a null Agent would match any expired entry, whose Get is null too.
    return Agent && Agents.ContainsByPredicate([Agent](const TWeakObjectPtr<UObject>& Entry)
                                               { return Entry.Get() == Agent; });
}

int32 UCrowdManager::GetNumAgents() const
{
    int32 Count = 0;
    for (const TWeakObjectPtr<UObject>& Entry : Agents)
        Count += Entry.IsValid() ? 1 : 0;
    return Count;
}

void UCrowdManager::RemoveStaleAgents()
{
    Agents.RemoveAll([](const TWeakObjectPtr<UObject>& Entry) { return !Entry.IsValid(); });
}

float UCrowdManager::GetQueueSpeedScale(const UObject& Agent, const FVector& Location,
                                        const FVector& Direction, float Radius, float HalfHeight)
{
    // The crowd keeps time by its world's frames; without one nobody queues.
    const UWorld* World = GetWorld();
    if (!World)
        return 1.f;
    const uint64 Frame = World->GetFrameNumber();
    // After frame 10, a first query in frame 11 keeps the walkers of frame 10, but one in frame 13
    // drops them.
    if (Frame != QueueFrame)
    {
        // Who walked frames ago may have stopped since.
        if (Frame != QueueFrame + 1)
            Queue.Reset();
        Queue.BeginFrame();
        QueueFrame = Frame;
    }
    const float Scale = Queue.SpeedScale(&Agent, Location, Direction, Radius, HalfHeight);
    // Queries cannot see this entry until the next BeginFrame, so results do not depend on the
    // order in which agents ask within a frame.
    Queue.Add({&Agent, Location, Direction, Radius, HalfHeight});
    return Scale;
}

UCrowdManager* UCrowdManager::GetCurrent(const UWorld* World)
{
    const UNavigationSystemV1* Navigation = FNavigationSystem::GetCurrent<UNavigationSystemV1>(World);
    return Navigation ? Cast<UCrowdManager>(Navigation->GetCrowdManager()) : nullptr;
}

UCrowdManager* UCrowdManager::GetCurrent(const UObject* WorldContextObject)
{
    return WorldContextObject ? GetCurrent(WorldContextObject->GetWorld()) : nullptr;
}
