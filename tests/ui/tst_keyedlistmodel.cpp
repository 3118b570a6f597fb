/*
 * Replaces the rows of a list model as a whole and checks what it tells its views: how many rows
 * were inserted, removed, moved or changed, and that it was never reset. The rows come as
 * shorthand strings which a helper turns into maps, and they pass through setRows() twice, first
 * to fill the model and then to update it under signal spies. Persistent indexes taken in between
 * show whether a surviving row kept its identity. The last test does the same through a QML
 * ListView, where identity means that the delegate item itself survives.
 */
#include "support/QmlFixture.h"
#include "support/ViewQueries.h"
#include "ui/KeyedListModel.h"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using zarn::test::QmlFixture;

namespace {

// "a" is the row keyed a with title "a"; "a=x" gives it the title x.
QList<QVariantMap> rowsOf(const QStringList& shorthands)
{
    QList<QVariantMap> rows;
    for (const QString& shorthand : shorthands) {
        // The key is what stands before the first "=", or the whole string when there is none.
        const QString key = shorthand.section(u'=', 0, 0);
        // Only the first "=" separates: "a=x=y" would give the title "x=y", and "a=" an empty one.
        const QString title = shorthand.contains(u'=') ? shorthand.section(u'=', 1) : key;
        rows.append({{QStringLiteral("id"), key}, {QStringLiteral("title"), title}});
    }
    return rows;
}

} // namespace

class TestKeyedListModel : public QObject {
    Q_OBJECT
private slots:
    // The four numbers count signals, not rows touched. Filling an empty model with a and b
    // expects 2 inserts, so each row is announced on its own; one signal for the whole range would
    // fail.
    void followsNewerRows_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("changed");

        QTest::newRow("the same rows change nothing")
            << QStringList{"a", "b"} << QStringList{"a", "b"} << 0 << 0 << 0 << 0;
        QTest::newRow("from nothing") << QStringList{} << QStringList{"a", "b"} << 2 << 0 << 0 << 0;
        QTest::newRow("to nothing") << QStringList{"a", "b"} << QStringList{} << 0 << 2 << 0 << 0;
        QTest::newRow("one in the middle")
            << QStringList{"a", "c"} << QStringList{"a", "b", "c"} << 1 << 0 << 0 << 0;
        QTest::newRow("one gone") << QStringList{"a", "b", "c"} << QStringList{"a", "c"} << 0 << 1
                                  << 0 << 0;
        QTest::newRow("newest to the top")
            << QStringList{"a", "b", "c"} << QStringList{"c", "a", "b"} << 0 << 0 << 1 << 0;
        // Two moves are enough: c goes to the front, giving c, a, b, then b goes before a.
        QTest::newRow("reversed") << QStringList{"a", "b", "c"} << QStringList{"c", "b", "a"} << 0
                                  << 0 << 2 << 0;
        QTest::newRow("a title changes in place")
            << QStringList{"a", "b"} << QStringList{"a", "b=x"} << 0 << 0 << 0 << 1;
        QTest::newRow("moved and changed")
            << QStringList{"a", "b"} << QStringList{"b=x", "a"} << 0 << 0 << 1 << 1;
        // The rows a and c go, d moves before b, e comes in between and b takes the title x: 2
        // removed, 1 moved, 1 inserted, 1 changed.
        QTest::newRow("all at once")
            << QStringList{"a", "b", "c", "d"} << QStringList{"d", "e", "b=x"} << 1 << 2 << 1 << 1;
        // Keys need not be unique: of the two rows keyed a, one stays and one goes.
        QTest::newRow("a repeated key, fewer")
            << QStringList{"a", "a", "b"} << QStringList{"a", "b"} << 0 << 1 << 0 << 0;
        QTest::newRow("a repeated key, more")
            << QStringList{"a", "b"} << QStringList{"a", "a", "b"} << 1 << 0 << 0 << 0;
    }
    void followsNewerRows()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(int, moved);
        QFETCH(int, changed);

        KeyedListModel model({"id", "title"});
        // Attached before the first fill, so the tester checks the model's consistency through
        // both calls of setRows().
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows(rowsOf(before));

        // Every row that stays keeps its index, which is what keeps its delegate.
        QList<QPersistentModelIndex> kept;
        // The model updates a persistent index when its row moves and invalidates it when its row
        // is removed, so each one follows a row by identity rather than by position.
        for (int row = 0; row < model.count(); ++row)
            kept.append(QPersistentModelIndex(model.index(row)));

        // The spies start after the first fill, so they count only what the second setRows()
        // emits.
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &KeyedListModel::countChanged);
        model.setRows(rowsOf(after));

        QCOMPARE(model.rows(), rowsOf(after));
        QCOMPARE(inserts.size(), inserted);
        QCOMPARE(removes.size(), removed);
        QCOMPARE(moves.size(), moved);
        QCOMPARE(changes.size(), changed);
        QCOMPARE(resets.size(), 0);
        // The count is announced once for a whole update: "all at once" goes from 4 rows to 3
        // through three separate inserts and removes, yet expects one signal.
        QCOMPARE(counts.size(), before.size() == after.size() ? 0 : 1);
        for (int i = 0; i < kept.size(); ++i) {
            // An invalid index belonged to a row that was removed, which has nothing left to
            // compare.
            if (!kept[i].isValid())
                continue;
            const QString key = before[i].section(u'=', 0, 0);
            QCOMPARE(kept[i].data(Qt::UserRole + 1).toString(), key);
        }
    }

    void aChangeNamesOnlyTheRolesThatChanged()
    {
        // Roles are numbered from Qt::UserRole + 1 in the order given here: id is + 1, title + 2
        // and unread + 3.
        KeyedListModel model({"id", "title", "unread"});
        model.setRows({{{"id", 1}, {"title", "Léa"}, {"unread", 0}}});
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        model.setRows({{{"id", 1}, {"title", "Léa"}, {"unread", 2}}});
        QCOMPARE(changes.size(), 1);
        // The third argument of dataChanged is the list of changed roles. An empty list would mean
        // that all of them may have changed, and views would read every one again.
        QCOMPARE(changes[0][2].value<QList<int>>(), QList<int>{Qt::UserRole + 3});
        QCOMPARE(model.data(model.index(0), Qt::UserRole + 3).toInt(), 2);
        QCOMPARE(model.roleNames().value(Qt::UserRole + 2), QByteArray("title"));
    }

    void readsByRowAndKey()
    {
        KeyedListModel model({"id", "title"});
        model.setRows(rowsOf({"a", "b=x"}));
        QCOMPARE(model.get(1).value("title").toString(), QStringLiteral("x"));
        // A row past the end or below zero gives an empty map.
        QVERIFY(model.get(2).isEmpty());
        QVERIFY(model.get(-1).isEmpty());
        QCOMPARE(model.indexOfKey(QStringLiteral("b")), 1);
        QCOMPARE(model.indexOfKey(QStringLiteral("z")), -1);
        QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    }

    // Made in QML and fed a list of maps by a binding, as a view whose rows come from a function of
    // their owner: a refresh that brings the same rows keeps every delegate, a reorder moves them,
    // and only a new key makes a new one.
    void rowsFedFromQmlKeepTheirDelegates()
    {
        QmlFixture view(R"(
import QtQuick
import Zarn.Ui
ListView {
    width: 200; height: 200
    property var face: []
    model: KeyedRows { roles: ["key", "title"]; keyRole: "key"; rows: face }
    delegate: Text { required property string key; required property string title; objectName: key; text: title }
}
)");
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* list = view.root();
        const auto row = [list](const char* key) { return test::findItem(list, QString::fromLatin1(key)); };
        const auto rows = [](const QStringList& keys) {
            QVariantList list;
            for (const QString& key : keys)
                list << QVariantMap{{"key", key}, {"title", key.toUpper()}};
            return list;
        };
        list->setProperty("face", rows({"a", "b", "c"}));
        QTRY_VERIFY(row("c"));
        // A QPointer turns null when its item is destroyed, so a delegate made anew for the same
        // key cannot pass for the old one below.
        QPointer<QQuickItem> a = row("a");
        QPointer<QQuickItem> b = row("b");
        QCOMPARE(a->property("text").toString(), QStringLiteral("A"));

        // The first assignment brings equal rows in a new list; the second reorders a and b, drops
        // c and adds d.
        list->setProperty("face", rows({"a", "b", "c"}));
        list->setProperty("face", rows({"b", "a", "d"}));
        QTRY_VERIFY(row("d"));
        QCOMPARE(row("a"), a.data());
        QCOMPARE(row("b"), b.data());
        QVERIFY(b->y() < a->y());
        // The view may hold on to a delegate it no longer shows, so a hidden c counts as gone.
        QTRY_VERIFY(!row("c") || !row("c")->isVisible());
    }
};

QTEST_MAIN(TestKeyedListModel)
#include "tst_keyedlistmodel.moc"
