#pragma once

#include "CrowdQueue.h"
#include "Object.h"
#include "WeakObjectPtr.h"

class UWorld;

// The navigation system's crowd simulation, as the navigation settings name its class.
class UCrowdManagerBase : public UObject
{
    DECLARE_CLASS(UCrowdManagerBase, UObject)
public:
    UCrowdManagerBase() = default;
    explicit UCrowdManagerBase(const FObjectInitializer&) : UCrowdManagerBase() {}
};

// Keeps the list of agents that take part in the crowd, up to MaxAgents, and keeps them from shoving
// into each other: an agent walking up behind another that goes its way slows down and waits instead.
// Agents beyond the limit move as plain path following, and the crowd does not see them.
class UCrowdManager : public UCrowdManagerBase
{
    DECLARE_CLASS(UCrowdManager, UCrowdManagerBase)
public:
    UCrowdManager() = default;
    explicit UCrowdManager(const FObjectInitializer&) : UCrowdManager() {}

    int32 MaxAgents = 50;

    // False when the crowd is full or the agent is null; registering twice is one registration.
    bool RegisterAgent(UObject* Agent);
    void UnregisterAgent(UObject* Agent);
    bool IsAgentRegistered(const UObject* Agent) const;
    // Live agents only: an agent that went without unregistering no longer counts.
    int32 GetNumAgents() const;

    // The share of its speed (0 to 1) that Agent, whose pawn stands at Location and wants to go along the
    // horizontal unit Direction, keeps behind the crowd in its way: the agents that walked last frame,
    // where they stood then. Agent is walking: the next frame's queries will see it.
    float GetQueueSpeedScale(const UObject& Agent, const FVector& Location, const FVector& Direction,
                             float Radius, float HalfHeight);

    // The crowd manager of the world's navigation system, null when none.
    static UCrowdManager* GetCurrent(const UObject* WorldContextObject);
    static UCrowdManager* GetCurrent(const UWorld* World);

private:
    void RemoveStaleAgents();

    TArray<TWeakObjectPtr<UObject>> Agents;
    bool bWarnedFull = false;
    FCrowdQueue Queue;
    uint64 QueueFrame = ~0ull;
};
