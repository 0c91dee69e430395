// What an encoder step's output file says about itself: whether an ISO base media
// file (MP4, M4A, M4V, MOV) is whole, read from its own box structure, and which
// file a numbered image-sequence name stands for. No window; any thread.
#pragma once

#include <wx/string.h>

enum class IsoMediaCheck {
    NOT_ISO,     // no "ftyp" box first, or unreadable: another kind of file
    COMPLETE,    // its boxes fill the file and its index ("moov") holds a stream ("trak")
    INCOMPLETE,  // cut off, without an index, or an index without a stream
};

// Reads only the box headers of the top level and of the index.
IsoMediaCheck CheckIsoMediaFile(const wxString& path);

// The first file of the sequence that an image-sequence name ("Clip_%03d.jpg", as
// the encoder's image muxer numbers it, from 1) writes: "Clip_001.jpg". "%%" stands
// for "%". A name without exactly one number field is returned unchanged.
wxString FirstSequenceFile(const wxString& name);
