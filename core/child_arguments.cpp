#include "core/child_arguments.h"

bool ToLibc(const wxString& text, wxCharBuffer& bytes)
{
    bytes = text.mb_str(wxConvLibc);
    // The toolkit answers a failed conversion with an empty text, not with null.
    return bytes.data() != nullptr && (bytes.length() > 0 || text.empty());
}

ChildArguments::ChildArguments(const std::vector<wxString>& words)
{
    for (const wxString& word : words) {
        buffers.emplace_back();
        if (!ToLibc(word, buffers.back()))
            return;
    }
    for (wxCharBuffer& buffer : buffers)
        pointers.push_back(buffer.data());
    pointers.push_back(nullptr);
    ok = !words.empty();
}
