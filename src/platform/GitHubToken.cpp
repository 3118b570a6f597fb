/*
 * Tests a text against one pattern built from the header's prefixes and tied to both ends of the
 * text, so a token inside a longer text does not match.
 */
#include "platform/GitHubToken.h"

#include <QRegularExpression>

namespace zarn {

bool isGitHubToken(const QString& text)
{
    using namespace githubtoken;
    // Static, so it is built on the first call only.
    static const QRegularExpression pattern(
        QStringLiteral(R"(\A(?:%1[A-Za-z0-9_]{22,}|(?:%2|%3|%4|%5|%6)[A-Za-z0-9]{30,})\z)")
            .arg(QLatin1String(kFineGrainedPrefix), QLatin1String(kClassicPrefix), QLatin1String(kOAuthPrefix),
                 QLatin1String(kUserToServerPrefix), QLatin1String(kServerToServerPrefix),
                 QLatin1String(kRefreshPrefix)));
    if (!pattern.isValid())
        return false;
    // Trimming comes first: the pattern itself admits no white space.
    return pattern.match(text.trimmed()).hasMatch();
}

} // namespace zarn
