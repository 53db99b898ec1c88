/*
 * Checks that the crowd manager's default limit is 250 agents, and that a new world uses that
 * class with the same limit.
 */
#include "CustomCrowdManager.h"
#include "EngineTestFixture.h"
#include "NavigationSystem.h"
#include "SampleNavigationSettings.h"
#include "World.h"

#include <gtest/gtest.h>

class CustomCrowdManagerTest : public FEngineTest
{
};

TEST_F(CustomCrowdManagerTest, TheSampleProjectsWorldsHaveTheModulesCrowdOf250)
{
    EXPECT_EQ(GetDefault<UCustomCrowdManager>()->MaxAgents, 250);
    // The settings are registered while the engine starts, before the world is created.
    StartEngine({[](FEngine&) { RegisterSampleNavigationSettings(); }});
    UWorld* World = UWorld::CreateWorld();
    const UCrowdManager* Crowd = UCrowdManager::GetCurrent(World);
    ASSERT_NE(Crowd, nullptr);
    EXPECT_EQ(Crowd->GetClass(), UCustomCrowdManager::StaticClass());
    EXPECT_EQ(Crowd->MaxAgents, 250);
}
