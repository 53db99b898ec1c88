#pragma once

#include "CoreUObject.h"
#include "Vector.h"

class AActor;

// What happened to a sound: it started, was stopped (or cut off by a restart), or ran to its end.
enum class EAudioRecordKind : uint8
{
    Play,
    Stop,
    Finish,
};

// "play", "stop", "finish".
const char* LexToString(EAudioRecordKind Kind);

// One play or stop of a sound. Names are taken when the entry is made, so an entry still reads well
// after its emitter, owner or sound is gone.
struct FAudioRecord
{
    EAudioRecordKind Kind = EAudioRecordKind::Play;
    // World time of the entry, in seconds.
    double Time = 0.0;
    // The audio component that plays the sound; none for a one-shot sound played at a location.
    TWeakObjectPtr<UObject> Emitter;
    TWeakObjectPtr<AActor> Owner;
    TWeakObjectPtr<UObject> Sound;
    FName EmitterName;
    FName OwnerName;
    FName SoundName;
    // World location of the emitter at the time of the entry.
    FVector Location = FVector::ZeroVector;
    // Where in the sound a play started, in seconds.
    float StartTime = 0.f;
};

// The world's record of the sounds played and stopped, in order: data only, written by the audio
// components and read by tests and the host. Every play is closed by one stop or finish entry, unless it
// is a one-shot or is still playing.
class FAudioRecorder
{
public:
    // Appends the entry and tells the listeners.
    void Record(const FAudioRecord& Entry);

    const TArray<FAudioRecord>& GetRecords() const { return Records; }
    int32 Num() const { return Records.Num(); }
    // The entries of one kind, optionally only those of one emitter (any emitter when null).
    TArray<FAudioRecord> GetRecordsOfKind(EAudioRecordKind Kind, const UObject* Emitter = nullptr) const;
    // How many entries of the kind name the sound.
    int32 CountOf(EAudioRecordKind Kind, FName SoundName) const;
    // Forgets the entries (a long run keeps its memory flat); listeners stay.
    void Clear() { Records.Reset(); }

    // Called with each entry as it is made (the host prints them).
    TMulticastDelegate<void(const FAudioRecord&)> OnRecord;

private:
    TArray<FAudioRecord> Records;
};
