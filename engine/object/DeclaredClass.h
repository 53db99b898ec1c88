#pragma once

#include "NameTypes.h"
#include "Registration.h"

#include <memory>
#include <typeinfo>

class FProperty;
class UClass;
class UObject;
UClass* GetNativeClassFor(const FNativeClassInfo& Info);

namespace DeclaredClassDetail
{
// The registration of the class at Path, checked to be the class that pointers of PointerType point to;
// a missing or mismatched class is a programming error and aborts with a message naming it.
FNativeClassInfo& Resolve(const char* Path, const std::type_info& PointerType);
} // namespace DeclaredClassDetail

// A class of a layer above this one, which this code only declares (class APawn;) and names by its
// registered path ("/Script/Engine.Pawn"). Its pointers are seen as objects through the class's own
// registration, so the lower layer can keep, compare and check them, and reflect members that hold them,
// without including the class.
template <typename T> class TDeclaredClass
{
public:
    explicit constexpr TDeclaredClass(const char* InPath) : Path(InPath) {}

    const char* GetPath() const { return Path; }
    FNativeClassInfo& GetInfo() const
    {
        if (!Info)
            Info = &DeclaredClassDetail::Resolve(Path, typeid(T*));
        return *Info;
    }
    UClass* Get() const { return GetNativeClassFor(GetInfo()); }
    // The object a pointer points to; null for null.
    UObject* ToObject(T* Pointer) const { return Pointer ? GetInfo().ReadPointer(&Pointer) : nullptr; }

private:
    const char* Path;
    // The registration record is immutable and process-wide, so finding it once is enough.
    mutable FNativeClassInfo* Info = nullptr;
};

// The property of a member that points to a declared class: read and written through that class.
std::unique_ptr<FProperty> MakeDeclaredObjectProperty(FName Name, int32 Offset, uint64 Flags,
                                                      FNativeClassInfo& Class);
