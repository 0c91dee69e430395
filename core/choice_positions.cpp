#include "core/choice_positions.h"

#include <climits>
#include <cstdlib>

int LeadingNumber(const wxString& text)
{
    long number = std::strtol(text.utf8_str(), nullptr, 10);
    if (number < INT_MIN || number > INT_MAX)
        return 0;
    return int(number);
}

int SafePosition(int position, unsigned count)
{
    if (count == 0)
        return -1;
    return position >= 0 && unsigned(position) < count ? position : 0;
}
