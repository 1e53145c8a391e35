#pragma once
// The run files a command is given, named as the browser's selection grid names runs: by their
// paths below a root folder, so that runs of one name in different folders stay apart.
#include <QString>
#include <QStringList>

namespace tolvane::cli {

// A file's path in one form for every run: absolute, with "/" and without "." or ".." steps, so
// the paths compare folder by folder.
QString cleanAbsolutePath(const QString& path);

// The root the runs are named below: the deepest folder that holds every path (clean absolute
// paths, at least one), so the names show what tells the runs apart (their file names, and the
// folders that differ) and leave out the folders they share. "" is the top of the file system; a
// root never ends with a separator.
QString commonFolder(const QStringList& paths);

} // namespace tolvane::cli
