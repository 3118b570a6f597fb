// Precompiled Qt headers shared by every area.
#pragma once
#ifdef __cplusplus
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QList>
#include <QtCore/QVariant>
#include <QtCore/QHash>
#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#endif
