/*
 * Holds the status, result and flag types that path following uses to answer a move request and to
 * report how the move ended. A request gets an FPathFollowingRequestResult at once; the ending is
 * described later by an FPathFollowingResult, whose code says how and whose flags add why.
 */
#pragma once

#include "AITypes.h"

// What a path-following component is doing.
namespace EPathFollowingStatus
{
enum Type : uint8
{
    Idle,
    Waiting,
    Paused,
    Moving,
};
}

// How a move ended.
namespace EPathFollowingResult
{
enum Type : uint8
{
    Success,
    Blocked,
    OffPath,
    Aborted,
    Skipped_DEPRECATED,
    Invalid,
};
}

// Why a move ended, beyond its result code.
namespace FPathFollowingResultFlags
{
// Single bits that combine: a move replaced by a new request carries UserAbort and NewRequest, 8 +
// 128 = 136.
enum Type : uint16
{
    None = 0,
    Success = 1 << 0,
    Blocked = 1 << 1,
    OffPath = 1 << 2,
    UserAbort = 1 << 3,
    OwnerFinished = 1 << 4,
    InvalidPath = 1 << 5,
    MovementStop = 1 << 6,
    NewRequest = 1 << 7,
    ForcedScript = 1 << 8,
    AlreadyAtGoal = 1 << 9,
};
}

struct FPathFollowingResult
{
    EPathFollowingResult::Type Code = EPathFollowingResult::Invalid;
    uint16 Flags = FPathFollowingResultFlags::None;

    FPathFollowingResult() = default;
    FPathFollowingResult(EPathFollowingResult::Type InCode, uint16 InFlags) : Code(InCode), Flags(InFlags) {}

    bool IsSuccess() const { return Code == EPathFollowingResult::Success; }
    // Aborted moves count as failures too.
    bool IsFailure() const { return Code != EPathFollowingResult::Success; }
    bool IsInterrupted() const { return Code == EPathFollowingResult::Aborted; }
    // Given several bits, true when at least one is set.
    bool HasFlag(uint16 Flag) const { return (Flags & Flag) != 0; }
};

// What a move request got.
namespace EPathFollowingRequestResult
{
enum Type : uint8
{
    Failed,
    AlreadyAtGoal,
    RequestSuccessful,
};
}

struct FPathFollowingRequestResult
{
    FAIRequestID MoveId;
    // Failed by default, so RequestMove can reject a request by returning an untouched result.
    EPathFollowingRequestResult::Type Code = EPathFollowingRequestResult::Failed;

    operator EPathFollowingRequestResult::Type() const { return Code; }
};
