// An XML file read into the toolkit's document in one piece: the tree the program
// walks, as the toolkit's own loader would give it.
#include "core/xml_document_file.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <string>

namespace {

// One line per element, attribute, text and CDATA node under `node`, indented by
// depth; comments and processing instructions are left out, as the program never
// reads them.
std::string Outline(const wxXmlNode* node, int depth)
{
    const std::string indent(size_t(depth) * 2, ' ');
    std::string out;
    switch (node->GetType()) {
    case wxXML_ELEMENT_NODE:
        out = indent + "<" + node->GetName().utf8_string() + ">\n";
        for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
            out += indent + "@" + a->GetName().utf8_string() + "=[" + a->GetValue().utf8_string() + "]\n";
        break;
    case wxXML_TEXT_NODE:
        return indent + "text[" + node->GetContent().utf8_string() + "]\n";
    case wxXML_CDATA_SECTION_NODE:
        return indent + "cdata[" + node->GetContent().utf8_string() + "]\n";
    default:
        return std::string();
    }
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        out += Outline(child, depth + 1);
    return out;
}

std::string Declared(const char* encoding)
{
    return std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n";
}

class XmlDocumentFile : public testing::Test {
protected:
    // The document of that file text; false when it does not load.
    bool Load(const std::string& text)
    {
        WriteFile(path, text);
        doc = wxXmlDocument();
        return LoadXmlDocument(path, doc);
    }

    // "name=value" for each child of the root: an element's first text or CDATA child.
    std::string Children() const
    {
        std::string out;
        for (const wxXmlNode* node = doc.GetRoot()->GetChildren(); node; node = node->GetNext()) {
            out += node->GetType() == wxXML_ELEMENT_NODE ? node->GetName().utf8_string() : "?";
            for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
                if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE) {
                    out += "=" + child->GetContent().utf8_string();
                    break;
                }
            }
            out += ";";
        }
        return out;
    }

    // The file as the toolkit's own loader reads it.
    std::string ToolkitOutline()
    {
        wxXmlDocument oracle;
        return oracle.Load(path) ? Outline(oracle.GetRoot(), 0) : "<not loaded>";
    }

    ScratchBundle bundle;
    const std::string path = bundle.Root() + "/doc.xml";
    wxXmlDocument doc;
};

}  // namespace

TEST_F(XmlDocumentFile, TheTreeTheProgramWalks)
{
    const struct {
        const char* body;
        const char* children;
    } cases[] = {
        {"<a>x</a><b>y</b>", "a=x;b=y;"},
        {"<a>&amp;t=(.*?%3D)&lt;&#x3042;</a>", "a=&t=(.*?%3D)<\xe3\x81\x82;"},  // entities decoded
        {"<a><![CDATA[<p>\"q\"</p>]]></a><b><![CDATA[ ]]></b>", "a=<p>\"q\"</p>;b= ;"},
        {"<a>\n  one\ntwo  \n</a>", "a=  one\ntwo  \n;"},  // only a line end of its own opening it goes
        {"<a>   </a>\n  <b/>", "a;b;"},                      // white space alone is no text
        {"<a>x<!-- c -->y</a><?pi z?><b>1<![CDATA[2]]>3</b>", "a=x;b=1;"},
        {"<a k=\"v\"><i><mes>m</mes></i></a>", "a;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        ASSERT_TRUE(Load(std::string("<?xml version=\"1.0\"?>\n<!-- before -->\n<root>") + c.body + "</root>\n"));
        EXPECT_EQ(doc.GetRoot()->GetName(), "root");
        EXPECT_EQ(Children(), c.children);
    }
    ASSERT_TRUE(Load("<root><a k=\"v &amp; w\"><i><mes>m</mes></i><i/></a></root>"));
    const wxXmlNode* a = doc.GetRoot()->GetChildren();
    EXPECT_EQ(a->GetAttribute("k"), "v & w");
    EXPECT_EQ(a->GetChildren()->GetChildren()->GetNodeContent(), "m");
    EXPECT_EQ(a->GetChildren()->GetNext()->GetName(), "i");
    EXPECT_EQ(a->GetChildren()->GetParent(), a);
}

TEST_F(XmlDocumentFile, WhatDoesNotLoad)
{
    const std::string nested = [] {
        std::string open, close;
        for (size_t i = 0; i < MAX_XML_DEPTH + 1; ++i) {
            open += "<a>";
            close += "</a>";
        }
        return open + close;
    }();
    for (const std::string& text : {std::string(), std::string("<root>"), std::string("<a></b>"),
                                    std::string("<root>&undefined;</root>"), std::string("plain text"),
                                    std::string("<root>\xff</root>"), nested}) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_FALSE(Load(text));
        EXPECT_EQ(doc.GetRoot(), nullptr);
    }
    EXPECT_FALSE(LoadXmlDocument(bundle.Root() + "/missing.xml", doc));
    // Up to the bound, nesting loads.
    EXPECT_TRUE(Load(nested.substr(3, nested.size() - 7)));
}

TEST_F(XmlDocumentFile, EntitiesOfADocumentTypeAreNotExpanded)
{
    std::string declarations = "<!DOCTYPE root [<!ENTITY e0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        std::string ten;
        for (int k = 0; k < 10; ++k)
            ten += "&e" + std::to_string(i - 1) + ";";
        declarations += "<!ENTITY e" + std::to_string(i) + " \"" + ten + "\">";
    }
    ASSERT_TRUE(Load(declarations + "]><root><a>x&e9;y</a></root>"));
    EXPECT_EQ(Children(), "a=xy;");
}

TEST_F(XmlDocumentFile, TextAndEncodingsAsTheToolkitsLoaderReadsThem)
{
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        // Half-width katakana are single bytes; 0x5C and 0x7E are yen sign and overline.
        {"Shift_JIS", Declared("Shift_JIS") + "<r k=\"\xb1\xdd\"><a>\xb6\xc0\xb6\xc5 x\\y~</a></r>"},
        {"EUC-JP", Declared("EUC-JP") + "<r k=\"v\"><a>\n x</a></r>"},
        {"ISO-8859-1", Declared("ISO-8859-1") + "<r k=\"\xe9\"><a>caf\xe9 \xa0\xff</a></r>"},
        {"windows-1252", Declared("windows-1252") + "<r k=\"\x80\"><a>\x80 \x9f caf\xe9</a></r>"},
        {"unknown name", Declared("x-quirvel-none") + "<r k=\"\xe9\"><a>caf\xe9 \x80</a></r>"},
        {"leading line ends",
         "<r><a>\nx</a><b>\n\n  x\n</b><c>\t\r\n x</c><d>&#10;&#32;x</d><e>x\n y</e>"
         "<f>\n<!--c-->\nx<!--d--> y</f><g>\n<?p q?>\n&amp;</g><h>a<i/>\nb</h><j>\xc2\xa0x</j></r>"},
        {"CDATA", "<r><a><![CDATA[\n c]]>\nz</a><b><![CDATA[]]></b><c>\nx<![CDATA[ ]]>\n y</c><d>\n<![CDATA[\n]]></d></r>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool loaded = Load(c.text);
        const std::string outline = loaded ? Outline(doc.GetRoot(), 0) : "<not loaded>";
        EXPECT_EQ(outline, ToolkitOutline());
    }
}

TEST_F(XmlDocumentFile, MultiByteCharactersAreDecoded)
{
    // The toolkit's loader maps each byte on its own, so it garbles these; here they
    // are the characters the converter gives for the whole sequence.
    const struct {
        std::string text;
        const char* value;
    } cases[] = {
        // Two-byte characters, one with 0x5C as its second byte.
        {Declared("Shift_JIS") + "<r k=\"\x83\x6a\">\x83\x6a\x83\x52\x95\x5c</r>", "\xe3\x83\x8b\xe3\x82\xb3\xe8\xa1\xa8"},
        // A two-byte and a three-byte character.
        {Declared("EUC-JP") + "<r k=\"\xa5\xcb\">\xa5\xcb\x8f\xb0\xa1</r>", "\xe3\x83\x8b\xe4\xb8\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(Load(c.text));
        EXPECT_EQ(doc.GetRoot()->GetNodeContent().utf8_string(), c.value);
        EXPECT_EQ(doc.GetRoot()->GetAttribute("k").utf8_string(), std::string(c.value, 3));
    }
    // A byte its encoding does not define is as malformed as bad UTF-8.
    for (const std::string& text : {Declared("Shift_JIS") + "<r>\x83<a/></r>", Declared("Shift_JIS") + "<r>\x83",
                                    Declared("windows-1252") + "<r>\x81</r>"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Load(text));
    }
}
