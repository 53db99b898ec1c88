// The level loader on any text, with the sample content's classes: never crashes, and a level it refuses
// spawns nothing and says why.
#include "FuzzSupport.h"
#include "LevelLoader.h"
#include "World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FEngine& Engine = QuobelFuzz::GetEngine();
    UWorld* World = UWorld::CreateWorld(FName("FuzzLevel"));
    int32 Spawned = 0;
    World->OnActorSpawned.AddLambda([&Spawned](AActor*) { ++Spawned; });

    FLevelLoader Loader;
    const bool bLoaded = Loader.LoadFromString(World, QuobelFuzz::TextOf(Data, Size), FString("fuzz.json"));
    if (!bLoaded && (Spawned != 0 || Loader.GetErrors().IsEmpty()))
        QuobelFuzz::Fail("a refused level spawned actors or gave no message");
    if (bLoaded && !Loader.GetErrors().IsEmpty())
        QuobelFuzz::Fail("a loaded level reported problems");

    for (AActor* Actor : TArray<AActor*>(World->GetActors()))
        World->DestroyActor(Actor);
    World->MarkPendingKill();
    (void)Engine;
    QuobelFuzz::EndRun();
    return 0;
}
