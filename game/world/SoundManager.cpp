/*
 * Registers two audio references for editing and otherwise adds nothing: BeginPlay and Tick only
 * call the base class, and no sound is started here.
 */
#include "SoundManager.h"

#include "AudioComponent.h"
#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(ASoundManager, Quobel::PackageName)

void ASoundManager::RegisterClass(TClassBuilder<ASoundManager>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(AmbiantSound), CPF_EditAnywhere);
    C.Property(MEMBER(PursuitSound), CPF_EditAnywhere);
}

ASoundManager::ASoundManager()
{
    PrimaryActorTick.bCanEverTick = true;
}

void ASoundManager::BeginPlay()
{
    Super::BeginPlay();
}

void ASoundManager::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}
