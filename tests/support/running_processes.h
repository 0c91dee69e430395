// The processes running on the machine, as tests look for a child that should be gone.
#pragma once

#include <string>

// How many running processes have a command line that holds the text.
int ProcessesWith(const std::string& text);
