#pragma once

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

// Keeps the list of agents that take part in the crowd, up to MaxAgents. Agents move as plain path
// following either way (there is no avoidance here); the list is what the limit applies to.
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

    // The crowd manager of the world's navigation system, null when none.
    static UCrowdManager* GetCurrent(const UObject* WorldContextObject);
    static UCrowdManager* GetCurrent(const UWorld* World);

private:
    void RemoveStaleAgents();

    TArray<TWeakObjectPtr<UObject>> Agents;
    bool bWarnedFull = false;
};
