// Position rules of the search and jump commands. Text searches count 1-based positions
// (0 meaning "not found"), while the edit buffer counts 0-based offsets.
#pragma once

#include <QString>
#include <optional>

namespace searchrules {

// 1-based position of the first word at or after 1-based position start, 0 when there is
// none. A start below 1 searches from the first character.
int inStr(int start, const QString &text, const QString &word);
// A word of the CR LF text as it reads in a document's own text, where each line break is
// the one character U+2029: a CR LF becomes U+2029, and so do a leading LF (the match then
// starts on the LF, one offset behind where the pattern is found) and a trailing CR.
struct DocumentPattern {
    QString text;
    bool startsOnLf = false;
};
// Nothing when the word cannot occur in CR LF text: a CR or LF that is not part of a line
// break, or a U+2029 (the text spells every line break as CR LF).
std::optional<DocumentPattern> documentPattern(const QString &word);
// How far behind the selection start a repeated search begins, as text: "2" for a
// one-character word (so its own match is passed), else the word's length.
QString distanceFor(const QString &word);
// Length of a song title, given the characters after its opening quote: up to the first
// quote, or all of them when the closing quote is missing.
int titleLength(const QString &afterQuote);
// The line number an answer names; nothing when it is not a whole number of zero or more.
std::optional<int> lineNumber(const QString &answer);

} // namespace searchrules
