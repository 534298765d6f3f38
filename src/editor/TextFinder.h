// Where the find and replace window finds its word in the CR LF text of the document:
// forward and backward, going round the ends of the text when nothing lies ahead, and every
// match for a replace all. A match never begins or ends between the CR and the LF of a line
// break, so a replacement never splits one.
#pragma once

#include <QList>
#include <QString>
#include <optional>

class TextFinder {
public:
    struct Match {
        int offset = 0;
        bool wrapped = false; // found only by going on from the other end of the text
    };

    TextFinder(const QString &word, Qt::CaseSensitivity sensitivity);

    // Length of every match; an empty word matches nowhere.
    int length() const { return int(m_word.size()); }

    // The first match at or after offset from; failing that, the first of the text.
    std::optional<Match> next(const QString &text, int from) const;
    // The last match that ends at or before offset before; failing that, the last of the text.
    std::optional<Match> previous(const QString &text, int before) const;
    // Whether a match begins at offset.
    bool isMatchAt(const QString &text, int offset) const;
    // Every match from the start of the text, each one beginning after the one before it
    // ends (in "aaa" the word "aa" matches once).
    QList<int> all(const QString &text) const;

private:
    // -1 when there is none.
    int firstFrom(const QString &text, int from) const;
    int lastEndingBy(const QString &text, int before) const;
    bool fitsLineBreaks(const QString &text, int offset) const;

    QString m_word;
    Qt::CaseSensitivity m_sensitivity;
};
