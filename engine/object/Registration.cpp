/*
 * Holds the process-wide lists that static registrars fill and lookups read. Each list is a static
 * inside its accessor, created on first call, so a registrar in any source file can add to it
 * whatever the initialisation order.
 */
#include "Registration.h"

std::vector<FNativeClassInfo*>& FTypeRegistry::Classes()
{
    static std::vector<FNativeClassInfo*> List;
    return List;
}
std::vector<FNativeEnumInfo*>& FTypeRegistry::Enums()
{
    static std::vector<FNativeEnumInfo*> List;
    return List;
}
std::vector<FNativeStructInfo*>& FTypeRegistry::Structs()
{
    static std::vector<FNativeStructInfo*> List;
    return List;
}
std::vector<FDelegateSignatureInfo*>& FTypeRegistry::DelegateSignatures()
{
    static std::vector<FDelegateSignatureInfo*> List;
    return List;
}

std::vector<const char*>& FTypeRegistry::Packages()
{
    static std::vector<const char*> List;
    return List;
}

FNativeClassInfo* FTypeRegistry::FindClass(std::string_view Path)
{
    // Splits at the last dot: "/Script/AIModule.AIController" gives package "/Script/AIModule" and
    // name "AIController". Both must match exactly.
    const size_t Dot = Path.rfind('.');
    if (Dot == std::string_view::npos)
        return nullptr;
    const std::string_view Package = Path.substr(0, Dot), Name = Path.substr(Dot + 1);
    for (FNativeClassInfo* Info : Classes())
        if (Info->Name == Name && Info->Package == Package)
            return Info;
    return nullptr;
}

namespace
{
// Index doubles as the mark of being listed, so adding a record again returns its first position
// and leaves the list unchanged.
template <typename T> int32 AddTo(std::vector<T*>& List, T* Info)
{
    if (Info->Index == INDEX_NONE)
    {
        Info->Index = static_cast<int32>(List.size());
        List.push_back(Info);
    }
    return Info->Index;
}
} // namespace

int32 FTypeRegistry::Add(FNativeClassInfo* Info)
{
    return AddTo(Classes(), Info);
}
int32 FTypeRegistry::Add(FNativeEnumInfo* Info)
{
    return AddTo(Enums(), Info);
}
int32 FTypeRegistry::Add(FNativeStructInfo* Info)
{
    return AddTo(Structs(), Info);
}
int32 FTypeRegistry::Add(FDelegateSignatureInfo* Info)
{
    return AddTo(DelegateSignatures(), Info);
}
