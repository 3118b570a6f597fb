#pragma once

// What the GitHub card and page write: the badges of pull requests, repositories and gathered
// pushes, the symbols, titles and subtitles of lines, relative ages and day headers, the notes about
// what a token reaches, and the card's counters. Pure functions of their arguments, the interface
// locale and the time zone; none reads the store.
#include "modules/github/GitHubModel.h"

#include <QLocale>
#include <QTimeZone>

namespace zarn {

// One small badge at the end of a line.
struct GitHubBadge {
    QString id; // its identity within the line
    QString symbol;
    std::optional<QString> text;
    bool isStrong = false;
    // What a screen reader says; the text when absent.
    std::optional<QString> accessibility;
    bool operator==(const GitHubBadge&) const = default;
};

// State, conflict, failing checks, review, then passing or pending checks; at most two, so a
// problem always outranks the review and the review a good or pending check.
QList<GitHubBadge> pullBadges(const GitHubPullStatus& status);

// The earlier of `date` and `now`, relative to `now`: named where the language has words for near
// days, short units, middle-of-sentence capitals ("il y a 5 min", "hier").
QString gitHubRelativeTime(const QDateTime& date, const QDateTime& now, const QLocale& locale = QLocale());

// "Aujourd'hui", "Hier", or weekday, day and month (no year) in `zone`.
QString gitHubDayLabel(const QDateTime& date, const QDateTime& now, const QTimeZone& zone = QTimeZone::systemTimeZone(),
                       const QLocale& locale = QLocale());

// The last "/"-separated piece (empty pieces dropped); the text itself when there is none.
QString shortRepositoryName(const QString& fullName);

// An activity row's symbol, title, summary of what happened, second line and badges.
QString activitySymbol(const GitHubActivityRow& row);
QString activityTitle(const GitHubActivityRow& row);
QString activitySummary(const GitHubActivityRow& row);
QString activitySubtitle(const GitHubActivityRow& row, const QDateTime& now, const QLocale& locale = QLocale());
QList<GitHubBadge> activityBadges(const GitHubActivityRow& row);

// A pull-request, issue or notification line's symbol: by kind, and by state for pull requests.
QString itemSymbol(const GitHubItem& item);
// "owner/name #12 · @author · il y a 3 h".
QString itemSubtitle(const GitHubItem& item, bool showsAuthor, const QDateTime& now, const QLocale& locale = QLocale());
QString projectSubtitle(const GitHubProject& project, const QDateTime& now, const QLocale& locale = QLocale());
QString repositorySubtitle(const GitHubRepository& repository, const QDateTime& now,
                           const QLocale& locale = QLocale());
// Archived, open issues and pulls, stars: at most two, so the stars go first.
QList<GitHubBadge> repositoryBadges(const GitHubRepository& repository);

// Runs of rows on the same day of `zone`, in row order: one group per run, so a day that comes
// back after another makes a second group.
struct GitHubActivityDay {
    QDate day;
    QList<GitHubActivityRow> rows;
    bool operator==(const GitHubActivityDay&) const = default;
};
QList<GitHubActivityDay> groupActivityByDay(const QList<GitHubActivityRow>& rows,
                                            const QTimeZone& zone = QTimeZone::systemTimeZone());

// How far the token reaches, when it reaches less than everything the user sees on the web.
std::optional<QString> reachNoteText(const std::optional<GitHubAccess>& access);
QString shortfallText(const GitHubAccess::Shortfall& shortfall);
QString hiddenProjectsText(qint64 hidden);
// The scope projects need, or none for a fine-grained token.
QString projectsGapText(const std::optional<QString>& scope);

// A list's count beside its title: plain digits, "+" when the list was cut.
QString countText(qint64 total, bool isFloor);

// One counter of the card.
struct GitHubCounter {
    QString id;
    QString symbol;
    qint64 value = 0;
    bool isFloor = false;
    QString label;

    // The digits, "+" when the count is a lower bound.
    QString valueText() const { return countText(value, isFloor); }
    bool operator==(const GitHubCounter&) const = default;
};
// To review, own pulls, then notifications (or assigned issues when the token cannot read
// notifications); nothing before the first pulls read.
QList<GitHubCounter> counterModels(const std::optional<GitHubPulls>& pulls,
                                   const std::optional<GitHubNotifications>& notifications);

} // namespace zarn
