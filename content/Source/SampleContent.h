#pragma once

class FEngine;

// Registers the sample game's content with an engine instance: input settings, Blueprint classes and
// assets. Given to FEngineConfig::Content so it runs before the class defaults are built.
void RegisterSampleContent(FEngine& Engine);
