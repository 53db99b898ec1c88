#pragma once

// The engine's JSON: values, objects, the reader and the serializer.
#include "JsonObject.h"
#include "JsonReader.h"
#include "JsonSerializer.h"
#include "JsonValue.h"
