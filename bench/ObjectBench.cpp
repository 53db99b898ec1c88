/*
 * Times the object system: starting an engine, raising an overridable event in two ways, and
 * collecting garbage. The benchmarks share UBenchObject, which offers references for the collector
 * to follow and an event for a Blueprint class to override. Each one creates its own engine before
 * making objects or classes.
 */
#include "BlueprintBuilder.h"
#include "CoreUObject.h"
#include "Engine.h"
#include "Reflection.h"

#include <benchmark/benchmark.h>

namespace
{
class UBenchObject : public UObject
{
    DECLARE_CLASS(UBenchObject, UObject)
public:
    UBenchObject() = default;
    UObject* Ref = nullptr;
    TArray<UObject*> Refs;
    int32 Value = 0;
    NATIVE_EVENT(int32, GetValue)
};
int32 UBenchObject::GetValue_Implementation()
{
    return Value;
}
} // namespace

IMPLEMENT_CLASS(UBenchObject, "/Script/QuobelBench")
void UBenchObject::RegisterClass(TClassBuilder<UBenchObject>& C)
{
    // Registering the two reference members is what lets the collector see them; Value holds no
    // reference and is left out.
    C.Property(MEMBER(Ref));
    C.Property(MEMBER(Refs));
    C.Event(EVENT(GetValue), FUNC_BlueprintCallable);
}

// Start-up of an engine instance: every registered type and class default.
static void BM_EngineStartup(benchmark::State& State)
{
    for (auto _ : State)
    {
        // The engine is destroyed at the end of each pass, inside the timing, so the result covers
        // shutdown as well as start-up.
        FEngine Engine;
        benchmark::DoNotOptimize(Engine.GetNativeClasses().Num());
    }
}
BENCHMARK(BM_EngineStartup)->Unit(benchmark::kMillisecond);

// A native event that a Blueprint class overrides, raised by name.
static void BM_ProcessEventBlueprintOverride(benchmark::State& State)
{
    FEngine Engine;
    UClass* Class = Engine.CreateBlueprint<UBenchObject>(FString("/Game/Bench/BP_Bench"))
                        .Function("GetValue", [](UBenchObject* Self) { return Self->Value + 1; });
    UBenchObject* Object = NewObject<UBenchObject>(nullptr, Class);
    // Looked up once before the loop, so the timing covers the call and leaves out the search by
    // name.
    UFunction* Function = Object->FindFunction(FName("GetValue"));
    for (auto _ : State)
    {
        // Serves as the event's parameter block. GetValue takes no arguments, so the one slot is
        // its return value: Value is 0 and the override returns 0 + 1, leaving 1 here.
        std::tuple<int32> Parms{0};
        Object->ProcessEvent(Function, &Parms);
        benchmark::DoNotOptimize(std::get<0>(Parms));
    }
}
BENCHMARK(BM_ProcessEventBlueprintOverride);

// The same event raised through its name lookup, as native code raises it.
static void BM_CallEventByName(benchmark::State& State)
{
    FEngine Engine;
    UClass* Class = Engine.CreateBlueprint<UBenchObject>(FString("/Game/Bench/BP_Bench"))
                        .Function("GetValue", [](UBenchObject* Self) { return Self->Value + 1; });
    UBenchObject* Object = NewObject<UBenchObject>(nullptr, Class);
    // Here the lookup falls inside the timing, so the difference from the benchmark above is
    // roughly what finding the function costs.
    for (auto _ : State)
        benchmark::DoNotOptimize(Object->GetValue());
}
BENCHMARK(BM_CallEventByName);

// A collection pass over 100,000 live objects with 1,000 destroyed, all holding references.
static void BM_CollectGarbage(benchmark::State& State)
{
    FEngine Engine;
    TArray<UBenchObject*> Live;
    for (int32 Index = 0; Index < 100000; ++Index)
        Live.Add(NewObject<UBenchObject>());
    // Links the objects in a ring: 0 refers to 1, and 99999 wraps round to 0.
    for (int32 Index = 0; Index < Live.Num(); ++Index)
        Live[Index]->Ref = Live[(Index + 1) % Live.Num()];
    for (auto _ : State)
    {
        State.PauseTiming();
        TArray<UBenchObject*> Doomed;
        // Drops the references to the previous pass's destroyed objects, so the arrays do not grow
        // from one iteration to the next.
        for (UBenchObject* Object : Live)
            Object->Refs.Reset();
        for (int32 Index = 0; Index < 1000; ++Index)
        {
            UBenchObject* Object = NewObject<UBenchObject>();
            Object->Ref = Live[Index];
            // Spreads the references over distinct holders 97 apart: index 1 goes to object 97 and
            // index 999 to object 96903. The collector thus meets references to destroyed objects
            // scattered among the live ones.
            Live[Index * 97 % Live.Num()]->Refs.Add(Object);
            Doomed.Add(Object);
        }
        for (UBenchObject* Object : Doomed)
            Object->MarkPendingKill();
        State.ResumeTiming();
        benchmark::DoNotOptimize(Engine.CollectGarbage());
    }
}
BENCHMARK(BM_CollectGarbage)->Unit(benchmark::kMillisecond);
