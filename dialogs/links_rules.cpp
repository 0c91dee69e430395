/*
 * Reads the rule file and applies one rule to a page. ChooseRule lays the lines one by one over a
 * single LinkRule until one fits the page address. The extraction functions then run that rule's
 * patterns within one match budget. NewLinkRows turns what they find into grid rows, and the
 * address functions map a row back to its watch page by its site letter.
 */
#include "dialogs/links_rules.h"

#include "core/file_helpers.h"
#include "core/match_budget.h"
#include "core/regex_helpers.h"
#include "core/text_helpers.h"
#include "site/site_addresses.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>

#include <set>

wxString RulesFilePath()
{
    return AddSep(DataDir()) + wxS("rules.txt");
}

bool ReadRuleLines(const wxString& path, wxArrayString& lines)
{
    lines.clear();
    if (!wxFileName::FileExists(path))
        return false;
    // The wxLogNull lives to the end of the function, so Open and the line reads stay silent; a
    // file that exists but fails to open gives true with no lines.
    wxLogNull quiet;  // an unreadable file reads as an empty one
    wxTextFile file;
    if (!file.Open(path))
        return true;
    for (size_t i = 0; i < file.GetLineCount(); ++i) {
        if (file[i].empty())
            break;
        lines.Add(file[i]);
    }
    return true;
}

wxArrayString RuleFields(const wxString& line)
{
    return wxStringTokenize(line, wxS("\t"), wxTOKEN_STRTOK);
}

void ApplyRuleLine(const wxString& line, LinkRule& rule)
{
    const wxArrayString fields = RuleFields(line);
    // Pointers in field order let a short line stop early: "Y\t0" sets site and mode, keeps the
    // earlier address pattern, and still clears the patterns below because it has no fourth field.
    wxString* const leading[] = {&rule.site, &rule.mode, &rule.addressPattern};
    for (size_t i = 0; i < 3 && i < fields.size(); ++i)
        *leading[i] = fields[i];
    rule.patterns.clear();
    for (size_t i = 3; i < fields.size(); ++i)
        rule.patterns.Add(fields[i]);
}

LinkRule RuleFromLine(const wxString& line)
{
    LinkRule rule;
    ApplyRuleLine(line, rule);
    return rule;
}

bool RuleFitsAddress(const LinkRule& rule, const wxString& address)
{
    // Group 0 is the whole match, so a pattern that matches only the empty string counts as not
    // fitting.
    return !OnigRegGetMatch(rule.addressPattern, address, 0).empty();
}

LinkRule ChooseRule(const wxArrayString& lines, const wxString& address)
{
    LinkRule rule;
    for (const wxString& line : lines) {
        // The rule is not reset between lines, so a line with fewer fields inherits the later
        // fields of the lines before it; a "-1" line is taken without testing its address pattern.
        ApplyRuleLine(line, rule);
        if (rule.mode == wxS("-1") || RuleFitsAddress(rule, address))
            break;
    }
    return rule;
}

void ExtractIdsAndTitles(const wxString& text, const wxString& mode, const wxArrayString& patterns,
                         wxArrayString& ids, wxArrayString& titles, MatchBudget& budget)
{
    int idGroup = 0, titleGroup = 0;
    if (mode == wxS("0")) {
        idGroup = 1;
        titleGroup = 2;
    } else if (mode == wxS("1")) {
        idGroup = 2;
        titleGroup = 1;
    } else {
        return;
    }
    // Each pattern runs twice against the same budget, once for the id group and once for the
    // title group; appending in pattern order is what lets NewLinkRows pair the two lists by
    // position.
    for (const wxString& pattern : patterns) {
        wxArrayString found;
        OnigRegGetMatch_all(pattern, text, idGroup, found, &budget);
        for (const wxString& id : found)
            ids.Add(id);
        found.clear();
        OnigRegGetMatch_all(pattern, text, titleGroup, found, &budget);
        for (const wxString& title : found)
            titles.Add(title);
    }
    // This empties the whole output arrays, including anything the caller had put in them before
    // the call.
    if (budget.Spent()) {
        ids.clear();
        titles.clear();
    }
}

wxArrayString ExtractIds(const wxString& text, const wxArrayString& patterns, MatchBudget& budget)
{
    wxArrayString ids;
    for (const wxString& pattern : patterns) {
        wxArrayString found;
        OnigRegGetMatch_all(pattern, text, 1, found, &budget);
        for (const wxString& id : found)
            ids.Add(id);
    }
    return budget.Spent() ? wxArrayString() : ids;
}

wxString CutLinkId(const wxString& id)
{
    // Example: "abc?t=1&f=2" becomes "abc?t=1" after the "&" cut, then "abc".
    return id.BeforeFirst(wxS('&')).BeforeFirst(wxS('?'));
}

wxString SiteLetter(const wxString& site)
{
    if (site == wxS("Y") || site == wxS("YL"))
        return wxS("Y");
    if (site == wxS("N") || site == wxS("NL"))
        return wxS("N");
    return wxS("-");
}

std::vector<LinkRow> NewLinkRows(const wxArrayString& existingIds, bool titlesGiven, const wxString& site,
                                 const wxArrayString& ids, const wxArrayString& titles)
{
    std::set<wxString> listed(existingIds.begin(), existingIds.end());
    std::vector<LinkRow> rows;
    for (size_t i = 0; i < ids.size(); ++i) {
        // The id is shortened before the safety test and the duplicate check, so two ids that
        // differ only past the shown length count as one.
        const wxString id = ShownText(CutLinkId(ids[i]), MAX_SHOWN_LABEL);
        // An id from a page names files and addresses later: only a safe one makes a row.
        if (!IsSafeVideoId(id) || !listed.insert(id).second)
            continue;
        LinkRow row{SiteLetter(site), id, wxString()};
        // i counts every extracted id, dropped ones included, so a title stays with its own id
        // even after earlier ids were skipped.
        if (titlesGiven && i < titles.size())
            row.title = ShownText(titles[i], MAX_SHOWN_LABEL);
        rows.push_back(row);
    }
    return rows;
}

wxString PageTitle(const wxString& page, const wxString& nicoPrefix)
{
    wxString title = OnigRegGetMatch(wxS("<title>(.*?)</title>"), page, 1);
    if (!nicoPrefix.empty())
        title.Replace(nicoPrefix, wxString());
    title.Replace(wxS("YouTube - "), wxString());
    return ShownText(title, MAX_SHOWN_LABEL);
}

wxString LinkWatchAddress(const LinkRow& row)
{
    if (row.site == wxS("Y"))
        return YouTubeWatchAddress(row.id);
    if (row.site == wxS("N"))
        return NicoWatchAddress(row.id);
    return wxString();
}

wxString LinkBrowseAddress(const LinkRow& row, int youTubeQuality)
{
    const wxString address = LinkWatchAddress(row);
    return row.site == wxS("Y") && youTubeQuality == 1 ? address + wxS("&fmt=18") : address;
}
