// The bug list's document: any file may stand in its place (a word processor's RTF, a broken
// one, plain text). Reading never fails, and the lines read, written back as the program writes
// them, read back as the same lines.
#include "core/common/rich_text.h"
#include "fuzz_support.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList lines = readRichTextLines(fuzz::inputBytes(data, size));
    std::vector<RichTextParagraph> paragraphs;
    for (qsizetype i = 0; i < lines.size(); ++i)
        paragraphs.push_back({lines[i], int(i % 4)});
    const QByteArray written = writeRichText(paragraphs, {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}});
    fuzz::require(readRichTextLines(written) == lines);
    return 0;
}
