#pragma once

#include <QByteArray>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace zarn::test {

// Loads one QML component into a shown QQuickWindow sized to it, so a view test is one line:
//     QmlFixture view("import QtQuick\nRectangle { width: 10; height: 10 }");
//     QVERIFY2(view.isReady(), view.errors());
// Initial properties set required properties. The engine imports the application's QML modules.
class QmlFixture {
public:
    explicit QmlFixture(const QByteArray& qml, const QVariantMap& properties = {});
    explicit QmlFixture(const QUrl& url, const QVariantMap& properties = {});
    ~QmlFixture();

    bool isReady() const { return m_root != nullptr; }
    // What the engine reported while loading, one error a line.
    const char* errors() const { return m_errors.constData(); }

    QQmlEngine& engine() { return *m_engine; }
    QQuickWindow& window() { return *m_window; }
    QQuickItem* root() const { return m_root; }

    // The first descendant of the root (or the root itself) with this objectName.
    template<typename T = QQuickItem>
    T* find(const QString& objectName) const
    {
        if (!m_root)
            return nullptr;
        if (m_root->objectName() == objectName)
            return qobject_cast<T*>(m_root);
        return m_root->findChild<T*>(objectName);
    }

private:
    void load(const QByteArray& qml, const QUrl& url, const QVariantMap& properties);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem* m_root = nullptr;
    QByteArray m_errors;
};

} // namespace zarn::test
