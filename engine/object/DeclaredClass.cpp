/*
 * Lets code that only declares a class find its registration and reflect pointers to it. Resolve
 * turns a path into a checked record, and the property made here uses that record's ReadPointer
 * and WritePointer for its work, because an incomplete type cannot be cast to UObject.
 */
#include "DeclaredClass.h"

#include "Class.h"
#include "Object.h"
#include "Property.h"

#include <cstdio>

FNativeClassInfo& DeclaredClassDetail::Resolve(const char* Path, const std::type_info& PointerType)
{
    FNativeClassInfo* Info = FTypeRegistry::FindClass(Path);
    if (!Info)
        std::fprintf(stderr, "No linked library registers the class %s\n", Path);
    else if (*Info->PointerType != PointerType)
        std::fprintf(stderr, "The class registered at %s is not the one declared for it\n", Path);
    // Runs after the messages so the path is already printed when this stops the program.
    check(Info && *Info->PointerType == PointerType);
    return *Info;
}

namespace
{
class FDeclaredObjectProperty final : public FProperty
{
public:
    explicit FDeclaredObjectProperty(FNativeClassInfo& InClass) : Class(InClass) {}

    void CopyValue(void* Dest, const void* Src) const override
    {
        // Reads as UObject and writes back through the same record, so both sides must hold
        // pointers of that class.
        Class.WritePointer(Dest, Class.ReadPointer(Src));
    }
    bool Identical(const void* A, const void* B) const override
    {
        return Class.ReadPointer(A) == Class.ReadPointer(B);
    }
    UObject* GetObjectValue(const void* Value) const override { return Class.ReadPointer(Value); }
    void SetObjectValue(void* Value, UObject* Object) const override { Class.WritePointer(Value, Object); }

protected:
    // Nulls a pointer to an object pending kill and returns how many references were cleared, here
    // 0 or 1.
    int32 ClearDeadReferencesInContainer(void* Value) const override
    {
        const UObject* Object = Class.ReadPointer(Value);
        if (!Object || !Object->IsPendingKill())
            return 0;
        Class.WritePointer(Value, nullptr);
        return 1;
    }

private:
    // Held by reference, so the record must outlive the property.
    FNativeClassInfo& Class;
};
} // namespace

std::unique_ptr<FProperty> MakeDeclaredObjectProperty(FName Name, int32 Offset, uint64 Flags,
                                                      FNativeClassInfo& Class)
{
    auto P = std::make_unique<FDeclaredObjectProperty>(Class);
    P->Name = Name;
    P->Offset = Offset;
    P->PropertyFlags = Flags;
    P->Kind = EPropertyKind::Object;
    P->CppType = Class.PointerType;
    P->ElementSize = static_cast<int32>(sizeof(void*));
    P->PropertyClass = GetNativeClassFor(Class);
    return P;
}
