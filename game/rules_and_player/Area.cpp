/*
 * Gathers the doors and spawn points of one area and announces its unlocking. SetName must come
 * before the gathering calls, because they compare against the name held at that moment. From then
 * on, the opening of a gathered door runs Unlock, which broadcasts the area's name.
 */
#include "Area.h"

#include "AISpawnPoint.h"
#include "Door.h"
#include "Quobel.h"
#include "Reflection.h"
#include "Trap.h"

IMPLEMENT_CLASS(UArea, Quobel::PackageName)

void UArea::RegisterClass(TClassBuilder<UArea>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(IsUnlocked), CPF_VisibleAnywhere | CPF_Private);
    C.Property(MEMBER(Name), CPF_VisibleAnywhere | CPF_Private);
    C.Property(MEMBER(AISpawns), CPF_VisibleAnywhere | CPF_Private);
    C.Property(MEMBER(Doors), CPF_VisibleAnywhere | CPF_Private);
    C.Property(MEMBER(Traps), CPF_VisibleAnywhere | CPF_Private);
    C.Property(MEMBER(OnUnlocked), CPF_BlueprintAssignable);
    C.Function(MEMBER(GetAISpawns), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetDoors), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetIsUnlocked), FUNC_BlueprintCallable);
    C.Function(MEMBER(GetTraps), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(SetDoorsFromLevel), FUNC_BlueprintCallable, {"allDoors"});
    C.Function(MEMBER(SetName), FUNC_BlueprintCallable, {"areaname"});
    C.Function(MEMBER(SetSpawnsFromLevel), FUNC_BlueprintCallable, {"allSpawns"});
    C.Function(MEMBER(SetTrapsFromLevel), FUNC_BlueprintCallable, {"allTraps"});
    // A dynamic delegate calls its target through reflection, so the doors' binding needs this
    // registration.
    C.Function(MEMBER(Unlock), FUNC_BlueprintCallable);
}

void UArea::SetDoorsFromLevel(TArray<ADoor*> allDoors)
{
    for (ADoor* Door : allDoors)
    {
        // One test per door: a door naming this area twice is taken once.
        if (!Door || (Door->GetArea1() != Name && Door->GetArea2() != Name))
            continue;
        // A door between Area_1 and Area_2 is taken by both areas, so its opening unlocks both.
        // The list is not cleared first: passing the same door in a second call would add it
        // again.
        Door->OnOpened.AddDynamic(this, &UArea::Unlock);
        Doors.Add(Door);
    }
}

void UArea::SetSpawnsFromLevel(TArray<AAISpawnPoint*> allSpawns)
{
    for (AAISpawnPoint* Spawn : allSpawns)
        if (Spawn && Spawn->GetArea() == Name)
            AISpawns.Add(Spawn);
}

void UArea::SetTrapsFromLevel(TArray<ATrap*>) {}

void UArea::Unlock()
{
    // An area with several doors is announced at the first opening; later ones end here.
    if (IsUnlocked)
        return;
    // Set first, so a listener that asks GetIsUnlocked gets true and one that calls Unlock again
    // returns at once.
    IsUnlocked = true;
    OnUnlocked.Broadcast(Name);
}
