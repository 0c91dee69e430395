#include "core/child_arguments.h"

ChildArguments::ChildArguments(const std::vector<wxString>& words)
{
    for (const wxString& word : words) {
        buffers.push_back(word.mb_str(wxConvLibc));
        if (!buffers.back().data())
            return;
    }
    for (wxCharBuffer& buffer : buffers)
        pointers.push_back(buffer.data());
    pointers.push_back(nullptr);
    ok = !words.empty();
}
