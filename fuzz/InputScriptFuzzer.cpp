// The host's input-script reader on any text: never crashes; what it accepts is sorted by time, with
// valid keys and finite times; what it refuses comes with messages.
#include "FuzzSupport.h"
#include "InputScript.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FInputScript Script;
    const bool bLoaded = Script.LoadFromString(QuobelFuzz::TextOf(Data, Size), "fuzz.json");
    if (bLoaded != Script.GetErrors().empty())
        QuobelFuzz::Fail("the result disagrees with the messages");
    if (!bLoaded)
        return 0;
    double Last = 0.0;
    for (const FInputScriptEvent& Event : Script.GetEvents())
    {
        if (!std::isfinite(Event.Time) || Event.Time < Last || !Event.Key.IsValid() ||
            !std::isfinite(Event.Value))
            QuobelFuzz::Fail("an accepted event is out of order or invalid");
        Last = Event.Time;
    }
    return 0;
}
