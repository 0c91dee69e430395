// The title fetches after an id-only update: one watch page after the other, their
// progress shown in a search progress box of their own, whose Cancel stops the fetches
// not yet started (their rows keep an empty title). GUI thread only; each fetch blocks
// until curl ends, and the box's events get through between two fetches.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

// One row whose title comes from its watch page.
struct TitleFetch {
    int row;
    wxString id;
    wxString watchAddress;
};

// The progress line before fetch number (from 1) of count.
wxString TitleFetchProgressText(const wxString& id, int number, int count);

// The title of a watch page, fetched through the command wrapper (its first 2048 bytes).
wxString FetchWatchPageTitle(const wxString& watchAddress, const wxString& nicoPrefix);

// Fetches the titles in order, handing each to setTitle, inside a progress box shown
// modal over parent: a box shown modeless over a modal dialog gets no input on GTK.
// Returns when every title is in or the box was cancelled; nothing is shown for none.
void FetchTitlesWithProgress(wxWindow* parent, const std::vector<TitleFetch>& fetches,
                             const wxString& nicoPrefix, const std::function<void(int, const wxString&)>& setTitle);
