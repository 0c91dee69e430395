#include "core/xml_document_file.h"

#include "core/whole_file.h"
#include "core/xml_encoding.h"

#include <wx/xml/xml.h>

#include <expat.h>

#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The tree being built: the open elements from the document node down, each with its
// last child (so that adding a child does not walk its siblings), and the character
// data not yet made into a node.
class TreeBuilder {
public:
    explicit TreeBuilder(XML_Parser parser)
        : parser(parser), document(new wxXmlNode(wxXML_DOCUMENT_NODE, wxEmptyString))
    {
        open.push_back({document.get(), nullptr});
    }

    std::unique_ptr<wxXmlNode> TakeDocument() { return std::move(document); }

    void StartElement(const char* name, const char** attributes)
    {
        EndText();
        if (open.size() > MAX_XML_DEPTH) {
            XML_StopParser(parser, XML_FALSE);
            return;
        }
        auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, wxString::FromUTF8(name));
        for (const char** attribute = attributes; attribute[0] && attribute[1]; attribute += 2)
            element->AddAttribute(wxString::FromUTF8(attribute[0]), wxString::FromUTF8(attribute[1]));
        Append(element);
        open.push_back({element, nullptr});
    }

    void EndElement()
    {
        EndText();
        open.pop_back();
    }

    // The parser hands over a line end or a reference as a piece of its own. As in
    // the toolkit's loader, a piece of white space alone that would open a text node
    // is dropped: "\n  x" is read as "  x", and "   " as no text at all.
    void Text(const char* bytes, int length)
    {
        const std::string_view piece(bytes, size_t(length));
        if (!inCdata && text.empty() && piece.find_first_not_of(" \t\r\n") == std::string_view::npos)
            return;
        text.append(piece);
    }

    void StartCdata()
    {
        EndText();
        inCdata = true;
    }

    void EndCdata()
    {
        // A CDATA section is kept even when it is empty or only white space.
        Append(new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxS("cdata"), wxString::FromUTF8(text)));
        text.clear();
        inCdata = false;
    }

    // A comment or a processing instruction ends the text before it.
    void EndText()
    {
        if (inCdata || text.empty())
            return;
        Append(new wxXmlNode(wxXML_TEXT_NODE, wxS("text"), wxString::FromUTF8(text)));
        text.clear();
    }

private:
    struct Open {
        wxXmlNode* node;
        wxXmlNode* lastChild;
    };

    void Append(wxXmlNode* child)
    {
        Open& parent = open.back();
        child->SetParent(parent.node);
        if (parent.lastChild)
            parent.lastChild->SetNext(child);
        else
            parent.node->SetChildren(child);
        parent.lastChild = child;
    }

    XML_Parser parser;
    std::unique_ptr<wxXmlNode> document;
    std::vector<Open> open;
    std::string text;  // UTF-8, as the parser gives it
    bool inCdata = false;
};

TreeBuilder& Builder(void* data)
{
    return *static_cast<TreeBuilder*>(data);
}

// Frees the parser on every path.
struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

}  // namespace

bool LoadXmlDocument(const wxString& path, wxXmlDocument& doc)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.size() > size_t(INT_MAX))
        return false;
    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate(nullptr));
    if (!parser)
        return false;
    TreeBuilder builder(parser.get());
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(
        parser.get(),
        [](void* data, const XML_Char* name, const XML_Char** attributes) { Builder(data).StartElement(name, attributes); },
        [](void* data, const XML_Char*) { Builder(data).EndElement(); });
    XML_SetCharacterDataHandler(parser.get(),
                                [](void* data, const XML_Char* s, int length) { Builder(data).Text(s, length); });
    XML_SetCdataSectionHandler(
        parser.get(), [](void* data) { Builder(data).StartCdata(); }, [](void* data) { Builder(data).EndCdata(); });
    XML_SetCommentHandler(parser.get(), [](void* data, const XML_Char*) { Builder(data).EndText(); });
    XML_SetProcessingInstructionHandler(parser.get(),
                                        [](void* data, const XML_Char*, const XML_Char*) { Builder(data).EndText(); });
    XML_SetUnknownEncodingHandler(parser.get(), FillUnknownEncoding, nullptr);
    // A default handler keeps internal entities of a document type from being expanded.
    XML_SetDefaultHandler(parser.get(), [](void*, const XML_Char*, int) {});
    if (XML_Parse(parser.get(), bytes.data(), int(bytes.size()), XML_TRUE) != XML_STATUS_OK)
        return false;
    doc.SetDocumentNode(builder.TakeDocument().release());
    return doc.GetRoot() != nullptr;
}
