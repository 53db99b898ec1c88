/*
 * Turns the source text of a member function pointer into a function name, and tests whether an
 * object reflects that name.
 */
#include "DynamicDelegate.h"

#include "Logging.h"

#include <cstring>

FName QuobelFunctionNameFromQualified(const char* Qualified)
{
    const char* Start = Qualified;
    // Start ends up after the last separator: in "&AMyActor::OnHit" it passes '&', then each ':',
    // leaving "OnHit".
    for (const char* Cursor = Qualified; *Cursor; ++Cursor)
        if (*Cursor == ':' || *Cursor == '&' || *Cursor == ' ')
            Start = Cursor + 1;
    return FName(Start);
}

bool QuobelCheckBindable(UObject* Object, FName FunctionName)
{
    if (!Object)
        return false;
    if (!Object->FindFunction(FunctionName))
    {
        UE_LOG(LogEngine, Warning, TEXT("Unable to bind delegate to %s (not a reflected function of %s)"),
               *FunctionName.ToString(), *Object->GetName());
        return false;
    }
    return true;
}
