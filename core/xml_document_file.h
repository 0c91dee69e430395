// An XML file from outside read into the toolkit's document in one piece.
//
// The toolkit's own loader feeds the parser (expat 2.5) a kilobyte at a time, and the
// parser scans a token that spans several pieces again from its start with each new
// piece: a 1 MB file that is one long text, comment or attribute took seconds to read,
// and minutes under the sanitizers. Here the file is read whole and parsed in one call.
//
// The document holds elements with their attributes, text (entities decoded) and CDATA
// sections, in document order, with the texts the toolkit's loader gives: a line end
// or a reference of white space that opens a text is dropped, so "\n  x" reads as
// "  x" and white space alone as no text. (The toolkit's loader also dropped white
// space that happened to open one of its kilobyte pieces; with one piece, nothing
// does.) Comments and processing instructions are left out: nothing reads them.
// Encodings the parser does not know are read as in xml_encoding.h. Internal
// entities that a document type declares are not expanded. GUI thread only.
#pragma once

#include <wx/string.h>

#include <cstddef>

class wxXmlDocument;

// The deepest nesting a document may have: the toolkit frees a tree one level of its
// own stack per level, so a file of nothing but opening tags must not reach it.
constexpr size_t MAX_XML_DEPTH = 256;

// False, with the document left empty, when the file cannot be read, is not
// well-formed or nests deeper than MAX_XML_DEPTH.
bool LoadXmlDocument(const wxString& path, wxXmlDocument& doc);
