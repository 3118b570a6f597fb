#pragma once

// The folders of an application a bench starts: its settings, data, caches and state under one
// folder of the bench's own. It must neither read nor write over those of whoever runs the bench
// (their clipboard history, the modules' stores), and its figures must not depend on them.
#include <QDir>
#include <QProcessEnvironment>

namespace zarn::bench {

inline void hostIn(QProcessEnvironment& environment, const QString& folder)
{
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(variable), path);
    }
}

} // namespace zarn::bench
