// Stored choice positions: a stored position may not exist in the list that shows it.
// Pure; any thread.
#pragma once

// A stored choice position made safe for a choice of count entries: out of range gives
// 0, an empty choice -1 (nothing to select).
int SafePosition(int position, unsigned count);
