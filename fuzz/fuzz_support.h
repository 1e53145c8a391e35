#pragma once
// What the fuzz targets share: a scratch folder for the parsers that read their input from a path,
// and the split of one input into a few texts.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace tolvane::fuzz {

// Writes the bytes to NAME in a folder that lives as long as the process and returns the path.
// Each call replaces the file, so one input never sees the previous one's bytes.
QString scratchFile(const QString& name, const QByteArray& bytes);

// The folder scratchFile writes into.
QString scratchDirectory();

// The input as it came, without a copy.
inline QByteArray inputBytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A rule the parser's result must keep: breaking it is a finding, as a crash is.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Latin-1 text cut at every NUL byte: the arguments of a command line, or the parts of an input
// that several parsers read.
QStringList nulSeparatedTexts(const QByteArray& bytes);

} // namespace tolvane::fuzz
