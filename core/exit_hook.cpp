#include "core/exit_hook.h"

#include "core/curl_common.h"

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
    // No destructor runs: the proxy's password must not outlive the program in ./temp.
    RemoveProxyCredentialsFile();
    exitHook(status);
}
