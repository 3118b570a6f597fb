#pragma once

#include <QDBusConnection>
#include <QUrl>

#include <functional>

namespace zarn {

// Shows files in the desktop's file manager, selected: org.freedesktop.FileManager1.ShowItems on
// the session bus. Without a file manager on the bus, or when it answers with an error, the
// file's folder is opened instead through `openUrl`.
class FileManager {
public:
    FileManager(QDBusConnection bus, std::function<void(const QUrl&)> openUrl);

    void reveal(const QUrl& file) const;

private:
    QDBusConnection m_bus;
    std::function<void(const QUrl&)> m_openUrl;
};

} // namespace zarn
