// Pattern matching on Oniguruma.
//
// Pattern and text are narrowed to bytes by keeping the low eight bits of each
// character, character i becoming byte i, so that a position in the narrowed text is
// a character position in the wide text and every result is cut out of the wide
// text unchanged. The narrowed pattern ends at its first zero byte (U+3000 ends a
// pattern); the narrowed text keeps its full length. Ruby syntax, ASCII encoding,
// the multi-line option (a dot also matches a line end).
//
// Many patterns come from the update server and every text from outside, so each
// search has a bound on its backtracking; a search that reaches it counts as no match.
// OnigRegGetMatch_all runs one search per match, so its searches together have a
// bound too (CallMatchBudget); a call that reaches it finds nothing at all. A page's
// budget, when one is given, is checked before every search: once it is spent, no
// search runs and the call finds nothing.
#include "core/regex_helpers.h"

#include "core/match_budget.h"

#include <oniguruma.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Backtracking steps one search may take, at most about a quarter of a second. The
// library already bounds one match attempt so; this bounds the attempts of a search
// together, which a pattern such as (?:.*?<){2}Q otherwise repeats at every position.
constexpr unsigned long RETRY_LIMIT_IN_SEARCH = 10000000;

bool PageSpent(MatchBudget* page)
{
    return page != nullptr && page->Spent();
}

void InitializeOniguruma()
{
    static const int initialized = [] {
        OnigEncoding encodings[] = {ONIG_ENCODING_ASCII};
        return onig_initialize(encodings, 1);
    }();
    (void)initialized;
}

// The low byte of each character; stopAtZero cuts at the first zero byte.
std::string Narrow(const wxString& wide, bool stopAtZero)
{
    const wchar_t* chars = wide.wc_str();
    const size_t length = wide.length();
    std::string bytes;
    bytes.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(static_cast<unsigned long>(chars[i]) & 0xFF);
        if (stopAtZero && byte == 0)
            break;
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

// A text prepared once for any number of searches.
struct Subject {
    explicit Subject(const wxString& text) : wide(text), bytes(Narrow(text, false)) {}
    const wxString& wide;
    const std::string bytes;

    wxString Cut(std::pair<int, int> span) const
    {
        const auto [begin, end] = span;
        if (begin < 0 || end < begin || static_cast<size_t>(end) > wide.length())
            return wxString();
        return wxString(wide.wc_str() + begin, static_cast<size_t>(end - begin));
    }
};

// A compiled pattern and its match record, both released on every path.
class Matcher {
public:
    explicit Matcher(const wxString& pattern)
    {
        InitializeOniguruma();
        const std::string bytes = Narrow(pattern, true);
        const auto* begin = reinterpret_cast<const OnigUChar*>(bytes.data());
        OnigErrorInfo info;
        if (onig_new(&reg, begin, begin + bytes.size(), ONIG_OPTION_MULTILINE, ONIG_ENCODING_ASCII,
                     ONIG_SYNTAX_RUBY, &info) != ONIG_NORMAL) {
            reg = nullptr;
            return;
        }
        region = onig_region_new();
        param = onig_new_match_param();
        if (param != nullptr)
            onig_set_retry_limit_in_search_of_match_param(param, RETRY_LIMIT_IN_SEARCH);
    }
    ~Matcher()
    {
        if (param != nullptr)
            onig_free_match_param(param);
        if (region != nullptr)
            onig_region_free(region, 1);
        if (reg != nullptr)
            onig_free(reg);
    }
    Matcher(const Matcher&) = delete;
    Matcher& operator=(const Matcher&) = delete;

    bool IsOk() const { return reg != nullptr && region != nullptr && param != nullptr; }

    // One forward search from byte start to the end; true on a match. Sets
    // BoundReached() when the search gave up at the bound.
    bool Search(const Subject& subject, int start)
    {
        if (!IsOk() || start < 0 || static_cast<size_t>(start) > subject.bytes.size())
            return false;
        const auto* str = reinterpret_cast<const OnigUChar*>(subject.bytes.data());
        const auto* end = str + subject.bytes.size();
        const int found = onig_search_with_param(reg, str, end, str + start, end, region, ONIG_OPTION_NONE, param);
        boundReached = found == ONIGERR_RETRY_LIMIT_IN_SEARCH_OVER || found == ONIGERR_RETRY_LIMIT_IN_MATCH_OVER;
        return found >= 0;
    }
    bool BoundReached() const { return boundReached; }

    int Groups() const { return region->num_regs; }  // the whole match plus each group
    int Begin(int group) const { return region->beg[group]; }
    int End(int group) const { return region->end[group]; }

    // Where a group of the last match lies; {-1, -1} when out of range or not taking part.
    std::pair<int, int> Span(int group) const
    {
        if (group < 0 || group >= Groups() || Begin(group) == ONIG_REGION_NOTPOS)
            return {-1, -1};
        return {Begin(group), End(group)};
    }
    // The text of a group of the last match; empty when out of range or not taking part.
    wxString Group(const Subject& subject, int group) const { return subject.Cut(Span(group)); }

private:
    regex_t* reg = nullptr;
    OnigRegion* region = nullptr;
    OnigMatchParam* param = nullptr;
    bool boundReached = false;
};

}  // namespace

int OnigRegMatches(const wxString& pattern, const wxString& text, wxArrayString& groups, int& start)
{
    Matcher matcher(pattern);
    if (!matcher.IsOk())
        return -1;
    const Subject subject(text);
    if (!matcher.Search(subject, start))
        return -1;
    groups.Clear();
    for (int i = 0; i < matcher.Groups(); ++i)
        groups.Add(matcher.Group(subject, i));
    start = matcher.End(0);
    return 0;
}

wxString OnigRegGetMatch(const wxString& pattern, const wxString& text, int group, MatchBudget* page)
{
    if (PageSpent(page))
        return wxString();
    Matcher matcher(pattern);
    if (!matcher.IsOk())
        return wxString();
    const Subject subject(text);
    if (!matcher.Search(subject, 0))
        return wxString();
    return matcher.Group(subject, group);
}

int OnigRegGetMatch_all(const wxString& pattern, const wxString& text, int group, wxArrayString& out,
                        MatchBudget* page)
{
    out.Clear();
    if (PageSpent(page))
        return 0;
    Matcher matcher(pattern);
    if (!matcher.IsOk())
        return 0;
    const Subject subject(text);
    const int length = static_cast<int>(subject.bytes.size());
    MatchBudget call = CallMatchBudget(subject.bytes.size());
    bool overBudget = false;
    // The texts are cut after the searches, so that the bound counts the searches alone.
    std::vector<std::pair<int, int>> spans;
    int position = 0;
    while (matcher.Search(subject, position)) {
        spans.push_back(matcher.Span(group));
        const int begin = matcher.Begin(0);
        const int end = matcher.End(0);
        // An empty match moves the next search one character on, so the loop always ends.
        position = (end == begin) ? end + 1 : end;
        if (position > length)
            break;
        overBudget = call.Spent() || PageSpent(page);
        if (overBudget)
            break;
    }
    // A pattern that ran into a bound is not to be trusted with what it found before.
    if (matcher.BoundReached() || overBudget)
        return 0;
    for (const auto& span : spans)
        out.Add(subject.Cut(span));
    return static_cast<int>(spans.size());
}

wxString places_text(const wxString& text, const wxString& before, const wxString& after)
{
    return OnigRegGetMatch(before + wxS("(.*?)") + after, text, 1);
}
