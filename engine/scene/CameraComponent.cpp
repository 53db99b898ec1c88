/*
 * Registers the camera's settings, turns the camera to a control rotation handed to it, and
 * reports its view on request from the component's current world transform.
 */
#include "CameraComponent.h"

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
    // Set in the native constructor, which runs before Blueprint defaults, so those can still
    // change it.
    bAutoActivate = true;
}

void UCameraComponent::ApplyControlRotation(const FRotator& ControlRotation)
{
    // Within float noise the camera already faces that way: leave it, so no move is made for nothing.
    if (bUsePawnControlRotation && !ControlRotation.Equals(GetComponentRotation(), 1.e-3f))
        SetWorldRotation(ControlRotation);
}

void UCameraComponent::GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView)
{
    (void)DeltaTime;
    // Every field of the view is overwritten, so the caller's earlier values do not matter.
    DesiredView.Location = GetComponentLocation();
    DesiredView.Rotation = GetComponentRotation();
    DesiredView.FOV = FieldOfView;
    DesiredView.AspectRatio = AspectRatio;
}
