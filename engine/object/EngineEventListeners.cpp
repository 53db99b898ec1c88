// Listeners of the Blueprint events raised through ProcessEvent (the host prints them, tests read them).
#include "Engine.h"

int32 FEngine::AddEventListener(FEventListener Listener)
{
    const int32 Handle = NextListenerHandle++;
    EventListeners.Add({Handle, std::move(Listener)});
    return Handle;
}

void FEngine::RemoveEventListener(int32 Handle)
{
    EventListeners.RemoveAll([Handle](const auto& Entry) { return Entry.Key == Handle; });
}

void FEngine::NotifyEventRaised(UObject* Object, UFunction* Function)
{
    for (int32 Index = 0; Index < EventListeners.Num(); ++Index)
        EventListeners[Index].Value(Object, Function);
}
