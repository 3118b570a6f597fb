#include "ui/KeyedListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;

namespace {

// "a" is the row keyed a with title "a"; "a=x" gives it the title x.
QList<QVariantMap> rowsOf(const QStringList& shorthands)
{
    QList<QVariantMap> rows;
    for (const QString& shorthand : shorthands) {
        const QString key = shorthand.section(u'=', 0, 0);
        const QString title = shorthand.contains(u'=') ? shorthand.section(u'=', 1) : key;
        rows.append({{QStringLiteral("id"), key}, {QStringLiteral("title"), title}});
    }
    return rows;
}

} // namespace

class TestKeyedListModel : public QObject {
    Q_OBJECT
private slots:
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
        QTest::newRow("reversed") << QStringList{"a", "b", "c"} << QStringList{"c", "b", "a"} << 0
                                  << 0 << 2 << 0;
        QTest::newRow("a title changes in place")
            << QStringList{"a", "b"} << QStringList{"a", "b=x"} << 0 << 0 << 0 << 1;
        QTest::newRow("moved and changed")
            << QStringList{"a", "b"} << QStringList{"b=x", "a"} << 0 << 0 << 1 << 1;
        QTest::newRow("all at once")
            << QStringList{"a", "b", "c", "d"} << QStringList{"d", "e", "b=x"} << 1 << 2 << 1 << 1;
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
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows(rowsOf(before));

        // Every row that stays keeps its index, which is what keeps its delegate.
        QList<QPersistentModelIndex> kept;
        for (int row = 0; row < model.count(); ++row)
            kept.append(QPersistentModelIndex(model.index(row)));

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
        QCOMPARE(counts.size(), before.size() == after.size() ? 0 : 1);
        for (int i = 0; i < kept.size(); ++i) {
            if (!kept[i].isValid())
                continue;
            const QString key = before[i].section(u'=', 0, 0);
            QCOMPARE(kept[i].data(Qt::UserRole + 1).toString(), key);
        }
    }

    void aChangeNamesOnlyTheRolesThatChanged()
    {
        KeyedListModel model({"id", "title", "unread"});
        model.setRows({{{"id", 1}, {"title", "Léa"}, {"unread", 0}}});
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        model.setRows({{{"id", 1}, {"title", "Léa"}, {"unread", 2}}});
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][2].value<QList<int>>(), QList<int>{Qt::UserRole + 3});
        QCOMPARE(model.data(model.index(0), Qt::UserRole + 3).toInt(), 2);
        QCOMPARE(model.roleNames().value(Qt::UserRole + 2), QByteArray("title"));
    }

    void readsByRowAndKey()
    {
        KeyedListModel model({"id", "title"});
        model.setRows(rowsOf({"a", "b=x"}));
        QCOMPARE(model.get(1).value("title").toString(), QStringLiteral("x"));
        QVERIFY(model.get(2).isEmpty());
        QVERIFY(model.get(-1).isEmpty());
        QCOMPARE(model.indexOfKey(QStringLiteral("b")), 1);
        QCOMPARE(model.indexOfKey(QStringLiteral("z")), -1);
        QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    }
};

QTEST_GUILESS_MAIN(TestKeyedListModel)
#include "tst_keyedlistmodel.moc"
