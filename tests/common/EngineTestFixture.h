#pragma once

#include "Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>

// Readable failure messages for the engine's strings.
inline void PrintTo(const FString& Value, std::ostream* Out)
{
    *Out << '"' << Value.ToUtf8() << '"';
}
inline void PrintTo(const FName& Value, std::ostream* Out)
{
    *Out << Value.ToUtf8();
}

// A temporary folder, removed with everything in it when the object goes.
class FTempDirectory
{
public:
    FTempDirectory();
    ~FTempDirectory();
    FTempDirectory(const FTempDirectory&) = delete;
    FTempDirectory& operator=(const FTempDirectory&) = delete;
    const std::filesystem::path& Path() const { return Dir; }
    // With a trailing "/".
    FString GetDir() const;

private:
    std::filesystem::path Dir;
};

// An engine instance with the engine's and the module's types, the content a test gives it, and a
// temporary content directory.
class FEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { Engine.reset(); }

    // Restarts the engine with this content (the default: none).
    void StartEngine(TArray<FContentRegistrar> Content = {}, uint32 Seed = 1);

    FTempDirectory ContentDir;
    std::unique_ptr<FEngine> Engine;
};
