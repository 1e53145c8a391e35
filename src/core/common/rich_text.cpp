#include "core/common/rich_text.h"

#include <algorithm>
#include <optional>

#include "core/common/text_file.h"

namespace tolvane {

namespace {

const QByteArray RtfStart = QByteArrayLiteral("{\\rtf");

// -------------------------------------------------------------------------------------------- writing

void appendEscaped(QByteArray& out, const QString& text)
{
    static const char Hex[] = "0123456789abcdef";
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x7f) {
            out += static_cast<char>(u);
        } else if (u < 0x100) {
            out += "\\'";
            out += Hex[u >> 4];
            out += Hex[u & 0xf];
        } else {
            // A signed 16-bit number, then the one character a reader without Unicode shows.
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
}

// -------------------------------------------------------------------------------------------- reading

// Deeper than any real document nests; the text of groups deeper still is left out.
constexpr std::size_t MaxDepth = 100;
// The most characters one \ucN asks to skip after a \uN.
constexpr int MaxUnicodeSkip = 16;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Groups that carry no text of the document: tables, document information, pictures and objects,
// headers and footers, field instructions (the field's result is the text).
bool isHiddenDestination(QByteArrayView word)
{
    static const char* const Words[] = {
        "fonttbl",
        "colortbl",
        "stylesheet",
        "info",
        "pict",
        "object",
        "nonshppict",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "fldinst",
        "listtable",
        "listoverridetable",
        "revtbl",
        "rsidtbl",
        "generator",
        "xmlnstbl",
        "themedata",
        "colorschememapping",
        "datastore",
        "latentstyles",
        "filetbl",
        "pgdsctbl",
        "private",
        "xe",
        "tc",
    };
    return std::any_of(std::begin(Words), std::end(Words), [word](const char* w) { return word == w; });
}

std::optional<char16_t> namedCharacter(QByteArrayView word)
{
    struct Named {
        const char* word;
        char16_t ch;
    };
    static const Named Names[] = {
        {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
        {"rquote", 0x2019},  {"ldblquote", 0x201c}, {"rdblquote", 0x201d}, {"emspace", 0x2003},
        {"enspace", 0x2002}, {"qmspace", 0x2005},
    };
    for (const Named& named : Names)
        if (word == named.word)
            return named.ch;
    return std::nullopt;
}

class RtfReader {
public:
    explicit RtfReader(QByteArrayView bytes) : m_in(bytes) {}

    QStringList read()
    {
        const qsizetype size = m_in.size();
        while (m_pos < size) {
            const char c = m_in[m_pos++];
            if (c == '{') {
                openGroup();
            } else if (c == '}') {
                closeGroup();
                if (m_groups.empty())
                    break; // the document's own group has ended
            } else if (c == '\\') {
                escape();
            } else if (c == '\t' || static_cast<uchar>(c) >= 0x20) {
                // Line breaks and other control bytes in the file are not text.
                put(QChar(static_cast<uchar>(c)));
            }
        }
        // Cut off or not, the text read so far is kept.
        if (!m_line.isEmpty())
            m_lines.append(m_line);
        return m_lines;
    }

private:
    struct Group {
        bool hidden = false;
        int unicodeSkip = 1;
    };

    bool hidden() const { return m_overflow > 0 || (!m_groups.empty() && m_groups.back().hidden); }

    void hideGroup()
    {
        if (!m_groups.empty())
            m_groups.back().hidden = true;
    }

    void openGroup()
    {
        m_skip = 0; // a brace ends a \uN's fallback
        if (m_groups.size() >= MaxDepth)
            ++m_overflow;
        else
            m_groups.push_back(m_groups.empty() ? Group{} : m_groups.back());
    }

    void closeGroup()
    {
        m_skip = 0;
        if (m_overflow > 0)
            --m_overflow;
        else if (!m_groups.empty())
            m_groups.pop_back();
    }

    // One character of text; the fallback of a \uN is skipped instead.
    void put(QChar ch)
    {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (!hidden() && !m_groups.empty())
            m_line.append(ch);
    }

    void endLine()
    {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (hidden() || m_groups.empty())
            return;
        m_lines.append(m_line);
        m_line.clear();
    }

    void escape()
    {
        const qsizetype size = m_in.size();
        if (m_pos >= size)
            return;
        const char c = m_in[m_pos];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++m_pos;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            put(QLatin1Char(c));
            break;
        case '\'': {
            const int high = m_pos < size ? hexValue(m_in[m_pos]) : -1;
            const int low = m_pos + 1 < size ? hexValue(m_in[m_pos + 1]) : -1;
            if (high >= 0 && low >= 0) {
                m_pos += 2;
                put(QChar(static_cast<char16_t>(high * 16 + low)));
            }
            break;
        }
        case '~':
            put(QChar(0xa0));
            break;
        case '_':
            put(QLatin1Char('-'));
            break;
        case '*':
            hideGroup();
            break;
        case '\r':
        case '\n':
            endLine(); // a backslash before a line break is a paragraph break
            break;
        default:
            // Optional hyphens, formula and index marks: no text, but a character of a fallback.
            if (m_skip > 0)
                --m_skip;
            break;
        }
    }

    void controlWord()
    {
        const qsizetype size = m_in.size();
        const qsizetype start = m_pos;
        while (m_pos < size && isLetter(m_in[m_pos]))
            ++m_pos;
        const QByteArrayView word = m_in.sliced(start, m_pos - start);
        std::optional<qint64> parameter;
        const bool negative = m_pos + 1 < size && m_in[m_pos] == '-' && isDigit(m_in[m_pos + 1]);
        if (negative)
            ++m_pos;
        if (m_pos < size && isDigit(m_in[m_pos])) {
            qint64 value = 0;
            while (m_pos < size && isDigit(m_in[m_pos])) {
                // Saturated: a parameter of a thousand digits is still one big number.
                value = std::min<qint64>(value * 10 + (m_in[m_pos] - '0'), qint64(1) << 40);
                ++m_pos;
            }
            parameter = negative ? -value : value;
        }
        if (m_pos < size && m_in[m_pos] == ' ')
            ++m_pos; // the blank that ends a control word is not text
        apply(word, parameter);
    }

    void apply(QByteArrayView word, std::optional<qint64> parameter)
    {
        if (word == "bin") {
            // Raw bytes follow; they are never text, even inside a fallback.
            const qint64 count = std::clamp<qint64>(parameter.value_or(0), 0, m_in.size() - m_pos);
            m_pos += static_cast<qsizetype>(count);
            return;
        }
        if (m_skip > 0) {
            --m_skip; // a control word counts as one character of a \uN's fallback
            return;
        }
        if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row") {
            endLine();
        } else if (word == "tab" || word == "cell") {
            put(QLatin1Char('\t'));
        } else if (word == "u") {
            if (parameter && *parameter >= -32768 && *parameter <= 65535) {
                put(QChar(static_cast<char16_t>(*parameter < 0 ? *parameter + 65536 : *parameter)));
                m_skip = m_groups.empty() ? 1 : m_groups.back().unicodeSkip;
            }
        } else if (word == "uc") {
            if (!m_groups.empty())
                m_groups.back().unicodeSkip =
                    static_cast<int>(std::clamp<qint64>(parameter.value_or(1), 0, MaxUnicodeSkip));
        } else if (const std::optional<char16_t> named = namedCharacter(word)) {
            put(QChar(*named));
        } else if (isHiddenDestination(word)) {
            hideGroup();
        }
    }

    QByteArrayView m_in;
    qsizetype m_pos = 0;
    std::vector<Group> m_groups;
    int m_overflow = 0; // open groups beyond MaxDepth
    int m_skip = 0;     // characters of a \uN's fallback still to skip
    QString m_line;
    QStringList m_lines;
};

bool isRichText(QByteArrayView bytes)
{
    qsizetype start = 0;
    while (start < bytes.size() &&
           (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\r' || bytes[start] == '\n'))
        ++start;
    return bytes.sliced(start).startsWith(RtfStart);
}

} // namespace

QByteArray writeRichText(const std::vector<RichTextParagraph>& paragraphs,
                         const std::vector<RgbColor>& colors)
{
    QByteArray out =
        RtfStart + "1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n{\\colortbl ;";
    for (const RgbColor& color : colors)
        out += "\\red" + QByteArray::number(color.red) + "\\green" + QByteArray::number(color.green) +
               "\\blue" + QByteArray::number(color.blue) + ';';
    out += "}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20\r\n";
    int current = 0;
    for (const RichTextParagraph& paragraph : paragraphs) {
        const int color =
            paragraph.color >= 1 && paragraph.color <= static_cast<int>(colors.size()) ? paragraph.color : 0;
        if (color != current) {
            out += "\\cf" + QByteArray::number(color) + ' ';
            current = color;
        }
        appendEscaped(out, paragraph.text);
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

QStringList readRichTextLines(QByteArrayView bytes)
{
    if (isRichText(bytes))
        return RtfReader(bytes).read();
    QStringList lines;
    for (const QLatin1StringView line : lineViews(bytes))
        lines.append(QString(line));
    return lines;
}

} // namespace tolvane
