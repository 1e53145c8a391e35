// Rich text as the bug list keeps it: the reader on real and broken RTF and on plain text (tables,
// hidden groups, escapes, Unicode fallbacks, unbalanced and cut-off input, nesting beyond reason),
// and the writer's documents read back line for line.
#include <gtest/gtest.h>

#include <QByteArray>

#include "core/common/rich_text.h"
#include "core/common/text_file.h"
#include "support/fixtures.h"

namespace tolvane {
namespace {

// A plain char literal turned into a QString is read as UTF-8, so bytes such as \xe9 need this
// Latin-1 conversion.
QString latin1(const char* text)
{
    return QString::fromLatin1(text);
}

TEST(RichTextReader, ReadsTheTextOfRtfAndOfPlainFiles)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"empty input", "", {}},
        {"plain text, CR LF and LF", "first\r\nsecond\nthird", {"first", "second", "third"}},
        {"plain text is Latin-1", "caf\xe9\r\n", {latin1("caf\xe9")}},
        {"plain text in braces", "{hello}\r\n", {"{hello}"}},
        {"paragraphs", "{\\rtf1 hello\\par world}", {"hello", "world"}},
        {"blank first paragraph and final break", "{\\rtf1\\par title\\par }", {"", "title"}},
        {"empty paragraphs kept", "{\\rtf1 a\\par\\par\\par b\\par}", {"a", "", "", "b"}},
        {"\\line breaks too", "{\\rtf1 a\\line b}", {"a", "b"}},
        {"blanks before the header", "\r\n {\\rtf1 a}", {"a"}},
        {"tables and information skipped",
         "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
         "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}text\\par}",
         {"text"}},
        {"\\* groups skipped", "{\\rtf1{\\*\\generator Riched20 10.0;}{\\*\\unknown {x}y}b}", {"b"}},
        {"field result kept, instruction skipped",
         "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt the site}}.}",
         {"see the site."}},
        {"formatting words and their blank", "{\\rtf1\\b bold\\b0  plain \\cf1\\fs20 x}", {"bold plain x"}},
        {"escaped symbols",
         "{\\rtf1 \\\\ \\{ \\} a\\tab b\\~c\\_d\\-e}",
         {latin1("\\ { } a\tb\xa0"
                 "c-de")}},
        {"hex characters", "{\\rtf1 caf\\'e9 \\'E9t\\'e9}", {latin1("caf\xe9 \xe9t\xe9")}},
        {"broken hex is left as text", "{\\rtf1 a\\'zz b\\'e}", {"azz be"}},
        {"\\u and its fallback",
         "{\\rtf1 \\u8364?5 \\u-3913?}",
         {QString(QChar(0x20ac)) + "5 " + QChar(0xf0b7)}},
        {"\\uc2 skips two, a hex fallback counts once",
         "{\\rtf1\\uc2\\u233 ab c \\u233\\'e9\\'e9x}",
         {QString(QChar(0xe9)) + " c " + QChar(0xe9) + "x"}},
        {"a brace ends a fallback", "{\\rtf1{\\uc3\\u233 a}b}", {QString(QChar(0xe9)) + "b"}},
        {"\\u out of range ignored", "{\\rtf1 \\u99999999999999999999999 x\\u70000 y}", {"xy"}},
        {"\\bin skips its bytes", "{\\rtf1 a\\bin3 }}}b}", {"ab"}},
        {"\\bin beyond the end", "{\\rtf1 a\\bin99999999 b}", {"a"}},
        {"backslash before a line break is a paragraph", "{\\rtf1 a\\\r\nb}", {"a", "b"}},
        {"line breaks in the file are not text", "{\\rtf1 a\r\nb\tc}", {"ab\tc"}},
        {"named characters",
         "{\\rtf1 \\ldblquote x\\rdblquote\\emdash y}",
         {QString(QChar(0x201c)) + "x" + QChar(0x201d) + QChar(0x2014) + "y"}},
        {"text after the document ignored", "{\\rtf1 a}}}b{c}", {"a"}},
        {"cut off inside a group", "{\\rtf1 a{\\b b", {"ab"}},
        {"cut off after a backslash", "{\\rtf1 a\\", {"a"}},
        {"cut off inside a control word", "{\\rtf1 a\\pa", {"a"}},
        {"cut off inside a hidden group", "{\\rtf1 a\\par{\\fonttbl{\\f0 Ari", {"a"}},
        {"only the opening", "{\\rtf", {}},
        {"control characters dropped",
         QByteArray("{\\rtf1 a\x01\x00"
                    "b}",
                    12),
         {"ab"}},
    };
    // Each failure is tagged with its case name, since one loop covers every case.
    for (const Case& c : cases)
        EXPECT_EQ(readRichTextLines(c.bytes), c.lines) << c.name;
}

TEST(RichTextReader, DeepNestingIsBoundedAndItsTextLeftOut)
{
    // This depth is far beyond any real document. Text inside too-deep nesting is dropped, while
    // text after those groups close, such as "kept", is read again.
    const int deep = 200000;
    const QByteArray bytes =
        "{\\rtf1 a" + QByteArray(deep, '{') + "lost" + QByteArray(deep, '}') + "{{{kept}}}b\\par}";
    EXPECT_EQ(readRichTextLines(bytes), QStringList{"akeptb"});
    // Never closed at all: the text before the nesting stays.
    EXPECT_EQ(readRichTextLines("{\\rtf1 a\\par " + QByteArray(deep, '{')), QStringList{"a"});
}

TEST(RichTextReader, ReadsAWordProcessorsFile)
{
    // In the fixture's expected lines, an empty first paragraph comes before each issue's title,
    // and tabs separate the parts of each header line.
    const FileReadResult file = readFileBytes(test::fixturePath(QStringLiteral("buglist/wordpad.rft")));
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(readRichTextLines(file.bytes),
              (QStringList{"", "Weather station drops out", "Jim\tPriority=1\t3/2/2009 10:15:00 AM",
                           latin1("Port closes after an hour \x96 caf\xe9 owner says so"), "",
                           "Graph key too big", "Ann\tPriority=2\t3/1/2009 9:00:00 AM", "Make it smaller."}));
}

TEST(RichTextWriter, WritesAsciiRtfThatReadsBackLineForLine)
{
    // Every Latin-1 character except CR and LF, which would split lines. The loop starts at 1, so
    // NUL is left out too.
    QString everyLatin1;
    for (int c = 1; c < 256; ++c)
        if (c != '\r' && c != '\n')
            everyLatin1 += QChar(c);
    const std::vector<QStringList> documents = {
        {},
        {""},
        {"", "Title", "", ""},
        {"  leading and trailing blanks  ", "\ttabs\t\t", "{braces} and \\backslashes\\ \\par"},
        {everyLatin1, everyLatin1.right(128)},
        {latin1("digits after escapes: \t1 \\2 \xe9"
                "3"),
         "\\u233 as text"},
        {QString(QChar(0x20ac)) + " and " + QChar(0x3a9) + " and " + QChar(0xffff)},
    };
    const std::vector<RgbColor> colors{{255, 0, 0}, {0, 0, 255}};
    for (const QStringList& lines : documents) {
        std::vector<RichTextParagraph> paragraphs;
        for (int i = 0; i < lines.size(); ++i)
            paragraphs.push_back({lines[i], i % 4}); // index 3 is outside the table: the text colour
        const QByteArray bytes = writeRichText(paragraphs, colors);
        // Every byte lies between 1 and 0x7E, so the writer must escape every character above that
        // range.
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0 && c < 0x7f; }));
        // Reading back must give the same lines: the empty document, trailing empty lines, blanks,
        // braces, backslashes, digits after escapes, and characters outside Latin-1.
        EXPECT_EQ(readRichTextLines(bytes), lines) << bytes.toStdString();
    }
}

TEST(RichTextWriter, WritesTheGoldenDocument)
{
    // Index 9 lies outside the two-entry colour table, like index 3 in the round-trip test above.
    const QByteArray written = writeRichText({{"", 0},
                                              {"Brake fades", 0},
                                              {"Jim\tPriority=1\tnow", 1},
                                              {latin1("Hot {caf\xe9}"), 0},
                                              {"ok", 2},
                                              {"x", 9}},
                                             {{255, 0, 0}, {0, 255, 0}});
    const FileReadResult golden = readFileBytes(test::fixturePath(QStringLiteral("buglist/golden.rft")));
    ASSERT_TRUE(golden.ok());
    // The output is compared with the fixture line by line rather than as raw bytes.
    EXPECT_EQ(splitLines(written), splitLines(golden.bytes));
}

} // namespace
} // namespace tolvane
