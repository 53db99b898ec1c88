#include "SampleContent.h"

#include "SampleBlueprints.h"
#include "SampleInputSettings.h"

void RegisterSampleContent(FEngine& Engine)
{
    RegisterSampleInputSettings();
    RegisterSampleBlueprints(Engine);
}
