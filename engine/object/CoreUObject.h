#pragma once

// What a reflected class's header needs.
#include "Class.h"
#include "ClassBuilder.h"
#include "Delegate.h"
#include "DynamicDelegate.h"
#include "EnumAsByte.h"
#include "EventMacros.h"
#include "Interface.h"
#include "Object.h"
#include "ObjectInitializer.h"
#include "SubclassOf.h"
#include "UObjectGlobals.h"
#include "WeakObjectPtr.h"
