#pragma once
// A simulated instrument started for `tolvane-tool instrument`: the simulator kept alive while it
// serves, and the device path a program opens to reach it (or why it could not start).
#include <QObject>
#include <QString>

#include <memory>

namespace tolvane::sim {

struct ServedInstrument {
    std::unique_ptr<QObject> device;
    QString devicePath;
    QString error; // set when device is null
};

} // namespace tolvane::sim
