/*
 * Keeps sound entries in the order they are made, passes each on to listeners, and answers queries
 * by scanning the whole list.
 */
#include "AudioRecorder.h"

const char* LexToString(EAudioRecordKind Kind)
{
    switch (Kind)
    {
    case EAudioRecordKind::Play:
        return "play";
    case EAudioRecordKind::Stop:
        return "stop";
    case EAudioRecordKind::Finish:
        return "finish";
    }
    return "unknown";
}

void FAudioRecorder::Record(const FAudioRecord& Entry)
{
    // Stored before the broadcast, so a listener that reads the records finds this entry among
    // them.
    Records.Add(Entry);
    OnRecord.Broadcast(Entry);
}

TArray<FAudioRecord> FAudioRecorder::GetRecordsOfKind(EAudioRecordKind Kind, const UObject* Emitter) const
{
    TArray<FAudioRecord> Found;
    // An entry whose emitter is gone matches only a null Emitter.
    for (const FAudioRecord& Entry : Records)
        if (Entry.Kind == Kind && (!Emitter || Entry.Emitter.Get() == Emitter))
            Found.Add(Entry);
    return Found;
}

int32 FAudioRecorder::CountOf(EAudioRecordKind Kind, FName SoundName) const
{
    int32 Count = 0;
    for (const FAudioRecord& Entry : Records)
        if (Entry.Kind == Kind && Entry.SoundName == SoundName)
            ++Count;
    return Count;
}
