#pragma once
// Lets the event loop run until a condition holds: for tests whose answers come from another
// process or a pseudo-terminal, at their own pace.
#include <QCoreApplication>
#include <QElapsedTimer>

namespace tolvane::test {

// True once done() holds; false when ms passed first.
template <typename Done> bool waitFor(Done done, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace tolvane::test
