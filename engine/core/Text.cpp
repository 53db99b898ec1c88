/*
 * Builds display text from a name through its string form.
 */
#include "Text.h"

#include "NameTypes.h"

FText FText::FromName(const FName& N)
{
    return FromString(N.ToString());
}
