#pragma once

// The engine's JSON: values, objects, the readers and the serializer.
#include "JsonFileReader.h"
#include "JsonObject.h"
#include "JsonReader.h"
#include "JsonSerializer.h"
#include "JsonValue.h"
