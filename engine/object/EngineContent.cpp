// The content given to an engine instance: Blueprint classes and assets by "/Game/..." path, the class
// finder's cache, settings objects, and finding classes and objects by path.
#include "Engine.h"

#include "BlueprintBuilder.h"
#include "ObjectBootstrap.h"
#include "Reflection.h"

// Path must not have been used for a Blueprint before. "/Game/Doors/BP_Door" gives a package of
// that full name holding a class called BP_Door_C. The class borrows its parent's C++ constructor,
// so its objects are of the parent's C++ type until ApplyContent adds what the Blueprint defines.
FBlueprintBuilder FEngine::CreateBlueprint(UClass* Parent, const FString& Path)
{
    check(Parent);
    check(!BlueprintClasses.Contains(Path));
    UPackage* Package = GetOrCreatePackage(Path);
    const int32 Slash = Path.Find(FString(u"/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
    const FString ShortName = Path.Mid(Slash + 1);
    UBlueprintGeneratedClass* Class = FObjectBootstrap::NewMetaObject<UBlueprintGeneratedClass>(
        *this, Package, FName(ShortName + FString(u"_C")));
    FObjectBootstrap::SetClass(Class, UBlueprintGeneratedClass::StaticClass());
    Class->ContentPath = Path;
    Class->SuperStruct = Parent;
    // Flags and the values below are copied now, so a later change to the parent does not reach
    // this class.
    Class->ClassFlags = (Parent->ClassFlags & CLASS_Inherit) | CLASS_CompiledFromBlueprint;
    Class->ClassConfigName = Parent->ClassConfigName;
    Class->ClassConstructor = Parent->ClassConstructor;
    Class->NativeInfo = Parent->NativeInfo;
    Class->StructureSize = Parent->StructureSize;
    Class->BuildReferenceProperties();
    BlueprintClasses.Add(Path, Class);
    // The map serves lookups by path; this array keeps the registration order that
    // BuildClassDefaults follows.
    BlueprintOrder.Add(Class);
    return FBlueprintBuilder(Class);
}

UBlueprintGeneratedClass* FEngine::FindBlueprintClass(const FString& Path) const
{
    UBlueprintGeneratedClass* const* Found = BlueprintClasses.Find(Path);
    return Found ? *Found : nullptr;
}

void FEngine::RegisterAsset(const FString& Path, UObject* Asset)
{
    // A rooted object is ignored by MarkPendingKill, so the registry's pointer stays valid.
    Asset->AddToRoot();
    Assets.Add(Path, Asset);
}

UObject* FEngine::FindAsset(const FString& Path) const
{
    UObject* const* Found = Assets.Find(Path);
    return Found ? *Found : nullptr;
}

UClass* FEngine::FindClassByPath(const FString& InPath) const
{
    FString Path = InPath.TrimStartAndEnd();
    // Class'/Game/X.X_C' wrappers and the ".Name_C" suffix are both accepted.
    if (Path.EndsWith(FString(u"'")))
    {
        const int32 Quote = Path.Find(FString(u"'"));
        // For Class'/Game/X.X_C' the length is 18 and the first quote is at 5, so 11 characters
        // are taken from position 6: /Game/X.X_C.
        Path = Path.Mid(Quote + 1, Path.Len() - Quote - 2);
    }
    if (Path.StartsWith(FString(u"/Script/")))
    {
        FString PackageName, ClassName;
        if (!Path.Split(FString(u"."), &PackageName, &ClassName))
            return nullptr;
        for (UClass* Class : NativeClasses)
            if (Class->GetFName() == FName(ClassName) && Class->GetOutermost()->GetName() == PackageName)
                return Class;
        return nullptr;
    }
    FString PackagePath = Path, ObjectName;
    // Splits at the last dot: /Game/X.X_C becomes /Game/X and X_C. The object name must match the
    // class found, so /Game/X.Y_C gives null.
    if (Path.Split(FString(u"."), &PackagePath, &ObjectName, ESearchCase::CaseSensitive, ESearchDir::FromEnd))
    {
        UBlueprintGeneratedClass* Class = FindBlueprintClass(PackagePath);
        return Class && Class->GetFName() == FName(ObjectName) ? Class : nullptr;
    }
    return FindBlueprintClass(Path);
}

UObject* FEngine::FindObjectByPath(const FString& Path) const
{
    // Assets are tried first because CreateAsset also makes a package under the same path, which
    // would hide the asset. In the same way a Blueprint's bare path gives its package, and the
    // class needs the ".X_C" form.
    if (UObject* Asset = FindAsset(Path))
        return Asset;
    if (UPackage* Package = FindPackage(Path))
        return Package;
    return FindClassByPath(Path);
}

UClass* FEngine::FindContentClass(const FString& Path, UClass* Base)
{
    // Base is part of the key because one path can suit one base class and fail for another.
    const FString Key = Path + FString(u"|") + (Base ? Base->GetName() : FString());
    if (UClass* const* Cached = ClassFinderCache.Find(Key))
        return *Cached;
    UClass* Class = FindClassByPath(Path);
    if (!Class)
        UE_LOG(LogEngine, Warning, TEXT("Class finder: no class at %s"), *Path);
    else if (Base && !Class->IsChildOf(Base))
    {
        UE_LOG(LogEngine, Warning, TEXT("Class finder: %s is not a %s"), *Path, *Base->GetName());
        Class = nullptr;
    }
    // A null result is cached too, so the warning appears once for each key, and a class
    // registered afterwards is not picked up by that key.
    ClassFinderCache.Add(Key, Class);
    return Class;
}

UObject* FEngine::GetSettings(UClass* Class)
{
    if (UObject* const* Found = Settings.Find(Class))
        return *Found;
    FStaticConstructObjectParameters Params;
    Params.Class = Class;
    Params.Outer = TransientPackage;
    Params.Flags = RF_RootSet;
    UObject* Object = StaticConstructObject(Params);
    // Null is stored as well, as for an abstract class, so a failed construction is not tried
    // again.
    Settings.Add(Class, Object);
    return Object;
}

UClass* FindClassByPath(const FString& Path)
{
    return FEngine::Get().FindClassByPath(Path);
}

UObject* StaticFindObject(UClass* Class, const FString& Path)
{
    UObject* Found = FEngine::Get().FindObjectByPath(Path);
    return Found && (!Class || Found->IsA(Class)) ? Found : nullptr;
}
