// The program's settings store, opened and owned by the main window; null while
// no window holds it. GUI thread only.
#pragma once

class wxFileConfig;

extern wxFileConfig* Config;
