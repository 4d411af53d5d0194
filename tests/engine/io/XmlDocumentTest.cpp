#include <gtest/gtest.h>

#include <string>

#include "engine/io/XmlDocument.h"

using engine::XmlDocument;
using engine::XmlElement;

namespace {

// The tree as one line: name, attributes, text in quotes, then the children in braces.
std::string outline(const XmlElement& element) {
    std::string line = element.name;
    for (const auto& [key, value] : element.attributes) {
        line += " " + key + "=" + value;
    }
    if (!element.text.empty()) {
        line += " '" + element.text + "'";
    }
    if (!element.children.empty()) {
        line += " {";
        for (const XmlElement& child : element.children) {
            line += (&child == &element.children.front() ? "" : ", ") + outline(child);
        }
        line += "}";
    }
    return line;
}

std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "<n>";
    }
    for (int i = 0; i < depth; ++i) {
        text += "</n>";
    }
    return text;
}

// The desktop reads with pugixml and the browser with a reader of its own: both builds run
// this table, so the two must give these same trees.
TEST(XmlDocumentTest, ReadsTheTreeTheSameWithEitherReader) {
    const struct {
        std::string document;
        const char* outline;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
         "<plist version=\"1.0\"><dict><key>a</key><integer>3</integer></dict></plist>\n",
         "plist version=1.0 {dict {key 'a', integer '3'}}"},
        {"\xEF\xBB\xBF<map w='2' h = \"3\"/>", "map w=2 h=3"},
        {"<!DOCTYPE d [ <!ENTITY e \"x\"> ]><d/>", "d"},
        {"<a t=\"x &amp; &lt;y&gt; &#65;&#x42;\">&quot;q&apos; &#x5751;</a>",
         "a t=x & <y> AB '\"q' \xE5\x9D\x91'"},
        {"<a>&unknown; &#xZZ; & alone</a>", "a '&unknown; &#xZZ; & alone'"},
        {"<a><![CDATA[<b>&amp;]]></a>", "a '<b>&amp;'"},
        // Runs of white space alone are no text; the first run with more is, as it stands.
        {"<a>\n  <!-- note -->\n  <b/>  tail <c/>more</a>", "a '  tail ' {b, c}"},
        {"<a>x\r\ny\rz</a>", "a 'x\ny\nz'"},
        {"<a v=\"1\t2\n3\"/>", "a v=1 2 3"},
        {"<a v=\"x<y\" w='</a>'/>", "a v=x<y w=</a>"},
        {"<_x-1.y:z/>", "_x-1.y:z"},
        // Stray text outside the root is passed over, and a NUL byte ends the document.
        {"stray <a/> text", "a"},
        {std::string("<a>x</a>\0<b>", 12), "a 'x'"},
        {"<a><?pi data?><b>in</b><!-- <c/> --></a><!-- after -->\n", "a {b 'in'}"},
        // A hostile depth takes no native stack, reading or letting go.
        {nested(100000), ""},
    };
    for (const auto& c : cases) {
        XmlDocument::Error error;
        const auto root = XmlDocument::parse(c.document, error);
        ASSERT_TRUE(root.has_value()) << c.document << ": " << error.description;
        if (*c.outline != '\0') {
            EXPECT_EQ(outline(*root), c.outline) << c.document;
        }
    }
}

TEST(XmlDocumentTest, RefusesWhatIsNotWellFormedWithADescription) {
    const std::string cases[] = {
        "",
        "   \n",
        "<a><b></a>",
        "<a>",
        "<a x=1/>",
        "<a x=\"1/>",
        "<a><!-- never closed </a>",
        "<a><![CDATA[ never closed </a>",
        "</a>",
        "<>",
        "<a w?h=\"1\"/>",
        "<a &b;x=\"1\"/>",
        "<1a/>",
        std::string("<a>x\0</a>", 9),
    };
    for (const std::string& document : cases) {
        XmlDocument::Error error;
        EXPECT_FALSE(XmlDocument::parse(document, error).has_value()) << document;
        EXPECT_FALSE(error.description.empty()) << document;
    }
}

}  // namespace
