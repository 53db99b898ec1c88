/*
 * Gives an engine test a temporary folder of its own and an engine whose content directory is that
 * folder.
 */
#include "EngineTestFixture.h"

#include <atomic>
#include <random>

FTempDirectory::FTempDirectory()
{
    static std::atomic<int> Counter{0};
    std::random_device Random;
    Dir = std::filesystem::temp_directory_path() /
          ("quobel-test-" + std::to_string(Random()) + "-" + std::to_string(Counter++));
    std::filesystem::create_directories(Dir);
}

FTempDirectory::~FTempDirectory()
{
    // The overload with an error code reports a failed removal without throwing out of the
    // destructor.
    std::error_code Error;
    std::filesystem::remove_all(Dir, Error);
}

FString FTempDirectory::GetDir() const
{
    return FString(Dir.string() + "/");
}

void FEngineTest::StartEngine(TArray<FContentRegistrar> Content, uint32 Seed)
{
    // The old engine is destroyed before its replacement is constructed.
    Engine.reset();
    FEngineConfig Config;
    Config.Content = std::move(Content);
    Config.Seed = Seed;
    Config.ContentDir = ContentDir.GetDir();
    Engine = std::make_unique<FEngine>(std::move(Config));
}
