/*
 * Feeds markup to RichTextParser and compares the resulting tree with a one-line picture of it.
 * Good markup must give the exact tree, while broken markup must come back as text and clear
 * `wellFormed`. Two rules are checked on broken and random input alike: text nodes are neither
 * empty nor adjacent, and nesting stays within MAX_DEPTH. Both helpers for these rules walk the
 * tree recursively, as does the one that draws the picture.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/ui/RichTextParser.h"

using namespace engine;

namespace {

// A compact picture of a parse: text in quotes, elements as [name k=v](children), comma separated.
std::string dump(const std::vector<MarkupNode>& nodes) {
    std::string out;
    for (const auto& n : nodes) {
        // `out` is local to each call, so commas separate siblings at one level and never lead a
        // child list.
        if (!out.empty()) out += ",";
        if (n.isText()) {
            out += "\"" + n.text + "\"";
            continue;
        }
        out += "[" + n.name;
        // An attribute without a value prints as "id=", the same as one whose value is empty.
        for (const auto& [k, v] : n.attributes) out += " " + k + "=" + v;
        out += "]";
        if (!n.children.empty()) out += "(" + dump(n.children) + ")";
    }
    return out;
}

// How deep elements nest.
size_t depth(const std::vector<MarkupNode>& nodes) {
    // A list of text alone has depth 0, and an element without child elements counts 1.
    size_t d = 0;
    for (const auto& n : nodes)
        if (n.isElement()) d = std::max(d, 1 + depth(n.children));
    return d;
}

// Text nodes are never empty and never follow one another.
void expectTidy(const std::vector<MarkupNode>& nodes) {
    // Two text nodes in a row would mean that the parser left a rejected tag as a piece of its own
    // instead of joining it to the text around it.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].isText()) {
            EXPECT_FALSE(nodes[i].text.empty());
            if (i > 0) {
                EXPECT_FALSE(nodes[i - 1].isText());
            }
        }
        expectTidy(nodes[i].children);
    }
}

}  // namespace

TEST(RichTextParser, ReadsElementsAttributesAndEntities) {
    auto r = RichTextParser::parse(
        "  <t c=\"#6cec5e\" s=\"24\" id=\"copy\">Copy</t>\n  <br/><br>"
        "<i s='#coin.png' w=\"30\" h=\"30\"></i><t f=\"a&amp;b\">&lt;5 &amp; &quot;q&quot; &#x926;&#2342;</t >");
    EXPECT_TRUE(r.wellFormed);
    // Blanks between elements are kept as text. The hexadecimal 926 and the decimal 2342 are the
    // same code point, so the same letter appears twice.
    EXPECT_EQ(dump(r.nodes), "\"  \",[t c=#6cec5e s=24 id=copy](\"Copy\"),\"\n  \",[br],[br],"
                             "[i s=#coin.png w=30 h=30],[t f=a&b](\"<5 & \"q\" दद\")");
    const auto& t = r.nodes[1];
    ASSERT_TRUE(t.isElement());
    EXPECT_EQ(*t.attribute("c"), "#6cec5e");
    // A missing attribute gives a null pointer, which is why attributeOr exists for callers with a
    // default.
    EXPECT_EQ(t.attribute("x"), nullptr);
    EXPECT_EQ(t.attributeOr("s", "0"), "24");
    EXPECT_EQ(t.attributeOr("f", "font.ttf"), "font.ttf");
    EXPECT_EQ(t.innerText(), "Copy");
}

TEST(RichTextParser, NestedElementsKeepTheirTreeAndText) {
    auto r = RichTextParser::parse("<t>ab<u x='1'>cd<b>e</b></u>f</t><t/>");
    EXPECT_TRUE(r.wellFormed);
    EXPECT_EQ(dump(r.nodes), "[t](\"ab\",[u x=1](\"cd\",[b](\"e\")),\"f\"),[t]");
    // The text is gathered in document order across levels: "ab", then "cd" and "e" from inside,
    // then "f".
    EXPECT_EQ(r.nodes[0].innerText(), "abcdef");
    EXPECT_EQ(r.nodes[1].innerText(), "");
}

TEST(RichTextParser, BrokenMarkupStaysText) {
    struct Case {
        const char* markup;
        const char* parsed;
    };
    // A closing tag ends the nearest open element of its name. In "<t><i s="x"></t></i>" the
    // "</t>" closes the t, so the unclosed i turns into text inside it and the late "</i>" is text
    // at the top level.
    const Case cases[] = {
        {"a < b", "\"a < b\""},
        {"<t>abc", "\"<t>abc\""},
        {"</t>abc", "\"</t>abc\""},
        {"<t c=\"#fff>abc</t>", "\"<t c=\"#fff>abc</t>\""},
        // A player's name with a "<" inside a run stays in the run.
        {"<t c=\"#fff\">a<b>c</t>", "[t c=#fff](\"a<b>c\")"},
        {"<t><i s=\"x\"></t></i>", "[t](\"<i s=\"x\">\"),\"</i>\""},
        {"<t>x</u></t>", "[t](\"x</u>\")"},
        {"<br></br>", "[br]"},
        {"<>", "\"<>\""},
        {"<1t>x</1t>", "\"<1t>x</1t>\""},
        {"<t", "\"<t\""},
        {"<t a=>x</t>", "\"<t a=>x</t>\""},
        {"<t\"a\">x</t>", "\"<t\"a\">x</t>\""},
        {"<t s=24 id>x</t>", "[t s=24 id=](\"x\")"},
        {"AT&T &bogus; &#0; &#xD800; &#99999999;", "\"AT&T &bogus; &#0; &#xD800; &#99999999;\""},
        {"<", "\"<\""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        auto r = RichTextParser::parse(c.markup);
        EXPECT_EQ(dump(r.nodes), c.parsed);
        // Of these cases only the empty markup counts as well formed, even though some others,
        // such as "<br></br>", still give a usable element.
        EXPECT_EQ(r.wellFormed, std::string(c.markup).empty());
        expectTidy(r.nodes);
    }
}

TEST(RichTextParser, DeepOrRandomMarkupNeverBreaksTheReader) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<t>";
    deep += "x";
    for (int i = 0; i < 5000; ++i) deep += "</t>";
    auto r = RichTextParser::parse(deep);
    EXPECT_FALSE(r.wellFormed);
    // Elements open until the limit is reached; the tags beyond it are kept as text, so "<t>x" can
    // be found in the inner text.
    EXPECT_EQ(depth(r.nodes), RichTextParser::MAX_DEPTH);
    EXPECT_NE(r.nodes[0].innerText().find("<t>x"), std::string::npos);

    // Fragments of markup shuffled at random, with a fixed seed.
    const char* pieces[] = {"<", ">", "</", "/>", "t", "br", " ", "=", "\"", "'", "&", ";", "#x41", "amp", "a", "ब", "\n"};
    std::mt19937 rng(20240601);
    for (int round = 0; round < 3000; ++round) {
        std::string s;
        // From 0 to 39 pieces, so empty input comes up as well.
        int n = static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) s += pieces[rng() % std::size(pieces)];
        auto parsed = RichTextParser::parse(s);
        expectTidy(parsed.nodes);
        // An assertion rather than an expectation: the first string that nests too deep ends the
        // test and is printed.
        ASSERT_LE(depth(parsed.nodes), RichTextParser::MAX_DEPTH) << s;
    }
}

TEST(RichTextParser, AnEscapedValueReadsBackAsItsOwnText) {
    const std::string value = "<t c=\"#ff0000\">A & B's</t>";
    const std::string escaped = engine::RichTextParser::escape(value);
    // All five characters with a named entity are replaced, both kinds of quote included, so the
    // result also fits inside an attribute value.
    EXPECT_EQ(escaped, "&lt;t c=&quot;#ff0000&quot;&gt;A &amp; B&apos;s&lt;/t&gt;");
    auto result = engine::RichTextParser::parse("<t>" + escaped + "</t>");
    ASSERT_TRUE(result.wellFormed);
    ASSERT_EQ(result.nodes.size(), 1u);
    EXPECT_EQ(result.nodes[0].innerText(), value);
}
