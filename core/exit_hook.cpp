#include "core/exit_hook.h"

#include <unistd.h>

namespace {

void EndProcess(int status)
{
    _exit(status);
}

ExitHook exitHook = EndProcess;

}  // namespace

void SetExitHook(ExitHook hook)
{
    exitHook = hook ? hook : EndProcess;
}

void ExitAtOnce(int status)
{
    exitHook(status);
}
