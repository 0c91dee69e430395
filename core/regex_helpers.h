// Pattern matching on Oniguruma, Ruby syntax, a dot also matching a line end.
// Text and pattern are narrowed to their low bytes; results are cut from the wide text.
// Matching on a fetched page passes the page's budget (core/match_budget.h): once it
// is spent, a call finds nothing.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class MatchBudget;

int OnigRegMatches(const wxString& pattern, const wxString& text, wxArrayString& groups, int& start);
wxString OnigRegGetMatch(const wxString& pattern, const wxString& text, int group, MatchBudget* page = nullptr);
int OnigRegGetMatch_all(const wxString& pattern, const wxString& text, int group, wxArrayString& out,
                        MatchBudget* page = nullptr);
wxString places_text(const wxString& text, const wxString& before, const wxString& after);
