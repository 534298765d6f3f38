// Matches of the find and replace window: see the header. Matching is QString's, so a
// match is always as long as the word, in either case sensitivity.
#include "editor/TextFinder.h"

namespace {

// False at 0 and at the end of the text, as a break needs a character on both sides.
bool betweenCrAndLf(const QString &text, int offset)
{
    return offset > 0 && offset < text.size() && text[offset - 1] == QLatin1Char('\r')
           && text[offset] == QLatin1Char('\n');
}

} // namespace

TextFinder::TextFinder(const QString &word, Qt::CaseSensitivity sensitivity)
    : m_word(word)
    , m_sensitivity(sensitivity)
{
}

std::optional<TextFinder::Match> TextFinder::next(const QString &text, int from) const
{
    if (const int found = firstFrom(text, from); found >= 0)
        return Match{found, false};
    // Searches the whole text again, so a lone match that lies before from is found and marked as
    // wrapped.
    if (const int found = firstFrom(text, 0); found >= 0)
        return Match{found, true};
    return std::nullopt;
}

std::optional<TextFinder::Match> TextFinder::previous(const QString &text, int before) const
{
    if (const int found = lastEndingBy(text, before); found >= 0)
        return Match{found, false};
    if (const int found = lastEndingBy(text, int(text.size())); found >= 0)
        return Match{found, true};
    return std::nullopt;
}

bool TextFinder::isMatchAt(const QString &text, int offset) const
{
    return !m_word.isEmpty() && offset >= 0 && offset + length() <= text.size()
           && QStringView(text).mid(offset, length()).compare(m_word, m_sensitivity) == 0
           && fitsLineBreaks(text, offset);
}

QList<int> TextFinder::all(const QString &text) const
{
    QList<int> offsets;
    // Going on at the end of each match keeps matches from overlapping. An empty word gives -1 at
    // once, so the step is never zero.
    for (int found = firstFrom(text, 0); found >= 0; found = firstFrom(text, found + length()))
        offsets.append(found);
    return offsets;
}

int TextFinder::firstFrom(const QString &text, int from) const
{
    if (m_word.isEmpty())
        return -1;
    // A negative from would count from the end of the text, so it is raised to 0. A rejected match
    // is passed by one character only: for the word LF in CR LF LF, offset 1 is rejected and 2 is
    // returned.
    for (qsizetype at = text.indexOf(m_word, qMax(0, from), m_sensitivity); at >= 0;
         at = text.indexOf(m_word, at + 1, m_sensitivity)) {
        if (fitsLineBreaks(text, int(at)))
            return int(at);
    }
    return -1;
}

int TextFinder::lastEndingBy(const QString &text, int before) const
{
    // lastIndexOf counts a negative start from the end of the text, so none is passed.
    if (m_word.isEmpty())
        return -1;
    // The latest start whose match still ends by before: 7 for a word of 3 and before 10. When the
    // word does not fit, the start is negative and the loop is skipped.
    for (qsizetype at = qMin(before, int(text.size())) - length(); at >= 0; --at) {
        at = text.lastIndexOf(m_word, at, m_sensitivity);
        if (at < 0)
            return -1;
        if (fitsLineBreaks(text, int(at)))
            return int(at);
    }
    return -1;
}

bool TextFinder::fitsLineBreaks(const QString &text, int offset) const
{
    return !betweenCrAndLf(text, offset) && !betweenCrAndLf(text, offset + length());
}
