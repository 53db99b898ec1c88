/*
 * Wraps a spline as a patrol route and answers questions about its points. OnConstruction
 * refreshes what depends on the spline: it counts the points, applies the loop flag, snaps the
 * points and then labels them, in that order so that labels stand at the snapped places.
 * SplinePointsCount is the count taken at that moment, while IsValidIndex asks the spline itself.
 * Locations are handed out in world space, and only the labels work in local space.
 */
#include "SplinePath.h"

#include "NavigationSystem.h"
#include "Quobel.h"
#include "Reflection.h"
#include "SplineComponent.h"
#include "TextRenderComponent.h"

IMPLEMENT_CLASS(ASplinePath, Quobel::PackageName)

void ASplinePath::RegisterClass(TClassBuilder<ASplinePath>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(Spline), CPF_VisibleAnywhere | CPF_BlueprintReadOnly | CPF_Protected);
    C.Property(MEMBER(SplinePointsCount), CPF_VisibleAnywhere | CPF_BlueprintReadOnly | CPF_Protected);
    C.Property(MEMBER(bDrawSplinePointsNumbers), CPF_EditAnywhere | CPF_BlueprintReadWrite | CPF_Protected);
    C.Property(MEMBER(bSnapSplineToNavMesh), CPF_EditAnywhere | CPF_BlueprintReadWrite | CPF_Protected);
    C.Property(MEMBER(TextRenderComponents), CPF_Protected);
    C.Property(MEMBER(SplineColor), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bLoop), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bIsAvailable), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Function(MEMBER(FindNearestPointOnSpline), FUNC_BlueprintCallable, {"from", "out", "outIndex"});
    C.Function(MEMBER(GetFirstPointLocation), FUNC_BlueprintCallable);
    C.Function(MEMBER(GetPointLocationAt), FUNC_BlueprintCallable, {"index", "outIndex"});
    C.Function(MEMBER(GetNextPointLocationFromIndex), FUNC_BlueprintCallable,
               {"currentindex", "nextIndex", "bForward"});
}

ASplinePath::ASplinePath()
{
    PrimaryActorTick.bCanEverTick = true;
    Spline = CreateDefaultSubobject<USplineComponent>(FName("Spline"));
    if (Spline)
    {
        // The editor's segment colour; it has no effect in the game.
        Spline->EditorUnselectedSplineSegmentColor = FLinearColor(SplineColor);
        Spline->bInputSplinePointsToConstructionScript = true;
    }
    CachedNavigationSystem = FNavigationSystem::GetCurrent<UNavigationSystemV1>(GetWorld());
}

void ASplinePath::BeginPlay()
{
    Super::BeginPlay();
}

void ASplinePath::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

FVector ASplinePath::PointLocation(int32 Index) const
{
    // The index is not checked here; callers that take one from outside test it with IsValidIndex
    // first.
    return Spline ? Spline->GetLocationAtSplinePoint(Index, ESplineCoordinateSpace::World)
                  : FVector::ZeroVector;
}

void ASplinePath::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    if (Spline)
    {
        // Taken before snapping and labelling, since both loop over this count.
        SplinePointsCount = Spline->GetNumberOfSplinePoints();
        Spline->EditorUnselectedSplineSegmentColor = FLinearColor(SplineColor);
        // The same flag closes the drawn curve and makes the index wrap in
        // GetNextPointLocationFromIndex, so shape and walking order agree.
        Spline->SetClosedLoop(bLoop, true);
    }
    // Construction can run many times in the editor; without this the labels of earlier runs would
    // pile up.
    for (UTextRenderComponent* Label : TextRenderComponents)
        if (Label)
            Label->DestroyComponent(false);
    TextRenderComponents.Empty();
    RegisterAllComponents();
    SnapToNavigation();
    if (bDrawSplinePointsNumbers)
        DrawPointNumbers();
}

// Once per setting of the flag, with or without a navigation system.
void ASplinePath::SnapToNavigation()
{
    if (!bSnapSplineToNavMesh)
        return;
    // Each point is searched for within 100 units of itself along each axis, then moved in world
    // space to the place found.
    if (UNavigationSystemV1* Navigation = CachedNavigationSystem.Get(); Navigation && Spline)
        for (int32 Index = 0; Index < SplinePointsCount; ++Index)
        {
            FNavLocation Projected;
            // A point that cannot be projected stays where it is.
            if (Navigation->ProjectPointToNavigation(PointLocation(Index), Projected, FVector(100.f)))
                Spline->SetLocationAtSplinePoint(Index, Projected.Location, ESplineCoordinateSpace::World,
                                                 true);
        }
    // Points moved by hand afterwards stay put until the flag is set again.
    bSnapSplineToNavMesh = false;
}

void ASplinePath::DrawPointNumbers()
{
    // Locations and tangents are read in local space because each label is attached with a
    // relative transform.
    for (int32 Index = 0; Index < SplinePointsCount; ++Index)
    {
        FVector Location;
        FVector Tangent;
        if (Spline)
            Spline->GetLocationAndTangentAtSplinePoint(Index, Location, Tangent,
                                                       ESplineCoordinateSpace::Local);
        // Lifts the label 50 units above its point.
        Location.Z += 50.f;
        // Turned round so that the text faces back along the route and reads correctly for someone
        // looking in the direction of travel.
        Tangent = -Tangent;
        UTextRenderComponent* Label = NewObject<UTextRenderComponent>(
            this, UTextRenderComponent::StaticClass(), FName(FString::Printf(TEXT("TextRender %i"), Index)));
        if (!Label)
            continue;
        // This list is what the next construction uses to find and destroy the label.
        TextRenderComponents.Add(Label);
        Label->RegisterComponent();
        Label->K2_SetText(FText::FromString(FString::Printf(TEXT("Point %i"), Index)));
        Label->SetHorizontalAlignment(EHTA_Center);
        Label->SetVerticalAlignment(EVRTA_TextCenter);
        Label->SetTextRenderColor(SplineColor);
        // Set before attaching, and KeepRelativeTransform then preserves these values as offsets
        // from the root.
        Label->RelativeLocation = Location;
        Label->RelativeRotation = Tangent.Rotation();
        Label->AttachToComponent(GetRootComponent(), FAttachmentTransformRules::KeepRelativeTransform);
    }
}

bool ASplinePath::IsValidIndex(int32 Index) const
{
    return Spline && Index >= 0 && Index < Spline->GetNumberOfSplinePoints();
}

bool ASplinePath::FindNearestPointOnSpline(FVector from, FVector& out, int32& outIndex)
{
    // The result only tells whether there is a spline. Without one, outIndex is left untouched;
    // with a spline but no points, the call returns true with outIndex at -1 and out at zero.
    out = FVector::ZeroVector;
    if (!Spline)
        return false;
    outIndex = -1;
    float Best = 0.f;
    for (int32 Index = 0; Index < SplinePointsCount; ++Index)
    {
        const FVector Point = PointLocation(Index);
        const float Distance = FVector::Dist(from, Point);
        // Later points must be strictly nearer, so the lower index wins a tie.
        if (outIndex == -1 || Distance < Best)
        {
            outIndex = Index;
            out = Point;
            Best = Distance;
        }
    }
    return true;
}

FVector ASplinePath::GetFirstPointLocation()
{
    return PointLocation(0);
}

FVector ASplinePath::GetPointLocationAt(int32 index, int32& outIndex)
{
    // An invalid index falls back to the first point, and outIndex reports which one was used: on
    // a route of 4 points, asking for 7 returns point 0.
    outIndex = IsValidIndex(index) ? index : 0;
    return PointLocation(outIndex);
}

FVector ASplinePath::GetNextPointLocationFromIndex(int32 currentindex, int32& nextIndex, bool& bForward)
{
    // Both output arguments keep their old values in this case, so a caller should not read
    // nextIndex as a result.
    if (!IsValidIndex(currentindex))
        return FVector::ZeroVector;
    // bForward is read here and may be flipped below, so the caller must pass the same variable
    // back in. On an open route of 4 points, going forward from 3 gives 2 and clears bForward, and
    // the next calls give 1 and 0; on a loop, 3 leads to 0 and the direction stays.
    nextIndex = bForward ? currentindex + 1 : currentindex - 1;
    if (!IsValidIndex(nextIndex))
    {
        if (bLoop)
            nextIndex = bForward ? 0 : SplinePointsCount - 1;
        else
        {
            nextIndex = bForward ? currentindex - 1 : currentindex + 1;
            bForward = !bForward;
        }
    }
    return PointLocation(nextIndex);
}
