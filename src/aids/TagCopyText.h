// The texts the tag copy builder puts on the clipboard, each a plain concatenation of fixed
// marks and field texts taken unchanged: nothing is trimmed, checked or expanded.
#pragma once

#include <QString>

namespace tagCopyText {

// Tabs 1 to 3: a row's mark followed by its field.
QString marked(const QString &mark, const QString &field);

// "@A P001": one blank always stands between the member and "P".
QString memberDeclaration(const QString &member, const QString &program);

struct Note {
    QString letter;
    QString length;
    QString option;
    QString lengthSpecification;
    QString staccato;
};
QString note(const Note &fields);

// A chord or tuplet; the opening and closing marks are taken as chosen, even mismatched.
QString group(const QString &opening, const QString &notes, const QString &closing, const QString &length);

struct ChordName {
    QString root;
    QString quality;
    QString inversion;
    QString tension;
    QString slashBass;
    QString length;
};
// The chord-name notation, never expanded into notes; the tension's parentheses are always
// written, also around an empty tension.
QString chordName(const ChordName &fields);

QString command(const QString &command, const QString &parameter);

// The repeat count follows the closing brace directly.
QString macroDefinition(const QString &name, const QString &content, const QString &count);
QString macroExpansion(const QString &name, const QString &count);
QString anonymousMacro(const QString &content, const QString &count);

} // namespace tagCopyText
