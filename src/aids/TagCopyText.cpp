// The tag copy texts: see the header.
#include "aids/TagCopyText.h"

#include "aids/TagCopyTables.h"

namespace tagCopyText {

using namespace tagCopy::marks;

// Joins field texts and marks into the strings that frmHCopy copies when a button is clicked. The
// functions keep no state and depend only on their arguments and the fixed marks, so an empty
// field simply contributes nothing.
QString marked(const QString &mark, const QString &field)
{
    return mark + field;
}

QString memberDeclaration(const QString &member, const QString &program)
{
    // The parameter hides the mark of the same name, so the marks are written with their full
    // qualification.
    return tagCopy::marks::member + member + QLatin1Char(' ') + tagCopy::marks::program + program;
}

QString note(const Note &fields)
{
    return fields.letter + fields.length + fields.option + fields.lengthSpecification + fields.staccato;
}

QString group(const QString &opening, const QString &notes, const QString &closing, const QString &length)
{
    return opening + notes + closing + length;
}

QString chordName(const ChordName &fields)
{
    // Root "C", quality "m7" and length "4" with the rest empty give 'Cm7()'4.
    return chordQuote + fields.root + fields.quality + fields.inversion + tensionOpen + fields.tension
        + tensionClose + fields.slashBass + chordQuote + fields.length;
}

QString command(const QString &command, const QString &parameter)
{
    return command + quote + parameter + quote;
}

QString macroDefinition(const QString &name, const QString &content, const QString &count)
{
    return macroName + name + braceOpen + content + braceClose + count;
}

QString macroExpansion(const QString &name, const QString &count)
{
    // The opening mark already holds both "$" and "{", so only the name and the closing brace
    // follow.
    return expansionOpen + name + braceClose + count;
}

QString anonymousMacro(const QString &content, const QString &count)
{
    return braceOpen + content + braceClose + count;
}

} // namespace tagCopyText
