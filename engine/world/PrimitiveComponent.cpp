/*
 * Gives a scene component collision settings, a body in world space, sweeping moves and begin/end
 * overlap events. OnRegister puts it into the world's queries and OnUnregister takes it out;
 * bInWorldQueries and QueryWorld mark the time between. A transform change rebuilds the body and
 * bounds in UpdateBounds, then UpdateOverlapsImpl compares nearby partners with the stored list
 * and raises the differences. Each overlapping pair is stored on both sides, and PendingBegins
 * records begins not yet raised. Listeners run in the middle of these steps and may move,
 * unregister or destroy things, so state is changed before broadcasting and checked again
 * afterwards.
 */
#include "PrimitiveComponent.h"

#include "Actor.h"
#include "Engine.h"
#include "Logging.h"
#include "Reflection.h"
#include "ScopedMovementUpdate.h"
#include "ScopedProximityCache.h"
#include "World.h"
#include "WorldCollision.h"

#include <initializer_list>
#include <utility>

IMPLEMENT_CLASS(UPrimitiveComponent, "/Script/Engine")
IMPLEMENT_DELEGATE_SIGNATURE(FComponentBeginOverlapSignature, "/Script/Engine")
IMPLEMENT_DELEGATE_SIGNATURE(FComponentEndOverlapSignature, "/Script/Engine")
IMPLEMENT_DELEGATE_SIGNATURE(FComponentHitSignature, "/Script/Engine")

namespace
{

// A move blocked this close to the hit stops this far short of it (cm), so the next sweep starts apart.
constexpr float MovePullBackDistance = 0.1f;

// One row of the profile table. Default fills every channel first, then Custom overrides single
// channels, so a row lists only its exceptions.
struct FCollisionProfile
{
    const char* Name;
    ECollisionEnabled::Type Enabled;
    ECollisionChannel ObjectType;
    ECollisionResponse Default;
    std::initializer_list<std::pair<ECollisionChannel, ECollisionResponse>> Custom;
};

// The named profiles (the engine's defaults for them).
const FCollisionProfile* FindCollisionProfile(FName Name)
{
    // Static, so the pointer handed back stays valid after the call. "Custom" has no row: it marks
    // settings changed by hand, and looking it up gives null.
    static const FCollisionProfile Profiles[] = {
        {"NoCollision", ECollisionEnabled::NoCollision, ECC_WorldStatic, ECR_Ignore, {}},
        {"BlockAll", ECollisionEnabled::QueryAndPhysics, ECC_WorldStatic, ECR_Block, {}},
        {"BlockAllDynamic", ECollisionEnabled::QueryAndPhysics, ECC_WorldDynamic, ECR_Block, {}},
        {"OverlapAll", ECollisionEnabled::QueryOnly, ECC_WorldStatic, ECR_Overlap, {}},
        {"OverlapAllDynamic", ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECR_Overlap, {}},
        // Pawns let sight lines through and stand on static geometry.
        {"Pawn", ECollisionEnabled::QueryAndPhysics, ECC_Pawn, ECR_Block, {{ECC_Visibility, ECR_Ignore}}},
        {"Trigger", ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECR_Overlap, {}},
        {"CharacterMesh",
         ECollisionEnabled::QueryOnly,
         ECC_Pawn,
         ECR_Block,
         {{ECC_Pawn, ECR_Overlap}, {ECC_Visibility, ECR_Ignore}}},
    };
    for (const FCollisionProfile& Profile : Profiles)
        if (FName(Profile.Name) == Name)
            return &Profile;
    return nullptr;
}

// Stands for settings that no longer match a named profile. SetCollisionProfileName refuses it as
// unknown; OnRegister handles it before any lookup and keeps the settings as they are.
const FName NAME_CustomProfile("Custom");

// Wraps a component so that the overlap lists can be searched with Contains, AddUnique and Remove.
FOverlapInfo MakeOverlapInfo(const UPrimitiveComponent* Component)
{
    FOverlapInfo Info;
    Info.OverlapComponent = Component;
    return Info;
}

// The same contact for the other side of the pair: only the two normals are flipped, while
// positions and time stay as they were.
FHitResult ReversedHit(const FHitResult& Hit)
{
    FHitResult Result = Hit;
    Result.Normal = -Hit.Normal;
    Result.ImpactNormal = -Hit.ImpactNormal;
    return Result;
}
} // namespace

void UPrimitiveComponent::RegisterClass(TClassBuilder<UPrimitiveComponent>& C)
{
    // The settings are read-only to Blueprints, so a graph has to go through the setters below,
    // which also tell the world that the overlaps need another look.
    C.Property(MEMBER(bGenerateOverlapEvents), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(CollisionProfileName), CPF_EditAnywhere | CPF_BlueprintReadOnly | CPF_Protected);
    C.Property(MEMBER(OnComponentBeginOverlap), CPF_BlueprintAssignable);
    C.Property(MEMBER(OnComponentEndOverlap), CPF_BlueprintAssignable);
    C.Property(MEMBER(OnComponentHit), CPF_BlueprintAssignable);

    C.Function(MEMBER(SetGenerateOverlapEvents), FUNC_BlueprintCallable, {"bInGenerateOverlapEvents"});
    C.Function(MEMBER(SetCollisionProfileName), FUNC_BlueprintCallable, {"InCollisionProfileName"});
    C.Function(MEMBER(GetCollisionProfileName), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(SetCollisionResponseToChannel), FUNC_BlueprintCallable, {"Channel", "NewResponse"});
    C.Function(MEMBER(SetCollisionResponseToAllChannels), FUNC_BlueprintCallable, {"NewResponse"});
}

UPrimitiveComponent::UPrimitiveComponent()
{
    // Sets both the profile name and the applied name, so OnRegister applies a profile again only
    // if a different name was loaded in between.
    ApplyCollisionProfile(FName("BlockAllDynamic"));
}

// ---- Collision settings ----

void UPrimitiveComponent::SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
{
    if (bGenerateOverlapEvents == bInGenerateOverlapEvents)
        return;
    bGenerateOverlapEvents = bInGenerateOverlapEvents;
    // No profile contains the overlap flag, so changing it leaves the profile name in place.
    OnCollisionSettingsChanged(false);
}

// A value outside the enum is logged and dropped. An unchanged value returns early, which keeps
// the profile name and spares the world an overlap update.
void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
    if (NewType > ECollisionEnabled::QueryAndPhysics)
    {
        UE_LOG(LogEngine, Warning, TEXT("SetCollisionEnabled: %d is not a collision mode (%s)"),
               static_cast<int32>(NewType), *GetName());
        return;
    }
    if (CollisionEnabled == NewType)
        return;
    CollisionEnabled = NewType;
    OnCollisionSettingsChanged(true);
}

bool UPrimitiveComponent::IsCollisionEnabled() const
{
    return CollisionEnabled != ECollisionEnabled::NoCollision;
}

void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Channel)
{
    if (Channel >= ECC_MAX)
    {
        UE_LOG(LogEngine, Warning, TEXT("SetCollisionObjectType: %d is not a collision channel (%s)"),
               static_cast<int32>(Channel), *GetName());
        return;
    }
    if (ObjectType == Channel)
        return;
    ObjectType = Channel;
    OnCollisionSettingsChanged(true);
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel,
                                                        ECollisionResponse NewResponse)
{
    if (Channel >= ECC_MAX || NewResponse >= ECR_MAX)
    {
        UE_LOG(LogEngine, Warning,
               TEXT("SetCollisionResponseToChannel: channel %d / response %d is not valid (%s)"),
               static_cast<int32>(Channel), static_cast<int32>(NewResponse), *GetName());
        return;
    }
    if (Responses.GetResponse(Channel) == NewResponse)
        return;
    // One changed channel is enough to make the settings "Custom". Setting Visibility to Block on
    // a "Pawn" profile, for example, keeps the other responses but drops the name.
    Responses.SetResponse(Channel, NewResponse);
    OnCollisionSettingsChanged(true);
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
    if (NewResponse >= ECR_MAX)
    {
        UE_LOG(LogEngine, Warning, TEXT("SetCollisionResponseToAllChannels: %d is not a response (%s)"),
               static_cast<int32>(NewResponse), *GetName());
        return;
    }
    // Compares with a container filled with the one response, so the call does nothing only when
    // every channel already holds it.
    if (Responses == FCollisionResponseContainer(NewResponse))
        return;
    Responses.SetAllChannels(NewResponse);
    OnCollisionSettingsChanged(true);
}

void UPrimitiveComponent::SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses)
{
    // Unlike the single-channel setter, this one does not reject bad input: an invalid response
    // becomes Block in a copy and the rest of the set is still used.
    FCollisionResponseContainer Valid = NewResponses;
    for (ECollisionResponse& Response : Valid.Responses)
        if (Response >= ECR_MAX)
            Response = ECR_Block;
    if (Responses == Valid)
        return;
    Responses = Valid;
    OnCollisionSettingsChanged(true);
}

ECollisionResponse UPrimitiveComponent::GetCollisionResponseToChannel(ECollisionChannel Channel) const
{
    // A channel outside the range is answered with Ignore, so the response array is not read past
    // its end.
    return Channel < ECC_MAX ? Responses.GetResponse(Channel) : ECR_Ignore;
}

// Applies a named profile at once. An unknown name returns false with nothing changed, because
// ApplyCollisionProfile looks the row up before it writes.
bool UPrimitiveComponent::SetCollisionProfileName(FName ProfileName)
{
    if (!ApplyCollisionProfile(ProfileName))
    {
        UE_LOG(LogEngine, Warning,
               TEXT("SetCollisionProfileName: no collision profile '%s' (%s); settings unchanged"),
               *ProfileName.ToString(), *GetName());
        return false;
    }
    OnCollisionSettingsChanged(false);
    return true;
}

// Copies a row into the settings without telling the world, which lets the constructor and
// OnRegister use it before the component is in the queries. Callers that are already registered
// must follow it with OnCollisionSettingsChanged.
bool UPrimitiveComponent::ApplyCollisionProfile(FName ProfileName)
{
    const FCollisionProfile* Profile = FindCollisionProfile(ProfileName);
    if (!Profile)
        return false;
    CollisionEnabled = Profile->Enabled;
    ObjectType = Profile->ObjectType;
    Responses.SetAllChannels(Profile->Default);
    // Overrides come after the fill, or the fill would erase them. For "CharacterMesh" every
    // channel becomes Block, then Pawn becomes Overlap and Visibility becomes Ignore.
    for (const auto& [Channel, Response] : Profile->Custom)
        Responses.SetResponse(Channel, Response);
    CollisionProfileName = FName(Profile->Name);
    AppliedProfileName = CollisionProfileName;
    return true;
}

// Every setter ends here. Overlaps are not recomputed on the spot: the component is marked dirty
// in its world. Outside the queries nothing is marked, since OnRegister does a full update anyway.
void UPrimitiveComponent::OnCollisionSettingsChanged(bool bInvalidateProfile)
{
    if (bInvalidateProfile)
    {
        CollisionProfileName = NAME_CustomProfile;
        // Both names change together. If only the first did, OnRegister would see a difference and
        // treat the name as a new request.
        AppliedProfileName = NAME_CustomProfile;
    }
    if (bInWorldQueries)
        if (UWorld* World = QueryWorld.Get())
            World->MarkOverlapsDirty(this);
}

// ---- Queries on this shape ----

FCollisionShape UPrimitiveComponent::GetCollisionShape(float Inflation) const
{
    (void)Inflation;
    return FCollisionShape();
}

// Brings the cached world body and its axis-aligned bounds in line with the current transform and
// shape. ShouldComponentsOverlap reads these cached values, so this has to run before any overlap
// update that follows a move or resize.
void UPrimitiveComponent::UpdateBounds()
{
    if (!HasShape())
    {
        // A component without a shape is kept as a point: a sphere of radius zero with zero extent
        // at its location.
        WorldBody = FCollisionBody::MakeSphere(GetComponentLocation(), 0.f);
        BoundsOrigin = GetComponentLocation();
        BoundsExtent = FVector::ZeroVector;
        NotifyBoundsChanged();
        return;
    }
    const FCollisionShape Shape = GetCollisionShape();
    const FQuat Rotation = GetComponentQuat();
    const FVector OldOrigin = BoundsOrigin, OldExtent = BoundsExtent;
    if (bWorldBodyMade && Shape == WorldBodyShape && Rotation == WorldBodyRotation)
    {
        // Moved without turning or changing size: the same body, elsewhere.
        WorldBody.Center = GetComponentLocation();
        BoundsOrigin = WorldBody.Center;
    }
    else
    {
        WorldBody = FCollisionBody::Make(Shape, GetComponentLocation(), Rotation.GetNormalized());
        WorldBodyShape = Shape;
        // The rotation is stored as the component gives it, not normalized, because the next call
        // compares it with GetComponentQuat() directly.
        WorldBodyRotation = Rotation;
        bWorldBodyMade = true;
        BoundsOrigin = WorldBody.Center;
        BoundsExtent = WorldBody.GetBoundsExtent();
    }
    // A turn about its own axis leaves a capsule's bounds where they were.
    if (BoundsOrigin != OldOrigin || BoundsExtent != OldExtent)
        NotifyBoundsChanged();
}

// Passes new bounds to the world only while the component has a broad phase id. The first
// UpdateBounds in OnRegister runs before RegisterPrimitive and so has no world to tell.
void UPrimitiveComponent::NotifyBoundsChanged()
{
    if (BroadPhaseId != INDEX_NONE)
        if (UWorld* World = QueryWorld.Get())
            World->UpdatePrimitiveBounds(this);
}

// Tests this shape alone, whatever its collision mode and responses are. On a miss OutHit is reset
// with time 1, the end of the trace, so old results do not survive.
bool UPrimitiveComponent::LineTraceComponent(FHitResult& OutHit, const FVector& Start,
                                             const FVector& End) const
{
    OutHit = FHitResult(1.f);
    if (!HasShape() || Start.ContainsNaN() || End.ContainsNaN())
        return false;
    const FCollisionBody Body =
        FCollisionBody::Make(GetCollisionShape(), GetComponentLocation(), GetComponentQuat().GetNormalized());
    FBodyHit Hit;
    if (!FCollisionGeometry::Raycast(Body, Start, End - Start, Hit))
        return false;
    FWorldCollision::FillHit(OutHit, this, Hit, Start, End, true, true);
    return true;
}

// Moves the given shape from Start to End against this one, again without looking at collision
// settings. A line shape has no volume to sweep and goes to the line trace, which also fills the
// hit as a trace.
bool UPrimitiveComponent::SweepComponent(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                         const FQuat& Rot, const FCollisionShape& Shape) const
{
    if (Shape.IsLine())
        return LineTraceComponent(OutHit, Start, End);
    OutHit = FHitResult(1.f);
    if (!HasShape() || Start.ContainsNaN() || End.ContainsNaN() || Rot.ContainsNaN())
        return false;
    const FCollisionBody Body =
        FCollisionBody::Make(GetCollisionShape(), GetComponentLocation(), GetComponentQuat().GetNormalized());
    FBodyHit Hit;
    if (!FCollisionGeometry::Sweep(FCollisionBody::Make(Shape, Start, Rot.GetNormalized()), End - Start, Body,
                                   Hit))
        return false;
    FWorldCollision::FillHit(OutHit, this, Hit, Start, End, false, true);
    return true;
}

bool UPrimitiveComponent::OverlapComponent(const FVector& Pos, const FQuat& Rot,
                                           const FCollisionShape& Shape) const
{
    // Non-finite input counts as no overlap, so it does not reach the geometry code.
    if (!HasShape() || Pos.ContainsNaN() || Rot.ContainsNaN())
        return false;
    const FCollisionBody Body =
        FCollisionBody::Make(GetCollisionShape(), GetComponentLocation(), GetComponentQuat().GetNormalized());
    return FCollisionGeometry::Overlap(FCollisionBody::Make(Shape, Pos, Rot.GetNormalized()), Body);
}

// ---- Overlaps ----

void UPrimitiveComponent::GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutComponents) const
{
    OutComponents.Reset();
    for (const FOverlapInfo& Info : OverlappingComponents)
        if (UPrimitiveComponent* Other = Info.OverlapComponent.Get())
            OutComponents.Add(Other);
}

// An actor touched through several of its components is added once. Partners without a valid owner
// are left out, and a null filter accepts every class.
void UPrimitiveComponent::GetOverlappingActors(TArray<AActor*>& OutActors, UClass* ClassFilter) const
{
    OutActors.Reset();
    for (const FOverlapInfo& Info : OverlappingComponents)
        if (UPrimitiveComponent* Other = Info.OverlapComponent.Get())
            if (AActor* Actor = Other->GetOwner();
                IsValid(Actor) && (!ClassFilter || Actor->IsA(ClassFilter)))
                OutActors.AddUnique(Actor);
}

bool UPrimitiveComponent::IsOverlappingComponent(const UPrimitiveComponent* Other) const
{
    return Other && OverlappingComponents.Contains(MakeOverlapInfo(Other));
}

bool UPrimitiveComponent::IsOverlappingActor(const AActor* Other) const
{
    if (!Other)
        return false;
    for (const FOverlapInfo& Info : OverlappingComponents)
        if (const UPrimitiveComponent* Component = Info.OverlapComponent.Get();
            Component && Component->GetOwner() == Other)
            return true;
    return false;
}

// Whether this side may take part in overlaps at all. The world, shape and flag tests come first;
// then the owner, if there is one, must have collision enabled and not be on its way out. A
// component without an owner can still overlap.
bool UPrimitiveComponent::CanEverOverlap() const
{
    if (!bInWorldQueries || !bHasQueryShape || !bGenerateOverlapEvents || !IsQueryCollisionEnabled() ||
        IsPendingKill())
        return false;
    const AActor* Owner = GetOwner();
    return !Owner || (Owner->GetActorEnableCollision() && !Owner->IsActorBeingDestroyed());
}

// Decides whether a pair should be overlapping now. It is symmetric, relies on the cached bounds
// and bodies of both sides, and is asked again right before each begin or end.
bool UPrimitiveComponent::ShouldComponentsOverlap(const UPrimitiveComponent* A, const UPrimitiveComponent* B)
{
    if (!A || !B || A == B)
        return false;
    // The cheapest tests first: most pairs asked about are merely near each other.
    const FVector Offset = (A->BoundsOrigin - B->BoundsOrigin).GetAbs();
    const FVector Reach = A->BoundsExtent + B->BoundsExtent;
    // Apart on one axis is enough to reject. With extents of 50 and 30 on X, origins 90 apart
    // exceed the reach of 80; at exactly 80 the pair goes on to the exact test.
    if (Offset.X > Reach.X || Offset.Y > Reach.Y || Offset.Z > Reach.Z)
        return false;
    const ECollisionResponse AToB = A->Responses.GetResponse(B->ObjectType);
    const ECollisionResponse BToA = B->Responses.GetResponse(A->ObjectType);
    // The weaker of the two responses wins, and it must be Overlap. A "Trigger" overlaps pawns
    // while a "Pawn" blocks world-dynamic objects, so the pair overlaps; two pawns block each
    // other and get no overlap events.
    if ((AToB < BToA ? AToB : BToA) != ECR_Overlap)
        return false;
    if (!A->CanEverOverlap() || !B->CanEverOverlap())
        return false;
    // Components of the same actor do not overlap each other.
    if (A->GetOwner() && A->GetOwner() == B->GetOwner())
        return false;
    return FCollisionGeometry::Overlap(A->WorldBody, B->WorldBody);
}

void UPrimitiveComponent::UpdateOverlaps()
{
    UpdateOverlapsImpl(nullptr);
}

// Finds who overlaps now, ends the pairs that stopped, then begins the new ones. Sweep is the path
// of the move that led here, or null when there was none, and only adds hit details to the begin
// events.
void UPrimitiveComponent::UpdateOverlapsImpl(const FSweepMove* Sweep)
{
    UWorld* World = QueryWorld.Get();
    if (!World || !CanEverOverlap())
    {
        // A component that may no longer overlap, for instance after its collision was switched
        // off, still owes its partners an end.
        ClearOverlaps();
        return;
    }
    // Partners that went without unregistering leave nothing to notify.
    OverlappingComponents.RemoveAll([](const FOverlapInfo& Info)
                                    { return !Info.OverlapComponent.IsValid(); });

    // The partners found in no particular order, then put in the world's order, as a scan of every
    // primitive would give them.
    TArray<std::pair<uint64, UPrimitiveComponent*>> Partners;
    auto Consider = [&](UPrimitiveComponent* Other, uint64 Order)
    {
        if (Other != this && ShouldComponentsOverlap(this, Other))
            Partners.Add({Order, Other});
        return true;
    };
    const FVector Lo = BoundsOrigin - BoundsExtent, Hi = BoundsOrigin + BoundsExtent;
    int32 NumNearby = 0;
    const FScopedProximityCache* Cache = World->GetProximityCache();
    // Inside a proximity cache the candidates may come from there; when it returns null, the broad
    // phase is searched. Both feed the same test, so the source affects cost and not which pairs
    // qualify.
    if (const FScopedProximityCache::FCandidate* Nearby =
            Cache ? Cache->FindForOverlaps(NumNearby, this, Lo, Hi) : nullptr)
        for (int32 Index = 0; Index < NumNearby; ++Index)
            Consider(Nearby[Index].Primitive, Nearby[Index].Order);
    else
        World->GetBroadPhase().VisitBox(Lo, Hi, Consider);
    Partners.Sort([](const auto& A, const auto& B) { return A.first < B.first; });
    TArray<UPrimitiveComponent*> Found;
    Found.Reserve(Partners.Num());
    for (const auto& [Order, Other] : Partners)
        Found.Add(Other);

    // Listeners run in the middle of this: each change is checked again right before it is made, and the
    // update stops if this component left the world meanwhile.
    const TArray<FOverlapInfo> Current = OverlappingComponents;
    for (const FOverlapInfo& Info : Current)
    {
        UPrimitiveComponent* Other = Info.OverlapComponent.Get();
        if (!Other || Found.Contains(Other))
            continue;
        if (!bInWorldQueries || !IsValid(this))
            return;
        if (!ShouldComponentsOverlap(this, Other))
            EndComponentOverlap(Other);
    }

    // Held weakly, since a listener called for one begin can destroy a partner that is still
    // waiting in this list.
    TArray<TWeakObjectPtr<UPrimitiveComponent>> Begins;
    for (UPrimitiveComponent* Other : Found)
        if (!IsOverlappingComponent(Other))
            Begins.Add(Other);
    for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : Begins)
    {
        UPrimitiveComponent* Other = Weak.Get();
        if (!Other)
            continue;
        if (!bInWorldQueries || !IsValid(this))
            return;
        if (IsOverlappingComponent(Other) || !ShouldComponentsOverlap(this, Other))
            continue;
        FHitResult SweepHit;
        // The end position overlaps Other, but the path may give no hit against it. The event then
        // carries a hit with time 1 that names the partner and the path.
        if (Sweep &&
            !Other->SweepComponent(SweepHit, Sweep->Start, Sweep->End, Sweep->Rotation, GetCollisionShape()))
        {
            SweepHit = FHitResult(1.f);
            SweepHit.TraceStart = Sweep->Start;
            SweepHit.TraceEnd = Sweep->End;
            SweepHit.Actor = Other->GetOwner();
            SweepHit.Component = Other;
        }
        BeginComponentOverlap(Other, Sweep != nullptr, SweepHit);
    }
}

// Ends every pair with its events, working on a copy since each end edits the list. Entries whose
// partner is already gone are removed silently.
void UPrimitiveComponent::ClearOverlaps()
{
    const TArray<FOverlapInfo> Current = OverlappingComponents;
    for (const FOverlapInfo& Info : Current)
        if (UPrimitiveComponent* Other = Info.OverlapComponent.Get())
            EndComponentOverlap(Other);
    OverlappingComponents.RemoveAll([](const FOverlapInfo& Info)
                                    { return !Info.OverlapComponent.IsValid(); });
}

int32 UPrimitiveComponent::FindPendingBegin(const UPrimitiveComponent* Other) const
{
    const TWeakObjectPtr<UPrimitiveComponent> Weak(Other);
    return PendingBegins.IndexOfByPredicate([&](const FPendingBegin& Pending)
                                            { return Pending.Other == Weak; });
}

// Whether any component of A touches any of B. The two given components are tried first as a short
// cut. Scanning A alone is enough after that, because every pair is stored on both sides.
bool UPrimitiveComponent::AreActorsOverlapping(const AActor* A, const AActor* B,
                                               const UPrimitiveComponent* CompA,
                                               const UPrimitiveComponent* CompB)
{
    auto Touches = [](const UPrimitiveComponent* Component, const AActor* Target)
    {
        for (const FOverlapInfo& Info : Component->OverlappingComponents)
            if (const UPrimitiveComponent* Other = Info.OverlapComponent.Get();
                Other && Other->GetOwner() == Target)
                return true;
        return false;
    };
    if ((CompA && Touches(CompA, B)) || (CompB && Touches(CompB, A)))
        return true;
    for (UActorComponent* Component : A->GetComponents())
        if (const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
            Primitive && Touches(Primitive, B))
            return true;
    return false;
}

// Records the pair on both sides, then raises up to four begins: this component, the other
// component, this actor, the other actor. A listener may end the pair at any point, which cancels
// the begins still waiting.
void UPrimitiveComponent::BeginComponentOverlap(UPrimitiveComponent* Other, bool bFromSweep,
                                                const FHitResult& Sweep)
{
    if (!Other || Other == this || IsOverlappingComponent(Other))
        return;
    AActor* const MyActor = GetOwner();
    AActor* const OtherActor = Other->GetOwner();
    // Has to be worked out before the pair is stored, or the pair itself would count as contact.
    // If two components of one actor enter the same trigger, only the first pair raises the
    // actors' begin.
    const bool bNotifyActors = MyActor && OtherActor && MyActor != OtherActor &&
                               !AreActorsOverlapping(MyActor, OtherActor, this, Other);

    OverlappingComponents.Add(MakeOverlapInfo(Other));
    Other->OverlappingComponents.AddUnique(MakeOverlapInfo(this));
    // Recorded before any listener runs: one that ends the pair first also cancels what was not raised yet.
    PendingBegins.Add({Other, true, bNotifyActors});
    // The actors' begin is recorded on this side only, so it is raised once for the pair.
    Other->PendingBegins.Add({this, true, false});
    const TWeakObjectPtr<UPrimitiveComponent> WeakOther(Other);

    // Claims a side's begin: it returns true once, then clears the mark. It returns false if the
    // record is gone because the pair ended. The record itself stays while the actors' begin is
    // still waiting.
    auto TakeComponentBegin = [](UPrimitiveComponent* Side, const UPrimitiveComponent* Partner)
    {
        const int32 Index = Side->FindPendingBegin(Partner);
        if (Index == INDEX_NONE || !Side->PendingBegins[Index].bComponent)
            return false;
        Side->PendingBegins[Index].bComponent = false;
        if (!Side->PendingBegins[Index].bActors)
            Side->PendingBegins.RemoveAt(Index);
        return true;
    };

    if (TakeComponentBegin(this, Other) && IsValid(this))
        OnComponentBeginOverlap.Broadcast(this, OtherActor, Other, 0, bFromSweep,
                                          bFromSweep ? Sweep : FHitResult());
    if (WeakOther.IsValid() && TakeComponentBegin(Other, this))
        Other->OnComponentBeginOverlap.Broadcast(Other, MyActor, this, 0, bFromSweep,
                                                 bFromSweep ? ReversedHit(Sweep) : FHitResult());

    // The actors' begin, unless a listener ended the pair meanwhile.
    const int32 Index = FindPendingBegin(Other);
    if (Index == INDEX_NONE || !PendingBegins[Index].bActors)
        return;
    // Removed before the actors are told, so that an end raised by one of their listeners finds
    // nothing pending and gives the actors their end as well.
    PendingBegins.RemoveAt(Index);
    if (IsValid(MyActor))
    {
        MyActor->NotifyActorBeginOverlap(OtherActor);
        MyActor->OnActorBeginOverlap.Broadcast(MyActor, OtherActor);
    }
    if (IsValid(OtherActor))
    {
        OtherActor->NotifyActorBeginOverlap(MyActor);
        OtherActor->OnActorBeginOverlap.Broadcast(OtherActor, MyActor);
    }
}

// Undoes a pair on both sides and raises the matching ends. A second call for the same pair, even
// from a listener, returns at once because the entry is already gone.
void UPrimitiveComponent::EndComponentOverlap(UPrimitiveComponent* Other)
{
    if (!Other || !IsOverlappingComponent(Other))
        return;
    // Removed before any broadcast, so listeners see the pair as over and AreActorsOverlapping
    // below counts only other contacts.
    OverlappingComponents.Remove(MakeOverlapInfo(Other));
    Other->OverlappingComponents.Remove(MakeOverlapInfo(this));

    // A side whose begin was never raised gets no end either.
    bool bThisBeginPending = false, bOtherBeginPending = false, bActorsPending = false;
    if (const int32 Index = FindPendingBegin(Other); Index != INDEX_NONE)
    {
        bThisBeginPending = PendingBegins[Index].bComponent;
        bActorsPending = PendingBegins[Index].bActors;
    }
    if (const int32 Index = Other->FindPendingBegin(this); Index != INDEX_NONE)
    {
        bOtherBeginPending = Other->PendingBegins[Index].bComponent;
        // Either side may hold the actors' record, depending on which component began the pair.
        bActorsPending |= Other->PendingBegins[Index].bActors;
    }
    const TWeakObjectPtr<UPrimitiveComponent> WeakOther(Other), WeakThis(this);
    PendingBegins.RemoveAll([&](const FPendingBegin& P) { return P.Other == WeakOther; });
    Other->PendingBegins.RemoveAll([&](const FPendingBegin& P) { return P.Other == WeakThis; });

    AActor* const MyActor = GetOwner();
    AActor* const OtherActor = Other->GetOwner();
    if (!bThisBeginPending && IsValid(this))
        OnComponentEndOverlap.Broadcast(this, OtherActor, Other, 0);
    if (!bOtherBeginPending && IsValid(Other))
        Other->OnComponentEndOverlap.Broadcast(Other, MyActor, this, 0);
    // The actors get an end only when their begin was raised and this was their last contact. With
    // two components in a trigger, the first to leave ends its own pair and the second also ends
    // the actors'.
    if (bActorsPending || !MyActor || !OtherActor || MyActor == OtherActor ||
        AreActorsOverlapping(MyActor, OtherActor, this, Other))
        return;
    if (IsValid(MyActor))
    {
        MyActor->NotifyActorEndOverlap(OtherActor);
        MyActor->OnActorEndOverlap.Broadcast(MyActor, OtherActor);
    }
    if (IsValid(OtherActor))
    {
        OtherActor->NotifyActorEndOverlap(MyActor);
        OtherActor->OnActorEndOverlap.Broadcast(OtherActor, MyActor);
    }
}

// ---- Moves ----

bool UPrimitiveComponent::MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                        FHitResult* OutHit, ETeleportType Teleport)
{
    if (OutHit)
        *OutHit = FHitResult(1.f);
    if (Delta.ContainsNaN() || NewRotation.ContainsNaN())
    {
        UE_LOG(LogEngine, Warning,
               TEXT("MoveComponent: %s was asked to move by a non-finite amount; not moved"), *GetName());
        return false;
    }
    // Sweeps from the current place, stops short of a blocking hit, applies the transform and then
    // reports the hit. The sweep uses the starting rotation; NewRotation is applied with the final
    // location, even when the move is blocked.
    const FVector Start = GetComponentLocation();
    const FQuat StartRotation = GetComponentQuat().GetNormalized();
    FVector NewLocation = Start + Delta;
    FHitResult BlockingHit(1.f);

    UWorld* World = bInWorldQueries ? QueryWorld.Get() : nullptr;
    // Moves shorter than 0.0001 are not swept, which also keeps DeltaSize well away from zero in
    // the division below.
    const bool bDoSweep =
        bSweep && World && bHasQueryShape && IsQueryCollisionEnabled() && Delta.SizeSquared() > 1e-8f;
    if (bDoSweep)
    {
        // Blocked only where both sides block each other: this shape's responses are the query's.
        FCollisionResponseParams ResponseParams;
        ResponseParams.CollisionResponse = Responses;
        if (FWorldCollision::SweepSingle(*World, BlockingHit, Start, Start + Delta, StartRotation, ObjectType,
                                         GetCollisionShape(), FCollisionQueryParams::DefaultQueryParam,
                                         ResponseParams, false, this))
        {
            // Already inside something at the start, so the location stays where it was.
            if (BlockingHit.bStartPenetrating)
                NewLocation = Start;
            else
            {
                const float DeltaSize = Delta.Size();
                // Turns the pull-back distance into a fraction of the move. For a move of 10 with
                // a hit at time 0.5, 0.1 / 10 gives time 0.49 and the component stops after 4.9.
                // The floor of 0 stops a very close hit from pushing it backwards.
                BlockingHit.Time = FMath::Max(0.f, BlockingHit.Time - MovePullBackDistance / DeltaSize);
                NewLocation = Start + Delta * BlockingHit.Time;
                BlockingHit.Location = NewLocation;
                BlockingHit.Distance = DeltaSize * BlockingHit.Time;
            }
        }
    }

    const FSweepMove Move{Start, NewLocation, StartRotation};
    // Points at a local, so it is valid only during the transform update on the next line.
    // OnUpdateTransform takes it from there; clearing it afterwards covers a move that did not
    // reach that function.
    ActiveSweep = bDoSweep ? &Move : nullptr;
    const bool bMoved = InternalSetWorldLocationAndRotation(NewLocation, NewRotation, Teleport);
    ActiveSweep = nullptr;

    if (OutHit)
        *OutHit = BlockingHit;
    // Hit events come last, when the component is in its final place. Overlap listeners have
    // already run by then and may have destroyed it.
    if (BlockingHit.bBlockingHit && IsValid(this))
        DispatchBlockingHit(BlockingHit);
    return bMoved;
}

void UPrimitiveComponent::DispatchBlockingHit(const FHitResult& Hit)
{
    UPrimitiveComponent* Other = Hit.GetComponent();
    // The first broadcast can destroy the other component, so it is checked before its own
    // listeners are called.
    const TWeakObjectPtr<UPrimitiveComponent> WeakOther(Other);
    OnComponentHit.Broadcast(this, Hit.GetActor(), Other, FVector::ZeroVector, Hit);
    if (WeakOther.IsValid())
        Other->OnComponentHit.Broadcast(Other, GetOwner(), this, FVector::ZeroVector, Hit);
}

void UPrimitiveComponent::OnUpdateTransform(EUpdateTransformFlags Flags, ETeleportType Teleport)
{
    Super::OnUpdateTransform(Flags, Teleport);
    // Copied before UpdateBounds overwrites the body, so the old and new volumes can be compared
    // below.
    const FCollisionBody Before = WorldBody;
    UpdateBounds();
    if (!bInWorldQueries)
        return;
    // Only the component that swept gets the sweep; its children were carried along.
    const FSweepMove* Sweep = ActiveSweep;
    // Cleared before overlap listeners run, so a move made by one of them does not pick up this
    // sweep.
    ActiveSweep = nullptr;
    // A shape that fills the same space as before (a standing capsule turning about its axis) overlaps
    // what it overlapped: a change elsewhere is the other side's update, or marks this one dirty.
    if (WorldBody.IsSameVolume(Before))
        return;
    if (FScopedMovementUpdate::IsDeferring(this))
    {
        // Moves inside a scope add up to one update. Sweeps from 0 to 10 and from 10 to 20 become
        // one from 0 to 20, with the rotation of the first. A single move without a sweep drops
        // the path for the whole batch, since it is no longer one continuous sweep.
        if (!bOverlapsDeferred)
        {
            bOverlapsDeferred = true;
            bDeferredSweep = Sweep != nullptr;
            if (Sweep)
                DeferredSweep = *Sweep;
        }
        else if (bDeferredSweep && Sweep)
            DeferredSweep.End = Sweep->End;
        else
            bDeferredSweep = false;
        return;
    }
    UpdateOverlapsImpl(Sweep);
}

void UPrimitiveComponent::FlushDeferredOverlaps()
{
    if (!bOverlapsDeferred)
        return;
    // Cleared first, so a listener's move inside another scope can be deferred afresh. The sweep
    // is copied for the same reason: that move would write over DeferredSweep.
    bOverlapsDeferred = false;
    if (!bInWorldQueries)
        return;
    const FSweepMove Sweep = DeferredSweep;
    UpdateOverlapsImpl(bDeferredSweep ? &Sweep : nullptr);
}

// For a change of size or form without a move. The bounds are always refreshed; with
// bUpdateOverlaps false the caller leaves the overlaps as they are.
void UPrimitiveComponent::OnShapeChanged(bool bUpdateOverlaps)
{
    UpdateBounds();
    if (bUpdateOverlaps && bInWorldQueries)
        UpdateOverlaps();
}

// ---- Registration ----

void UPrimitiveComponent::OnRegister()
{
    // A profile named by a level file or a Blueprint default, applied once the values are in.
    if (!CollisionProfileName.IsNone() && CollisionProfileName != AppliedProfileName)
    {
        const FName Requested = CollisionProfileName;
        if (Requested == NAME_CustomProfile)
            AppliedProfileName = NAME_CustomProfile;
        else if (!ApplyCollisionProfile(Requested))
        {
            UE_LOG(LogEngine, Warning, TEXT("%s: no collision profile '%s'; keeping '%s'"), *GetName(),
                   *Requested.ToString(), *AppliedProfileName.ToString());
            // Falls back to the name of the settings really in use, so the property does not go on
            // naming an unknown profile.
            CollisionProfileName = AppliedProfileName;
        }
    }
    ValidateShape();
    // Stored after ValidateShape, which may still adjust the shape. CanEverOverlap and
    // MoveComponent read this flag.
    bHasQueryShape = HasShape();
    // Attaches and computes the world transform (not in the queries yet, so no overlaps from that).
    Super::OnRegister();
    UpdateBounds();
    UWorld* World = GetWorld();
    if (!World || !IsRegistered() || IsPendingKill())
        return;
    QueryWorld = World;
    // Set before RegisterPrimitive and the first UpdateOverlaps, because CanEverOverlap refuses a
    // component that is not in the queries.
    bInWorldQueries = true;
    World->RegisterPrimitive(this);
    UpdateOverlaps();
}

void UPrimitiveComponent::OnUnregister()
{
    // Out of the queries first, so nothing begins with it while its overlaps end.
    UWorld* World = QueryWorld.Get();
    const bool bWasInQueries = bInWorldQueries;
    bInWorldQueries = false;
    // Runs while QueryWorld is still set and the component is otherwise whole, so partners and
    // listeners get their ends before it leaves the world.
    ClearOverlaps();
    if (bWasInQueries && World)
        World->UnregisterPrimitive(this);
    QueryWorld.Reset();
    PendingBegins.Empty();
    Super::OnUnregister();
}

// Does the same leaving steps for a component destroyed while still in the queries. After a normal
// OnUnregister the flag is already false and only the lists are emptied.
void UPrimitiveComponent::BeginDestroy()
{
    if (bInWorldQueries)
    {
        UWorld* World = QueryWorld.Get();
        bInWorldQueries = false;
        ClearOverlaps();
        if (World)
            World->UnregisterPrimitive(this);
        QueryWorld.Reset();
    }
    OverlappingComponents.Empty();
    PendingBegins.Empty();
    Super::BeginDestroy();
}
