#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

namespace zarn::test {

// An X server of the test's own (Xvfb, one screen), for a test that plays a desktop role every
// client on the display would meet: the system tray's manager takes the icons of any application
// on it, or that needs a screen of a given size. Start it, and export it, before the application
// connects to the display.
class PrivateDisplay {
public:
    // The screen is 1280 × 800 unless told otherwise: the smallest the application supports.
    explicit PrivateDisplay(QSize screen = {1280, 800});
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
