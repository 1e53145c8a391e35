#include "cli/run_paths.h"

#include <QDir>
#include <QFileInfo>

#include "cli/command_line.h"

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
        while (shared < common.size() && shared < parts.size() - 1 && common[shared] == parts[shared])
            ++shared;
        common.resize(shared);
    }
    return common.join(QLatin1Char('/'));
}

std::variant<RunPaths, QString> runPathsOf(const QStringList& files, const CommandLine& cl)
{
    RunPaths runs;
    for (const QString& file : files)
        runs.paths.append(cleanAbsolutePath(file));
    if (const std::optional<QString> given = cl.value(QStringLiteral("root"))) {
        runs.root = cleanAbsolutePath(*given);
        if (runs.root.endsWith(QLatin1Char('/')))
            runs.root.chop(1); // "/" itself, or a drive's top folder
        for (qsizetype i = 0; i < runs.paths.size(); ++i) {
            if (!runs.paths[i].startsWith(runs.root + QLatin1Char('/')))
                return QStringLiteral("%1 is not inside --root %2").arg(files[i], *given);
        }
    } else {
        runs.root = commonFolder(runs.paths);
    }
    return runs;
}

} // namespace tolvane::cli
