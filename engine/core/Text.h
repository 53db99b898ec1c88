/*
 * Wraps one string as display text; both factories fill the same Source, which the queries read,
 * and a default-constructed text is the empty one.
 */
#pragma once

#include "UnrealString.h"

// Display text. No localisation here: it carries its string.
class FText
{
public:
    FText() = default;
    static FText FromString(const FString& S)
    {
        FText T;
        T.Source = S;
        return T;
    }
    static FText FromName(const class FName& N);
    static FText GetEmpty() { return FText(); }
    const FString& ToString() const { return Source; }
    bool IsEmpty() const { return Source.IsEmpty(); }
    // Case counts: "Play" and "play" differ.
    bool EqualTo(const FText& Other) const { return Source.Equals(Other.Source, ESearchCase::CaseSensitive); }

private:
    FString Source;
};
