/*
 * Opens a raw pseudo-terminal pair, keeps both ends and passes bytes between the master end and
 * its owner. open() makes the pair and the optional symbolic link, then hooks a read notifier to
 * readMaster, which drains the master and emits received. write() pushes bytes out through the
 * master. close() drops the notifier and then closes both descriptors, and open() calls close()
 * first, so opening again gives a fresh terminal and points the link at it.
 */
#include "sim/pseudo_terminal.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace tolvane {

PseudoTerminal::PseudoTerminal(QString linkPath, QObject* parent)
    : QObject(parent), m_linkPath(std::move(linkPath))
{
}

PseudoTerminal::~PseudoTerminal()
{
    close();
}

QString PseudoTerminal::devicePath() const
{
    return m_linkPath.isEmpty() ? m_terminalPath : m_linkPath;
}

bool PseudoTerminal::open()
{
    close();
    int master = -1;
    int slave = -1;
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    // The raw settings are applied to the slave when it is made, so no echo, line editing or
    // character translation changes the bytes in either direction until the program sets its own
    // modes.
    if (::openpty(&master, &slave, name, &raw, nullptr) != 0) {
        m_errorText = QStringLiteral("No pseudo-terminal: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    m_master = master;
    m_slave = slave;
    m_terminalPath = QString::fromLocal8Bit(name);
    if (!m_linkPath.isEmpty()) {
        const QByteArray link = QFile::encodeName(m_linkPath);
        ::unlink(link.constData());
        // Any old file or link at the path is removed first because symlink fails when the name
        // exists, so a restart on the same path replaces the dead link.
        if (::symlink(name, link.constData()) != 0) {
            m_errorText = QStringLiteral("Cannot link %1 to %2: %3")
                              .arg(m_linkPath, m_terminalPath, QString::fromLocal8Bit(std::strerror(errno)));
            // Releases both descriptors; no notifier exists yet at this point.
            close();
            return false;
        }
    }
    // The master was made non-blocking above, which lets readMaster's loop end on EAGAIN instead
    // of waiting.
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &PseudoTerminal::readMaster);
    m_errorText.clear();
    return true;
}

void PseudoTerminal::close()
{
    // The notifier goes before the descriptors so it never watches one that is already closed.
    m_notifier.reset();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = -1;
    m_slave = -1;
    // The link stays where it was until a restart points it at the new terminal: a program that
    // retries the path meanwhile finds a dead link, as it would find an unplugged adapter.
}

void PseudoTerminal::write(QByteArrayView bytes)
{
    if (m_master < 0)
        return;
    qsizetype done = 0;
    // A partial write moves done on and the loop retries the rest; a zero return or any error but
    // EINTR gives up.
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return; // full (nobody reads) or hung up: the rest is lost, as on a real line
    }
}

void PseudoTerminal::readMaster()
{
    char buffer[512];
    QByteArray bytes;
    // Everything available is gathered into one received signal, however many 512-byte reads it
    // takes, but a command can still arrive split across notifications.
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN: all read
    }
    if (!bytes.isEmpty())
        emit received(bytes);
}

} // namespace tolvane
