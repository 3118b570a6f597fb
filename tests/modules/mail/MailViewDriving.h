#pragma once

// What the Mail tests over a real client do with the card and the page: find the items shown under
// a name, read their texts, click one, keep a picture of the view.
#include "support/AppDriving.h"
#include "support/QmlFixture.h"
#include "support/Screenshots.h"

#include <QTest>

namespace zarn::test {

inline QList<QQuickItem*> shownItems(QmlFixture& view, const char* name)
{
    return shownNamed(view.window(), QString::fromLatin1(name));
}

inline QStringList texts(QmlFixture& view, const char* name)
{
    QStringList found;
    for (QQuickItem* item : shownItems(view, name))
        found.append(item->property("text").toString());
    return found;
}

inline void click(QmlFixture& view, QQuickItem* item)
{
    QTest::mouseClick(&view.window(), Qt::LeftButton, {}, item->mapToScene(QPointF(20, 10)).toPoint());
}

inline void keepPicture(QmlFixture& view, const QString& name)
{
    view.window().setColor(QColor::fromRgbF(0.06f, 0.06f, 0.07f));
    QVERIFY(view.window().grabWindow().save(screenshotFolder() + u'/' + name + QStringLiteral(".png")));
}

} // namespace zarn::test
