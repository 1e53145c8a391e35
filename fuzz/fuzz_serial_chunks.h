#pragma once
// Serial bytes arrive in reads of any length: the instrument targets cut their input into reads
// whose lengths the input's first byte chooses, so frames split at every place get tried.
#include <QByteArray>
#include <QList>

namespace tolvane::fuzz {

inline QList<QByteArray> serialReads(const QByteArray& input)
{
    QList<QByteArray> reads;
    if (input.isEmpty())
        return reads;
    const int longest = 1 + static_cast<unsigned char>(input[0]) % 32;
    for (qsizetype at = 1; at < input.size(); at += longest)
        reads.append(input.mid(at, longest));
    return reads;
}

} // namespace tolvane::fuzz
