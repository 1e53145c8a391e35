#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace tolvane::fuzz {

QString scratchDirectory()
{
    // One folder for the whole run; libFuzzer ends the process with exit(), which removes it.
    static QTemporaryDir directory;
    if (!directory.isValid())
        std::abort();
    return directory.path();
}

QString scratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(scratchDirectory()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort(); // a full disk, not a finding: stop rather than fuzz an empty file
    return path;
}

QStringList nulSeparatedTexts(const QByteArray& bytes)
{
    QStringList texts;
    for (const QByteArray& part : bytes.split('\0'))
        texts.append(QString::fromLatin1(part));
    return texts;
}

} // namespace tolvane::fuzz
