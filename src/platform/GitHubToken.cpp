#include "platform/GitHubToken.h"

#include <QRegularExpression>

namespace zarn {

bool isGitHubToken(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(\A(?:github_pat_[A-Za-z0-9_]{22,}|gh[pousr]_[A-Za-z0-9]{30,})\z)"));
    if (!pattern.isValid())
        return false;
    return pattern.match(text.trimmed()).hasMatch();
}

} // namespace zarn
