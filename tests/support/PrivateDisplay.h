#pragma once

#include <QProcess>
#include <QString>

namespace zarn::test {

// An X server of the test's own (Xvfb, one screen), for a test that plays a desktop role every
// client on the display would meet: the system tray's manager takes the icons of any application
// on it. Start it, and export it, before the application connects to the display.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();

    bool isValid() const { return !m_name.isEmpty(); }
    // ":<number>"
    QString name() const { return m_name; }
    QString errorString() const { return m_error; }

    // Points this process's DISPLAY at the private server.
    void exportDisplay() const;

private:
    QProcess m_server;
    QString m_name;
    QString m_error;
};

} // namespace zarn::test
