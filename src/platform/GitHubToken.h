#pragma once

#include <QString>

namespace zarn {

// The prefixes GitHub gives its tokens: fine-grained personal access, classic personal access,
// OAuth access, user-to-server, server-to-server and refresh tokens.
namespace githubtoken {
inline constexpr char kFineGrainedPrefix[] = "github_pat_";
inline constexpr char kClassicPrefix[] = "ghp_";
inline constexpr char kOAuthPrefix[] = "gho_";
inline constexpr char kUserToServerPrefix[] = "ghu_";
inline constexpr char kServerToServerPrefix[] = "ghs_";
inline constexpr char kRefreshPrefix[] = "ghr_";
} // namespace githubtoken

// Whether the text, trimmed of white space and line breaks at both ends, is wholly one GitHub
// access token: "github_pat_" and at least 22 letters, digits or underscores, or one of "ghp_",
// "gho_", "ghu_", "ghs_", "ghr_" and at least 30 letters or digits. Case-sensitive; a label, a
// second word or any punctuation makes it not a token. Used by the clipboard history, which keeps
// no tokens, and by the GitHub client's token set-up.
bool isGitHubToken(const QString& text);

} // namespace zarn
