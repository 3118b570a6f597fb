#pragma once

// A test whose functions are shared among several runs of its program side by side, each run told
// its part by ZARN_TEST_SHARD ("<index>/<count>"): a function belongs to the run whose index is its
// place among the test's functions, modulo the count. Without the variable, or with one that makes
// no sense, every function is this run's.
#include <QByteArray>
#include <QMetaMethod>
#include <QObject>
#include <QStringList>

namespace zarn::test {

inline bool inThisShard(const QObject& test, const char* function)
{
    const QStringList parts = qEnvironmentVariable("ZARN_TEST_SHARD").split(u'/');
    bool indexRead = false;
    bool countRead = false;
    const int index = parts.value(0).toInt(&indexRead);
    const int count = parts.value(1).toInt(&countRead);
    if (parts.size() != 2 || !indexRead || !countRead || count < 2 || index < 0 || index >= count)
        return true;
    const QMetaObject* meta = test.metaObject();
    int place = 0;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QByteArray name = method.name();
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private
            || name == "initTestCase" || name == "cleanupTestCase" || name == "init" || name == "cleanup"
            || name.endsWith("_data"))
            continue;
        if (name == function)
            return place % count == index;
        ++place;
    }
    return true;
}

} // namespace zarn::test
