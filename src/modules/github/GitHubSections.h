#pragma once

// What each tab of the GitHub page shows, worked out from the store as plain values: the frame's
// state (data, problem or loading) with its banner and single-sign-on note, an empty state, or the
// list's rows (group headers, lines, notes) in order. The views draw these and nothing else.
#include "modules/github/GitHubStore.h"
#include "modules/github/GitHubWording.h"

namespace zarn {

// What a click does.
struct GitHubAction {
    enum class Kind {
        none,
        open,         // opens `url` through the store
        classicToken, // starts replacing the token with a classic one
        changeToken,  // forgets the token and clears the set-up's failure
    };
    Kind kind = Kind::none;
    QUrl url;

    static GitHubAction open(QUrl url) { return {Kind::open, std::move(url)}; }
    bool operator==(const GitHubAction&) const = default;
};

struct GitHubButton {
    QString title;
    QString symbol;
    GitHubAction action;
    bool operator==(const GitHubButton&) const = default;
};

// One row of a tab's list.
struct GitHubRow {
    enum class Kind { header, line, notice };
    Kind kind = Kind::line;
    // Unique within the list: "header:…", "line:…", "notice:…".
    QString key;
    QString symbol;
    // Header: the group's title; line: the first line; notice: the note.
    QString title;
    QString subtitle;
    std::optional<QString> count; // header only
    QList<GitHubBadge> badges;
    bool isDim = false;
    // Line: what a click does; notice: what its button does.
    GitHubAction action;
    std::optional<QString> actionTitle; // notice only
    bool isSpaced = false;              // the reach note keeps 4 points above it
    // The activity row the line shows, which asks for its comparison while on screen.
    QString activityRow;
    bool operator==(const GitHubRow&) const = default;
};

struct GitHubEmptyContent {
    QString title;
    QString message;
    std::optional<QString> glyph;
    QList<GitHubButton> actions;
    bool operator==(const GitHubEmptyContent&) const = default;
};

// The frame's choice, then its content.
struct GitHubTabView {
    enum class State { data, problem, loading };
    State state = State::loading;
    // The problem shown: as the state without data, as a banner over data.
    std::optional<GitHubProblem> problem;
    bool showsBanner = false;
    bool showsSSONote = false;
    // With data: an empty state, or the rows.
    std::optional<GitHubEmptyContent> empty;
    QList<GitHubRow> rows;
    bool operator==(const GitHubTabView&) const = default;
};

// "Autoriser le jeton" for single sign-on, "Changer de jeton" for a refused token; none otherwise.
std::optional<GitHubButton> problemButton(const GitHubProblem& problem, const GitHubLinks& links);

// The tab's frame and content at `now`, with day headers in `zone`.
GitHubTabView buildTab(const GitHubStore& store, GitHubStore::Tab tab, const QDateTime& now,
                       const QTimeZone& zone = QTimeZone::systemTimeZone(), const QLocale& locale = QLocale());

// One pill of the tab bar.
struct GitHubTabItem {
    GitHubStore::Tab tab = GitHubStore::Tab::pulls;
    QString title;
    std::optional<QString> count;
    bool operator==(const GitHubTabItem&) const = default;
};
// The four bars tried from the widest: long titles with counts, long without, short with, short
// without.
QList<QList<GitHubTabItem>> tabBars(const GitHubStore& store);

} // namespace zarn
