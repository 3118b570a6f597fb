#pragma once

#include "platform/Cancellation.h"

#include <QByteArray>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

class QNetworkAccessManager;

namespace zarn {

// Covers are read only up to this size, from files and from the web.
inline constexpr qint64 kMaxArtworkBytes = 20 * 1024 * 1024;
// How long a cover download may go without receiving anything before it counts as failed.
inline constexpr int kCoverDownloadTimeoutMs = 15000;

// Downloads a cover from an http or https address, never holding more than `limit` bytes of it:
// an answer whose announced length is larger is dropped at its headers, and one that sends more
// than it announced (or announced nothing) is dropped as soon as the bytes received pass the
// limit. The address comes from another program, so none of this trusts it. Nothing for any
// other scheme, a failed or refused request, an answer that is too large, or a cancelled token.
// Main thread.
QCoro::Task<std::optional<QByteArray>> downloadCover(QNetworkAccessManager& network, QUrl url,
                                                     qint64 limit = kMaxArtworkBytes, CancelToken token = {});

} // namespace zarn
