#pragma once
// Rich text (RTF) as far as the program keeps documents in it: a writer of one paragraph per line
// with a colour per paragraph, and a reader that turns any RTF back into its lines of plain text.
// The reader takes whatever is on disk, a word processor's file or a broken one, and never fails:
// what it cannot understand it leaves out. A file that is not RTF at all is read as plain lines.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

namespace tolvane {

struct RgbColor {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct RichTextParagraph {
    QString text;
    // 0 for the text colour, k for colors[k - 1] of the document.
    int color = 0;
};

// A whole RTF document: header, font and colour tables, then each paragraph ended by \par.
// Characters beyond 7-bit ASCII are written as \'hh (Latin-1) or \uN (beyond Latin-1), so the
// file is plain ASCII whatever the text holds. A colour index outside the table writes the text
// colour.
QByteArray writeRichText(const std::vector<RichTextParagraph>& paragraphs,
                         const std::vector<RgbColor>& colors);

// The text of any bytes as lines: RTF (it begins with "{\rtf") paragraph by paragraph, without
// its tables, pictures, field codes and other hidden groups; anything else split at line breaks
// as Latin-1. A final paragraph break does not make an empty last line. Pure and total: every
// input gives lines, in time and memory proportional to its size.
QStringList readRichTextLines(QByteArrayView bytes);

} // namespace tolvane
