#pragma once
// PseudoTerminal: the device end of a simulated serial instrument. It opens a pseudo-terminal
// pair and keeps both ends; the program opens the other end by its path, through the same
// QSerialPort code as a real adapter. With a link path, a symbolic link of that name points at
// the terminal, so a simulator restarted on the same path is the same "port" to the program,
// like an instrument plugged back in.
//
// Closing hangs the terminal up: a program that has it open sees the device vanish.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace tolvane {

class PseudoTerminal : public QObject {
    Q_OBJECT
public:
    explicit PseudoTerminal(QString linkPath = {}, QObject* parent = nullptr);
    ~PseudoTerminal() override;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // False with errorText() when no terminal could be had or the link not made.
    bool open();
    void close();
    bool isOpen() const { return m_master >= 0; }

    // What the program opens: the link when there is one, else the terminal itself.
    QString devicePath() const;
    QString terminalPath() const { return m_terminalPath; }
    QString errorText() const { return m_errorText; }

    // Bytes the instrument sends. Dropped, not blocked on, when nobody reads the port and the
    // terminal's buffer is full.
    void write(QByteArrayView bytes);

signals:
    // Bytes the program sent to the instrument.
    void received(const QByteArray& bytes);

private:
    void readMaster();

    QString m_linkPath;
    QString m_terminalPath;
    QString m_errorText;
    int m_master = -1;
    int m_slave = -1; // kept open, so the master does not read end-of-file while no program has the port
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace tolvane
