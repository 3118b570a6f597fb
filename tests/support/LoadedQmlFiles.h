#pragma once

// The QML files an engine loads from the moment this is watching it: each file is named once, when
// the engine reads it (or finds it compiled ahead) for the first time, not when a type already
// loaded is used again. A test that watches an engine before anything is loaded can tell which
// views a launch compiled and which it left for later.
#include <QMutex>
#include <QMutexLocker>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>

namespace zarn::test {

class LoadedQmlFiles : public QQmlAbstractUrlInterceptor {
public:
    explicit LoadedQmlFiles(QQmlEngine& engine) : m_engine(&engine) { engine.addUrlInterceptor(this); }
    ~LoadedQmlFiles() override
    {
        if (m_engine)
            m_engine->removeUrlInterceptor(this);
    }
    LoadedQmlFiles(const LoadedQmlFiles&) = delete;
    LoadedQmlFiles& operator=(const LoadedQmlFiles&) = delete;

    // Whether a QML file of this name ("FaceLockOverlay.qml") has been loaded, from any folder.
    bool contains(const QString& fileName) const
    {
        const QMutexLocker lock(&m_mutex);
        for (const QString& path : m_files)
            if (path.section(QLatin1Char('/'), -1) == fileName)
                return true;
        return false;
    }
    // The paths loaded so far, in order.
    QStringList files() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_files;
    }

    // Called on the engine's loader thread as well as this one.
    QUrl intercept(const QUrl& url, DataType type) override
    {
        if (type == QmlFile) {
            const QMutexLocker lock(&m_mutex);
            if (!m_files.contains(url.path()))
                m_files << url.path();
        }
        return url;
    }

private:
    QQmlEngine* m_engine;
    mutable QMutex m_mutex;
    QStringList m_files;
};

} // namespace zarn::test
