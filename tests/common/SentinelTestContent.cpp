/*
 * Registers the blackboard, controller and sentinel Blueprints for tests that need sentinels
 * without the real assets. Each asset is made before the one that refers to it: the board goes
 * into the controller's defaults, and that controller into the sentinel's.
 */
#include "SentinelTestContent.h"

#include "BlackboardData.h"
#include "BlackboardKeyType.h"
#include "BlueprintBuilder.h"
#include "Pawn.h"
#include "Sentinel_AI.h"
#include "Sentinel_AIController.h"

void SentinelTestContent::Register(FEngine& Engine)
{
    UBlackboardData* Board = Engine.CreateAsset<UBlackboardData>(FString(Blackboard));
    Board->AddKey<UBlackboardKeyType_Object>(FName("TargetActor"));
    Board->AddKey<UBlackboardKeyType_Vector>(FName("PatrolLocation"));
    Board->AddKey<UBlackboardKeyType_Bool>(FName("isStun"));
    Board->AddKey<UBlackboardKeyType_Bool>(FName("isDeadFront"));
    Board->AddKey<UBlackboardKeyType_Bool>(FName("isDeadBack"));
    UClass* WithBoard =
        Engine.CreateBlueprint<ASentinel_AIController>(FString(Controller)).Default("BBAsset", Board);
    // This controller gets no BBAsset default, for tests of a controller without a blackboard.
    Engine.CreateBlueprint<ASentinel_AIController>(FString(BareController));
    UClass* SentinelClass = Engine.CreateBlueprint<ASentinel_AI>(FString(Sentinel))
                                .Default("AIControllerClass", WithBoard)
                                .Default("AutoPossessAI", EAutoPossessAI::PlacedInWorldOrSpawned);
    // The sniper has the sentinel Blueprint as its parent, not the native class.
    Engine.CreateBlueprint(SentinelClass, FString(Sniper));
}
