#include "core/match_budget.h"

#include <ctime>

namespace {

constexpr long long PAGE_NANOSECONDS = 1000000000;
constexpr long long PAGE_NANOSECONDS_PER_CHARACTER = 100;
// A good pattern scans some 40 ns a character (a 5 MB result page with 50,000 matches
// in 0.2 s), so a machine ten times slower still keeps the matches of one call.
constexpr long long CALL_NANOSECONDS = 500000000;
constexpr long long CALL_NANOSECONDS_PER_CHARACTER = 500;

long long ThreadProcessorNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

}  // namespace

MatchBudget::MatchBudget(long long nanoseconds) : deadline(ThreadProcessorNanoseconds() + nanoseconds) {}

bool MatchBudget::Spent()
{
    spent = spent || ThreadProcessorNanoseconds() > deadline;
    return spent;
}

MatchBudget PageMatchBudget(size_t characters)
{
    return MatchBudget(PAGE_NANOSECONDS + PAGE_NANOSECONDS_PER_CHARACTER * static_cast<long long>(characters));
}

MatchBudget CallMatchBudget(size_t characters)
{
    return MatchBudget(CALL_NANOSECONDS + CALL_NANOSECONDS_PER_CHARACTER * static_cast<long long>(characters));
}
