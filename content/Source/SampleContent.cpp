#include "SampleContent.h"

#include "MenuBlueprints.h"
#include "SampleBlueprints.h"
#include "SampleInputSettings.h"

void RegisterSampleContent(FEngine& Engine)
{
    RegisterSampleInputSettings();
    RegisterMenuBlueprints(Engine);
    RegisterSampleBlueprints(Engine);
}
