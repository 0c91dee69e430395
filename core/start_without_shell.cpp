#include "core/start_without_shell.h"

#include "core/child_arguments.h"
#include "core/shell_child.h"

#include <fcntl.h>
#include <unistd.h>

bool StartWithoutShell(const std::vector<wxString>& argv)
{
    const ChildArguments arguments(argv);
    if (!arguments.IsOk())
        return false;
    ShellChildSetup setup;
    setup.in = setup.out = setup.err = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (setup.in < 0)
        return false;
    // A failed exec is reported here, so "started" means the program runs.
    const pid_t child = StartChild(arguments.Program(), arguments.Argv(), setup);
    close(setup.in);
    return child > 0;
}
