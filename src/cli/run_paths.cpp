/*
 * Puts run paths in one form and finds the deepest folder they all share.
 */
#include "cli/run_paths.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane::cli {

QString cleanAbsolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString commonFolder(const QStringList& paths)
{
    QStringList common = paths.front().split(QLatin1Char('/'));
    common.removeLast(); // the file name
    for (const QString& path : paths) {
        const QStringList parts = path.split(QLatin1Char('/'));
        qsizetype shared = 0;
        // A path's last part is its file name, so at most parts.size() - 1 folders can match. For
        // example, /a/b/x and /a/c/y leave common as "", "a", which joins to "/a".
        while (shared < common.size() && shared < parts.size() - 1 && common[shared] == parts[shared])
            ++shared;
        common.resize(shared);
    }
    return common.join(QLatin1Char('/'));
}

} // namespace tolvane::cli
