// The main program's entry: the Linux start-up, then the toolkit with the program's
// path as its only argument (the main window reads the others from StartArguments).
#include "app/QuirvelApp.h"

#include "platform/linux_startup.h"

#include <string>

wxAppConsole* wxCreateApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "your program");
    return new QuirvelApp;
}

wxAppInitializer wxTheAppInitializer(static_cast<wxAppInitializerFunction>(wxCreateApp));

int main(int argc, char** argv)
{
    std::string first = PrepareLinuxStart(argc, argv);
    char* toolkitArgv[] = {first.data(), nullptr};
    int toolkitArgc = 1;
    return wxEntry(toolkitArgc, toolkitArgv);
}
