/*
 * Checks the XML tree from parsing through navigation and editing to writing it out again. Texts
 * are parsed into documents, whose elements are reached through light handles; edits made through
 * a handle change the document it came from, and the results are compared as text or by structure.
 * Many tests go the full way round, writing a document, parsing it again and asking for an equal
 * tree. Malformed input has to be refused with a reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/services/XmlDocument.h"

using rt::XmlDocument;
using rt::XmlElement;

namespace {

// The note stands between the bodies, so a lookup by name has to skip it: bodies has four
// children, three of them named body.
const char* kLevel = R"(<?xml version="1.0"?>
<!-- a level -->
<xml>
  <jopa nameLevel="Level 3" fon="2">
    <bodies>
      <body name="t_glass" x="100" y="200"/>
      <body name="rat" x="300" y="50" density="1.5"/>
      <note>ignored</note>
      <body name="t_joint" x="1" y="2"/>
    </bodies>
    <setting><core list="ssb" num="1"/></setting>
  </jopa>
</xml>
)";

// Uses EXPECT because ASSERT works only in functions returning void. On failure the caller gets a
// stand-alone document with the root "failed" and goes on, with the reason already reported.
XmlDocument parsed(const std::string& text) {
    std::string reason;
    auto d = XmlDocument::parse(text, &reason);
    EXPECT_TRUE(d.has_value()) << reason << "\n" << text;
    return d ? *d : XmlDocument("failed");
}

}  // namespace

TEST(XmlDocument, WalksChildrenByNameAndReadsAttributes) {
    XmlDocument doc = parsed(kLevel);
    XmlElement root = doc.root();
    EXPECT_EQ(root.name(), "xml");
    XmlElement jopa = root.firstChild("jopa");
    EXPECT_EQ(jopa.attribute("fon"), "2");
    EXPECT_EQ(jopa.attribute("nameLevel"), "Level 3");
    EXPECT_EQ(jopa.attribute("missing", "fallback"), "fallback");
    EXPECT_FALSE(jopa.hasAttribute("missing"));

    auto bodies = jopa.firstChild("bodies").children("body");
    // An assertion and not an expectation, because the lines below index into the list.
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0].attribute("name"), "t_glass");
    EXPECT_EQ(bodies[1].attribute("density"), "1.5");
    EXPECT_EQ(bodies[2].attribute("name"), "t_joint");
    EXPECT_EQ(jopa.firstChild("bodies").children().size(), 4u);
    // The equality of handles means the same element, not one with equal content.
    EXPECT_EQ(bodies[0].nextSibling("body"), bodies[1]);
    EXPECT_EQ(bodies[0].parent().name(), "bodies");
    EXPECT_EQ(jopa.firstChild("setting").firstChild("core").attribute("list"), "ssb");

    // Missing elements give empty handles that read as empty and ignore changes.
    XmlElement none = root.firstChild("nothing").firstChild("deeper");
    // Looking below a missing element gives another empty handle, so a chain of lookups needs one
    // check at its end.
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.attribute("x"), "");
    none.setAttribute("x", "1");
    EXPECT_TRUE(none.children().empty());
}

TEST(XmlDocument, RejectsTextThatIsNotOneWellFormedTree) {
    // 300 nested elements, all properly closed, so the depth is the one reason to refuse this
    // text.
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<a>";
    for (int i = 0; i < 300; ++i) deep += "</a>";
    // Covers empty input, unclosed and crossed tags, two roots, text outside the root, repeated
    // and unquoted attributes, and a bad name.
    const char* cases[] = {
        "",
        "   \n ",
        "just words",
        "<a>",
        "<a></b>",
        "<a><b></a></b>",
        "<a/><b/>",
        "text<a/>",
        "<a/>trailing",
        "<a x='1' x='2'/>",
        "<a x=1/>",
        "<a x='1'",
        "<1a/>",
    };
    for (const char* text : cases) {
        std::string reason;
        EXPECT_FALSE(XmlDocument::parse(text, &reason).has_value()) << "accepted: " << text;
        EXPECT_FALSE(reason.empty()) << text;
    }
    std::string reason;
    EXPECT_FALSE(XmlDocument::parse(deep, &reason).has_value());
    EXPECT_NE(reason.find("nested"), std::string::npos) << reason;
}

TEST(XmlDocument, ReasonTellsWhereTheTextBreaks) {
    std::string reason;
    ASSERT_FALSE(XmlDocument::parse("<xml>\n  <jopa>\n</xml>", &reason));
    EXPECT_NE(reason.find("line 3"), std::string::npos) << reason;
}

TEST(XmlDocument, AcceptsDeclarationCommentsAndDoctypeAroundTheRoot) {
    for (const char* text : {"<a/>", "  <a/>\n", "<?xml version='1.0' encoding='UTF-8'?><a/>", "<!-- c --><a/><!-- d -->",
                             "<!DOCTYPE a><a/>", "<a><![CDATA[x < y]]></a>"}) {
        std::string reason;
        EXPECT_TRUE(XmlDocument::parse(text, &reason).has_value()) << text << ": " << reason;
    }
}

TEST(XmlDocument, CompactTextEscapesAndReadsBack) {
    XmlDocument doc("xml");
    XmlElement jopa = doc.root().appendChild("jopa");
    jopa.setAttribute("nameLevel", "Tom & \"Jerry\" <3>\nnext");
    jopa.setAttribute("fon", "1");
    jopa.appendChild("bodies");
    jopa.appendChild("note").setText("a < b & c");
    std::string text = doc.toString();
    // In an attribute the ampersand, the quote and < are escaped while > stays. The line break
    // becomes &#10;, because an XML reader turns a raw one in an attribute into a blank.
    EXPECT_EQ(text,
              "<xml><jopa nameLevel=\"Tom &amp; &quot;Jerry&quot; &lt;3>&#10;next\" fon=\"1\"><bodies/>"
              "<note>a &lt; b &amp; c</note></jopa></xml>");
    XmlDocument back = parsed(text);
    EXPECT_TRUE(back.equals(doc));
    EXPECT_EQ(back.root().firstChild("jopa").attribute("nameLevel"), "Tom & \"Jerry\" <3>\nnext");
    EXPECT_EQ(back.root().firstChild("jopa").firstChild("note").text(), "a < b & c");
}

TEST(XmlDocument, IndentedTextUsesTwoBlanksPerLevel) {
    XmlDocument doc = parsed("<xml><jopa fon='1'><bodies><body name='a'/><body name='b'/></bodies><setting><core list='s'/>"
                             "</setting></jopa></xml>");
    // The indented form puts a blank before "/>", which the compact form does not, and ends
    // without a line break.
    EXPECT_EQ(doc.toPrettyString(),
              "<xml>\n"
              "  <jopa fon=\"1\">\n"
              "    <bodies>\n"
              "      <body name=\"a\" />\n"
              "      <body name=\"b\" />\n"
              "    </bodies>\n"
              "    <setting>\n"
              "      <core list=\"s\" />\n"
              "    </setting>\n"
              "  </jopa>\n"
              "</xml>");
    // The blanks and line breaks added by indenting must not count as content, or the tree read
    // back would differ.
    EXPECT_TRUE(parsed(doc.toPrettyString()).equals(doc));
    // An element's own text form covers it and what lies below it.
    EXPECT_EQ(doc.root().firstChild("jopa").firstChild("setting").toString(), "<setting><core list=\"s\"/></setting>");
}

TEST(XmlDocument, StructuralEquality) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // Attribute order, comments, indentation and blanks around text do not matter. Child order,
    // the number of children, letter case and differences at any depth do.
    const Case cases[] = {
        {"<a x='1' y='2'/>", "<a y='2' x='1'/>", true},
        {"<a><b/><c/></a>", "<a>\n  <b/>\n  <c/>\n</a>", true},
        {"<a><!-- note --><b/></a>", "<a><b/></a>", true},
        {"<a> text </a>", "<a>text</a>", true},
        {"<a><b/><c/></a>", "<a><c/><b/></a>", false},
        {"<a x='1'/>", "<a x='2'/>", false},
        {"<a x='1'/>", "<a x='1' y='1'/>", false},
        {"<a x='1'/>", "<a X='1'/>", false},
        {"<a/>", "<b/>", false},
        {"<a><b/></a>", "<a><b/><b/></a>", false},
        {"<a>one</a>", "<a>two</a>", false},
        {"<a><b><c z='1'/></b></a>", "<a><b><c z='2'/></b></a>", false},
    };
    for (const Case& c : cases) {
        XmlDocument a = parsed(c.a), b = parsed(c.b);
        EXPECT_EQ(a.equals(b), c.equal) << c.a << " vs " << c.b;
        // Compared both ways, since a check that walks only one side would miss what the other has
        // in addition, such as y='1' in the seventh case.
        EXPECT_EQ(b.equals(a), c.equal) << c.b << " vs " << c.a;
    }
}

TEST(XmlDocument, CopiesAreIndependentTrees) {
    XmlDocument original = parsed(kLevel);
    XmlDocument copy = original;
    copy.root().firstChild("jopa").setAttribute("fon", "5");
    EXPECT_EQ(original.root().firstChild("jopa").attribute("fon"), "2");
    EXPECT_FALSE(copy.equals(original));

    // A jopa lifted into a document of its own, as the import does with each level of a paste.
    XmlDocument single("xml");
    // The copy leaves the original whole. The two documents are equal because jopa is the only
    // child of the original root, and the declaration and comment before the root do not count.
    single.root().appendCopy(original.root().firstChild("jopa"));
    EXPECT_TRUE(single.equals(original));
    XmlDocument lifted = XmlDocument::copyOf(original.root().firstChild("jopa"));
    EXPECT_EQ(lifted.root().name(), "jopa");
    EXPECT_EQ(lifted.root().firstChild("bodies").children("body").size(), 3u);

    XmlDocument assigned("other");
    assigned = original;
    EXPECT_TRUE(assigned.equals(original));
    // The moved document must hold the full tree. The source is not looked at again.
    XmlDocument moved = std::move(assigned);
    EXPECT_TRUE(moved.equals(original));
}

TEST(XmlElement, EditsAttributesChildrenAndText) {
    XmlDocument doc = parsed("<a first='1' second='2'><b/><c/><b/></a>");
    XmlElement a = doc.root();
    a.setAttribute("first", "one");
    a.setAttribute("third", "3");
    a.removeAttribute("second");
    auto attrs = a.attributes();
    ASSERT_EQ(attrs.size(), 2u);
    // Changing an existing attribute keeps its place, and a new one goes to the end.
    EXPECT_EQ(attrs[0], (std::pair<std::string, std::string>{"first", "one"}));
    EXPECT_EQ(attrs[1], (std::pair<std::string, std::string>{"third", "3"}));

    EXPECT_TRUE(a.removeChild(a.firstChild("c")));
    // An empty handle is no child, so nothing is removed and the result is false.
    EXPECT_FALSE(a.removeChild(XmlElement()));
    EXPECT_EQ(a.children().size(), 2u);
    EXPECT_EQ(a.children("b").size(), 2u);

    a.setText("  hello  ");
    EXPECT_EQ(a.text(), "hello");
    // Empty text takes away the earlier text but leaves the child elements, as the final line
    // shows.
    a.setText("");
    EXPECT_EQ(a.text(), "");
    a.setName("z");
    EXPECT_EQ(doc.toString(), "<z first=\"one\" third=\"3\"><b/><b/></z>");
}

TEST(XmlElement, TextJoinsTextAndCdataAndIsTrimmed) {
    XmlDocument doc = parsed("<a>\n  first <b/> <![CDATA[ & second ]]>\n</a>");
    // The parts around <b/> are joined first and trimmed only at the outer ends. The two blanks in
    // the middle are the one after "first" and the one that opens the CDATA section.
    EXPECT_EQ(doc.root().text(), "first  & second");
}
