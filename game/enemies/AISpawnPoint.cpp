/*
 * Picks a random place and a random patrol path for a sentinel about to spawn. Neither pick
 * reserves anything, so two calls in a row may return the same path while it stays available.
 */
#include "AISpawnPoint.h"

#include "NavigationSystem.h"
#include "Quobel.h"
#include "Reflection.h"
#include "SplinePath.h"
#include "UnrealMathUtility.h"

IMPLEMENT_CLASS(AAISpawnPoint, Quobel::PackageName)

void AAISpawnPoint::RegisterClass(TClassBuilder<AAISpawnPoint>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(Paths), CPF_EditAnywhere | CPF_BlueprintReadWrite | CPF_Private);
    C.Property(MEMBER(maxSpawnRadius), CPF_EditAnywhere | CPF_BlueprintReadWrite | CPF_Private);
    C.Property(MEMBER(Area), CPF_EditAnywhere | CPF_BlueprintReadWrite | CPF_Private);
    C.Function(MEMBER(GetAllPaths), FUNC_BlueprintCallable);
    C.Function(MEMBER(GetArea), FUNC_BlueprintCallable);
    C.Function(MEMBER(GetRandomPointInRadius), FUNC_BlueprintCallable);
    C.Function(MEMBER(GetRandomValidPath), FUNC_BlueprintCallable);
}

AAISpawnPoint::AAISpawnPoint()
{
    PrimaryActorTick.bCanEverTick = true;
}

void AAISpawnPoint::BeginPlay()
{
    Super::BeginPlay();
}

void AAISpawnPoint::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

FVector AAISpawnPoint::GetRandomPointInRadius()
{
    // The fallback for both a missing navigation system and a search that finds no reachable
    // point.
    FVector Result = GetActorLocation();
    UNavigationSystemV1* Navigation = FNavigationSystem::GetCurrent<UNavigationSystemV1>(GetWorld());
    if (!Navigation)
        return Result;
    FNavLocation Found;
    if (Navigation->GetRandomReachablePointInRadius(GetActorLocation(), maxSpawnRadius, Found))
        Result = Found.Location;
    return Result;
}

ASplinePath* AAISpawnPoint::GetRandomValidPath()
{
    TArray<ASplinePath*> Available;
    // Filtering before the draw gives available paths equal chances: of four entries, one null and
    // one unavailable, the index is drawn from 0 and 1.
    for (ASplinePath* Path : Paths)
        if (Path && Path->bIsAvailable)
            Available.Add(Path);
    // Keeps the draw below from indexing an empty array.
    if (Available.IsEmpty())
        return nullptr;
    return Available[FMath::RandHelper(Available.Num())];
}
