/*
 * Clamps a stored choice position: -1 for no entries, out-of-range becomes 0.
 */
#include "core/choice_positions.h"

int SafePosition(int position, unsigned count)
{
    if (count == 0)
        return -1;
    return position >= 0 && unsigned(position) < count ? position : 0;
}
