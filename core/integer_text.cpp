/*
 * Reads decimal integers from bytes or UTF-8 text, saturating at the long long range; the text
 * forms go through the byte reader, and ClampedInt narrows results to int.
 */
#include "core/integer_text.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// The blanks the C library skips before a number.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

long long LeadingInteger(const char* bytes, size_t length, size_t* used)
{
    const char* p = bytes;
    const char* const end = bytes + length;
    while (p < end && IsBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    // Counted towards the sign's end of the range, which is one larger below zero.
    const unsigned long long limit = negative ? (unsigned long long)LLONG_MAX + 1 : (unsigned long long)LLONG_MAX;
    const char* const digits = p;
    unsigned long long value = 0;
    for (; p < end && IsDigit(*p); ++p) {
        const unsigned digit = unsigned(*p - '0');
        // Saturates: once value would pass limit it stays at limit for every later digit, so
        // twenty nines read as LLONG_MAX.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    if (used)
        *used = p == digits ? 0 : size_t(p - bytes);
    if (!negative)
        return (long long)value;
    // value equals limit only at LLONG_MAX + 1 or beyond, which negating a long long cannot
    // express, so that case returns LLONG_MIN.
    return value == limit ? LLONG_MIN : -(long long)value;
}

long long LeadingInteger(const wxString& text)
{
    const std::string bytes = text.utf8_string();
    return LeadingInteger(bytes.data(), bytes.size());
}

bool WholeInteger(const wxString& text, long long& value)
{
    const std::string bytes = text.utf8_string();
    size_t used = 0;
    const long long read = LeadingInteger(bytes.data(), bytes.size(), &used);
    // Leading blanks are allowed, but "12 " fails since used is 2 of 3 bytes.
    if (used == 0 || used != bytes.size())
        return false;
    value = read;
    return true;
}

int ClampedInt(long long value)
{
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
