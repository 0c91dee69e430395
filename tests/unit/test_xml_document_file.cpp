// An XML file read into the toolkit's document in one piece: the tree the program
// walks, as the toolkit's own loader would give it.
#include "core/xml_document_file.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <string>

namespace {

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
        {"<a>\n  one\ntwo  \n</a>", "a=\n  one\ntwo  \n;"},  // not trimmed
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
