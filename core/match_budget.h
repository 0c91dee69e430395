// The processor time that pattern matching may take. Patterns come from the update
// server and pages from anywhere, so a pattern can backtrack for seconds; each search
// and each call of the helpers has a bound of its own, and all matching on one fetched
// page shares one more: every rule and pattern applied to the page draws on it.
//
//     MatchBudget budget = PageMatchBudget(page.length());
//     OnigRegGetMatch_all(pattern, page, 1, ids, &budget);
//     ...
//     if (budget.Spent())  // the page counts as one whose patterns found nothing
//
// Made for one page and dropped with it. It counts the processor time of the thread
// that made it (the GUI thread), not the clock on the wall, so that a busy machine
// does not turn a good pattern into no match.
#pragma once

#include <cstddef>

class MatchBudget {
public:
    explicit MatchBudget(long long nanoseconds);
    MatchBudget(const MatchBudget&) = delete;
    MatchBudget& operator=(const MatchBudget&) = delete;

    // Whether the time is used up; once it is, it stays so.
    bool Spent();

private:
    long long deadline;
    bool spent = false;
};

// The budget of all matching on one page: a second, and a tenth of a second more for
// each million characters. A result page of 200 KB scanned by every pattern of its
// site (some eight passes at 40 ns a character) takes a twentieth of it.
MatchBudget PageMatchBudget(size_t characters);
// The budget of all searches of one call over a text: half a second, and more for
// a long text.
MatchBudget CallMatchBudget(size_t characters);
