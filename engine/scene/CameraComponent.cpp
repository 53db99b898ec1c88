#include "CameraComponent.h"

#include "Controller.h"
#include "Pawn.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UCameraComponent, "/Script/Engine")
void UCameraComponent::RegisterClass(TClassBuilder<UCameraComponent>& C)
{
    C.Property(MEMBER(FieldOfView), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(AspectRatio), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bConstrainAspectRatio), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bUsePawnControlRotation), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Function(MEMBER(SetFieldOfView), FUNC_BlueprintCallable, {"InFieldOfView"});
    C.Function(MEMBER(SetAspectRatio), FUNC_BlueprintCallable, {"InAspectRatio"});
}

UCameraComponent::UCameraComponent()
{
    bAutoActivate = true;
}

void UCameraComponent::GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView)
{
    (void)DeltaTime;
    if (bUsePawnControlRotation)
    {
        const APawn* OwningPawn = Cast<APawn>(GetOwner());
        const AController* OwningController = OwningPawn ? OwningPawn->GetController() : nullptr;
        if (OwningController && OwningController->IsLocalPlayerController())
        {
            const FRotator PawnViewRotation = OwningPawn->GetViewRotation();
            if (!PawnViewRotation.Equals(GetComponentRotation(), 1.e-3f))
                SetWorldRotation(PawnViewRotation);
        }
    }
    DesiredView.Location = GetComponentLocation();
    DesiredView.Rotation = GetComponentRotation();
    DesiredView.FOV = FieldOfView;
    DesiredView.AspectRatio = AspectRatio;
}
