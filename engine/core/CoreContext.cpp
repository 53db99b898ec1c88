/*
 * Keeps the current context as a chain: each new one remembers the one before it and puts it back
 * when destroyed.
 */
#include "CoreContext.h"

namespace
{
FCoreContext* GCurrentContext = nullptr;
}

FCoreContext::FCoreContext() : ProjectContentDir(u"./")
{
    Previous = GCurrentContext;
    GCurrentContext = this;
}

FCoreContext::~FCoreContext()
{
    if (GCurrentContext == this)
        GCurrentContext = Previous;
}

FCoreContext& FCoreContext::Get()
{
    if (GCurrentContext)
        return *GCurrentContext;
    // Built on first need; its constructor makes it current, so later calls return above.
    static FCoreContext Fallback;
    return Fallback;
}

void FCoreContext::SetProjectContentDir(const FString& Dir)
{
    // An empty path means the working directory.
    ProjectContentDir = Dir.IsEmpty() ? FString(u"./") : Dir;
    if (!ProjectContentDir.EndsWith(FString(u"/")))
        ProjectContentDir += FString(u"/");
}
