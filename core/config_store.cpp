#include "core/config_store.h"

wxFileConfig* Config = nullptr;
