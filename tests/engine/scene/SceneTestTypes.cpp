/*
 * Registers the scene test actor with reflection and builds its components, with the spline as
 * root and the others attached to it.
 */
#include "SceneTestTypes.h"

#include "AudioComponent.h"
#include "CableComponent.h"
#include "PointLightComponent.h"
#include "Reflection.h"
#include "SoundBase.h"
#include "SplineComponent.h"

IMPLEMENT_CLASS(ASceneTestActor, "/Script/QuobelTests")
void ASceneTestActor::RegisterClass(TClassBuilder<ASceneTestActor>& C)
{
    C.Property(MEMBER(Spline), CPF_VisibleAnywhere);
    C.Property(MEMBER(Light), CPF_VisibleAnywhere);
    C.Property(MEMBER(Rope), CPF_VisibleAnywhere);
    C.Property(MEMBER(Audio), CPF_VisibleAnywhere);
    C.Property(MEMBER(Ping), CPF_EditAnywhere);
}

ASceneTestActor::ASceneTestActor()
{
    // The spline comes first because the other components attach to it. The names given here are
    // the keys by which a level addresses the components.
    Spline = CreateDefaultSubobject<USplineComponent>(FName("Spline"));
    RootComponent = Spline;
    Light = CreateDefaultSubobject<UPointLightComponent>(FName("Light"));
    Light->SetupAttachment(Spline);
    Rope = CreateDefaultSubobject<UCableComponent>(FName("Rope"));
    Rope->SetupAttachment(Spline);
    Audio = CreateDefaultSubobject<UAudioComponent>(FName("Audio"));
    Audio->SetupAttachment(Spline);
}
