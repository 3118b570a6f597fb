#pragma once

#include <QByteArray>
#include <QFile>

namespace zarn::testing {

// Whether a library whose file name holds `name` is mapped into this process: for the layers that
// open their libraries on first use.
inline bool isMapped(const QByteArray& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

} // namespace zarn::testing
