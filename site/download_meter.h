// Readings of the download child: curl's progress meter, the test for a small
// answer that is an error page instead of a video, and how the child ended.
#pragma once

#include <wx/string.h>

#include <string>

// The meter file's bytes as text: each CR, LF or CR LF ends a line (curl rewrites
// its meter line with a CR), every line followed by "\n".
wxString MeterLines(const std::string& bytes);

// The first number of the last line that holds one: curl's percentage column.
// Sample line: " 12  1000k   12  123k    0     0   120k      0  0:00:08  0:00:01  0:00:07  120k"
// False when no line holds a number (only the column header, or nothing yet).
bool ParseDownloadProgress(const wxString& meterText, int& progress);

// Files of at most this many bytes are tested for an error page.
constexpr long ERROR_PAGE_MAX_SIZE = 9999;

// Whether the start of a small download (each byte one character) reads as an
// error page: "<html>", "forbidden", "found" or "error" in any case.
bool IsErrorPageHead(const std::string& head);

// How the download child ended. A status other than 0 (curl's, passed on by the
// wrapper and the shell: a transfer cut short, a refused connection, a full disk) is
// a failed download, whatever it left behind; a cancel is neither.
enum class DownloadEnd { CANCELLED, FAILED, FINISHED };
DownloadEnd DownloadEndOf(bool cancelled, int waitStatus);
