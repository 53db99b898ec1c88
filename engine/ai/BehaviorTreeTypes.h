#pragma once

#include "CoreTypes.h"
#include "Reflection.h"

// How a node ended, or that it goes on.
namespace EBTNodeResult
{
enum Type : uint8
{
    Succeeded,
    Failed,
    Aborted,
    InProgress,
};
}

// Whether a tree starts over when its root ends.
namespace EBTExecutionMode
{
enum Type : uint8
{
    SingleRun,
    Looped,
};
}

// Which running branch a decorator's condition may stop when its blackboard key changes.
namespace EBTFlowAbortMode
{
enum Type : uint8
{
    // Checked only when the search enters the branch.
    None,
    // The condition turning true stops what runs after its branch (under the same parent), so the
    // tree goes back to this branch.
    LowerPriority,
    // The condition turning false stops its own branch while it runs.
    Self,
    Both,
};
}
DECLARE_ENUM(EBTFlowAbortMode::Type)

// Tests of non-number keys that a blackboard condition can make ("set" as the key type means it: true,
// not null, a valid location, a name that is not None, a string that is not empty).
namespace EBasicKeyOperation
{
enum Type : uint8
{
    Set,
    NotSet,
};
}
DECLARE_ENUM(EBasicKeyOperation::Type)

// Node memory: the block of a running tree that a node keeps its per-AI state in (the nodes themselves
// are shared by every AI that runs the tree). T must be trivially copyable; the block starts zeroed.
template <typename T> T* CastInstanceNodeMemory(uint8* NodeMemory)
{
    static_assert(std::is_trivially_copyable_v<T>, "node memory is a plain block");
    return reinterpret_cast<T*>(NodeMemory);
}
