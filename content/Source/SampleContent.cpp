#include "SampleContent.h"

#include "SampleBlueprints.h"
#include "SampleInputSettings.h"
#include "SampleSounds.h"

void RegisterSampleContent(FEngine& Engine)
{
    RegisterSampleInputSettings();
    RegisterSampleSounds(Engine);
    RegisterSampleBlueprints(Engine);
}
