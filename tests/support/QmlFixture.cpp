/*
 * Builds one QML item, from inline text or from a URL, and shows it in a window of its size. Both
 * constructors end in load, where empty text selects the URL; a component that gives no item
 * leaves m_root null and the reason in m_errors.
 */
#include "QmlFixture.h"

#include <QQmlComponent>
#include <QTest>

namespace zarn::test {

QmlFixture::QmlFixture(const QByteArray& qml, const QVariantMap& properties)
{
    load(qml, QUrl(QStringLiteral("qrc:/test/inline.qml")), properties);
}

QmlFixture::QmlFixture(const QUrl& url, const QVariantMap& properties) { load({}, url, properties); }

QmlFixture::~QmlFixture()
{
    // The root goes first, while the window's content item that shows it and the engine its
    // bindings run in still exist.
    delete m_root;
    m_window.reset();
    m_engine.reset();
}

void QmlFixture::load(const QByteArray& qml, const QUrl& url, const QVariantMap& properties)
{
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(m_engine.get());
    if (qml.isEmpty())
        component.loadUrl(url);
    else
        component.setData(qml, url);
    QObject* object = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
    m_root = qobject_cast<QQuickItem*>(object);
    if (!m_root) {
        // A root that is not an Item is freed here; deleting null does nothing.
        delete object;
        m_errors = component.errorString().toUtf8();
        if (m_errors.isEmpty())
            m_errors = "the component's root is not an Item";
        return;
    }
    m_window = std::make_unique<QQuickWindow>();
    m_root->setParentItem(m_window->contentItem());
    m_window->resize(qMax(1, int(m_root->width())), qMax(1, int(m_root->height())));
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        m_errors = "the window was never exposed";
}

} // namespace zarn::test
