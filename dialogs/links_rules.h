// The links rule file "./data/rules.txt" and what the links picker cuts out of a page
// with it: one rule a line (site code, mode, address pattern, extraction patterns,
// TAB-separated), the rules ending at the first empty line. No GUI: tests call it
// without a window. GUI thread only (the patterns run on the shared Oniguruma set-up).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class MatchBudget;

// One rule as the picker holds it.
struct LinkRule {
    wxString site;            // "Y", "N", "YL", "NL"; anything else fetches nothing
    wxString mode;            // "0" id then title, "1" title then id, "-1" ids only
    wxString addressPattern;  // tested against the page address
    wxArrayString patterns;   // applied in order to the page text
};

// One row of the picker's grid.
struct LinkRow {
    wxString site;   // "Y", "N" or "-"
    wxString id;
    wxString title;
};

// "./data/rules.txt".
wxString RulesFilePath();

// The lines of a rule file up to, not including, its first empty line (automatic
// encoding, LF, CR LF or lone CR ends a line). False when the file does not exist.
bool ReadRuleLines(const wxString& path, wxArrayString& lines);

// The fields of a line: a run of TABs is one separator, TABs at either end give none.
wxArrayString RuleFields(const wxString& line);
// Lays a line over the rule held so far: its first three fields replace site, mode and
// address pattern in order (fields it lacks keep the earlier values); its fields from
// the fourth on replace the extraction patterns.
void ApplyRuleLine(const wxString& line, LinkRule& rule);
// The rule of one line alone; fields it lacks are empty.
LinkRule RuleFromLine(const wxString& line);
// Whether the rule's address pattern matches a non-empty part of the address.
bool RuleFitsAddress(const LinkRule& rule, const wxString& address);
// The rule for an address: the first line that fits it, else the first id-only line
// reached, else the last line read (empty values for no lines).
LinkRule ChooseRule(const wxArrayString& lines, const wxString& address);

// Both draw on the budget of the page they read (core/match_budget.h): the picker
// applies every rule to a page within one budget, and a page that spends it counts
// as one in which they found nothing.
//
// Modes "0" and "1": ids and titles of every pattern's matches, paired by position.
// Any other mode gives nothing.
void ExtractIdsAndTitles(const wxString& text, const wxString& mode, const wxArrayString& patterns,
                         wxArrayString& ids, wxArrayString& titles, MatchBudget& budget);
// An id-only rule: group 1 of every match of each pattern, pattern after pattern.
wxArrayString ExtractIds(const wxString& text, const wxArrayString& patterns, MatchBudget& budget);

// An extracted id without what follows its first "&", then its first "?".
wxString CutLinkId(const wxString& id);
// The grid's site letter of a site code.
wxString SiteLetter(const wxString& site);
// The rows that a batch of extracted ids adds to a grid that already lists
// existingIds: each id cut (and, like each title, shortened to what a cell shows), ids that fail the video-id rule dropped, and an id already
// listed (or earlier in the batch) kept only where it came first. With titles given,
// each row takes the title at its id's position (empty when there is none).
std::vector<LinkRow> NewLinkRows(const wxArrayString& existingIds, bool titlesGiven, const wxString& site,
                                 const wxArrayString& ids, const wxArrayString& titles);

// The title of a fetched watch page: group 1 of its first "<title>...</title>", with
// every nicoPrefix and "YouTube - " removed, shortened to what a cell shows.
wxString PageTitle(const wxString& page, const wxString& nicoPrefix);
// The watch page of a row: YouTube or niconico by its site letter, else empty.
wxString LinkWatchAddress(const LinkRow& row);
// The address a double click shows: the watch page, with "&fmt=18" for a YouTube row
// when the main window's quality is "YouTubeMP4" (position 1); empty for other sites.
wxString LinkBrowseAddress(const LinkRow& row, int youTubeQuality);
