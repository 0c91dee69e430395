/*
 * Counts processes by scanning /proc: each entry whose name begins with a digit is a process, and
 * its cmdline file is searched for the text.
 */
#include "tests/support/running_processes.h"

#include "tests/support/scratch_bundle.h"

#include <dirent.h>

int ProcessesWith(const std::string& text)
{
    DIR* processes = opendir("/proc");
    // Without a readable /proc, no processes are counted.
    if (!processes)
        return 0;
    int count = 0;
    while (const dirent* entry = readdir(processes)) {
        if (entry->d_name[0] >= '0' && entry->d_name[0] <= '9')
            count += ReadFile(std::string("/proc/") + entry->d_name + "/cmdline").find(text) != std::string::npos;
    }
    closedir(processes);
    return count;
}
