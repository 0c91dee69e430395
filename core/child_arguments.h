// A program's arguments in the C library's encoding, in the form the child
// primitives (core/shell_child.h) take them. GUI thread only; Trackdrop compiles
// this file in as it is.
#pragma once

#include <wx/buffer.h>
#include <wx/string.h>

#include <vector>

// The text in the C library's encoding; false when it has no such form.
bool ToLibc(const wxString& text, wxCharBuffer& bytes);

class ChildArguments {
public:
    // words[0] is the program.
    explicit ChildArguments(const std::vector<wxString>& words);
    ChildArguments(const ChildArguments&) = delete;
    ChildArguments& operator=(const ChildArguments&) = delete;

    // False when there is no word, or a word has no form in the C library's encoding.
    bool IsOk() const { return ok; }
    const char* Program() const { return pointers.front(); }
    // argv[0] included, a null last; valid while this object lives.
    char* const* Argv() const { return pointers.data(); }

private:
    std::vector<wxCharBuffer> buffers;
    std::vector<char*> pointers;
    bool ok = false;
};
