/*
 * Starts an Xvfb server for the object's lifetime and learns its display name from what it prints.
 * The constructor blocks until the number arrives or the attempt fails, leaving either m_name or
 * m_error set. exportDisplay then changes this process's environment, so it affects only what
 * reads DISPLAY afterwards.
 */
#include "PrivateDisplay.h"

#include "PrivateSession.h"

#include <QElapsedTimer>

namespace zarn::test {

PrivateDisplay::PrivateDisplay(QSize screen)
{
    // The server picks a free display number and writes it on the descriptor given: its output.
    m_server.setProgram(QStringLiteral("Xvfb"));
    m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                           QStringLiteral("0"),
                           QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp")});
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(QIODevice::ReadOnly);
    if (!m_server.waitForStarted(5000)) {
        m_error = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
        return;
    }
    QElapsedTimer waited;
    waited.start();
    // Waits for a whole line, so that a number is not read half-written; a server that exits or 10
    // seconds end the wait.
    while (!m_server.canReadLine() && m_server.state() == QProcess::Running && waited.elapsed() < 10000)
        m_server.waitForReadyRead(100);
    // The line "99" gives the name ":99"; an empty line does not parse and leads to the error.
    bool number = false;
    const QString line = QString::fromLatin1(m_server.readLine()).trimmed();
    line.toUInt(&number);
    if (number)
        m_name = u':' + line;
    else
        m_error = QStringLiteral("Xvfb printed no display number");
}

PrivateDisplay::~PrivateDisplay() { stopProcess(m_server); }

void PrivateDisplay::exportDisplay() const { qputenv("DISPLAY", m_name.toLatin1()); }

} // namespace zarn::test
