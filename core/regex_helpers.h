// Pattern matching on Oniguruma, Ruby syntax, a dot also matching a line end.
// Text and pattern are narrowed to their low bytes; results are cut from the wide text.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

int OnigRegMatches(const wxString& pattern, const wxString& text, wxArrayString& groups, int& start);
wxString OnigRegGetMatch(const wxString& pattern, const wxString& text, int group);
int OnigRegGetMatch_all(const wxString& pattern, const wxString& text, int group, wxArrayString& out);
wxString places_text(const wxString& text, const wxString& before, const wxString& after);
