#pragma once
// A strict RFC 4180 reader for the tests of the CSV export: records end with CR LF (the last one
// too), fields are separated by commas, a field with a comma, quote, CR or LF is enclosed in
// quotes with its quotes doubled, and the bytes are valid UTF-8. Anything else (a bare LF or CR,
// a quote inside an unquoted field, text after a closing quote, a missing final CR LF, invalid
// UTF-8) is an error, so a writer that only looks right to a lenient spreadsheet fails.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <variant>
#include <vector>

namespace tolvane::test {

using CsvRecords = std::vector<QStringList>;

// The records, or the reason the text is not strict RFC 4180 UTF-8.
inline std::variant<CsvRecords, QString> readStrictCsv(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QStringLiteral("not valid UTF-8");
    CsvRecords records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto at = [&](qsizetype k) { return k < n ? text[k] : QChar(); };
    while (i < n) {
        field.clear();
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (true) {
                if (i >= n)
                    return QStringLiteral("unterminated quoted field in record %1").arg(records.size() + 1);
                if (text[i] == QLatin1Char('"')) {
                    if (at(i + 1) == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r') &&
                   text[i] != QLatin1Char('\n')) {
                if (text[i] == QLatin1Char('"'))
                    return QStringLiteral("quote inside an unquoted field in record %1")
                        .arg(records.size() + 1);
                field += text[i++];
            }
        }
        record.append(field);
        if (at(i) == QLatin1Char(',')) {
            ++i;
            continue;
        }
        if (at(i) == QLatin1Char('\r') && at(i + 1) == QLatin1Char('\n')) {
            i += 2;
            records.push_back(record);
            record.clear();
            continue;
        }
        return QStringLiteral("record %1 does not end with CR LF after a field").arg(records.size() + 1);
    }
    if (!record.isEmpty())
        return QStringLiteral("the last record has no CR LF");
    return records;
}

} // namespace tolvane::test
