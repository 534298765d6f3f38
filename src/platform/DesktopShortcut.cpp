// Desktop entries are UTF-8 key files; launchers start them only when they are executable.
#include "platform/DesktopShortcut.h"

#include "platform/FileWriting.h"

#include <QDir>

namespace platform {
namespace {

// Builds the text of a desktop entry and writes it as an executable file. The target path goes
// through three layers in a fixed order: quoting for the Exec line, doubling of percent signs,
// then the string escapes of key files. A reader undoes them in reverse, so changing the order
// changes the path that is started.
bool needsQuoting(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // Without quotes an empty argument would vanish from the line.
    if (argument.isEmpty())
        return true;
    for (const QChar c : argument) {
        if (reserved.contains(c))
            return true;
    }
    return false;
}

QString quoteArgument(const QString &argument)
{
    if (!needsQuoting(argument))
        return argument;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        // These four stay special inside double quotes; the other reserved characters need only
        // the quotes.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The general string escapes of key files, applied after the Exec quoting.
QString escapeStringValue(const QString &value)
{
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': escaped += QLatin1String("\\\\"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        case '\t': escaped += QLatin1String("\\t"); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QString desktopExecValue(const QString &program)
{
    // /opt/a$b becomes "/opt/a\$b" here, and the last step doubles the backslash: "/opt/a\\$b".
    QString argument = quoteArgument(program);
    argument.replace(QLatin1Char('%'), QLatin1String("%%")); // "%" starts a field code
    return escapeStringValue(argument);
}

bool createDesktopShortcut(const QString &desktopFolder, const QString &name,
                           const QString &target, QString *error)
{
    // A slash would make the name a path leading out of desktopFolder. The name only forms the
    // file name; the entry's Name= is fixed.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return fail(error, QStringLiteral("ショートカットの名前 %1 は使えません").arg(name));
    if (!QDir().mkpath(desktopFolder))
        return fail(error, QStringLiteral("フォルダ %1 を作成できません").arg(desktopFolder));

    // arg() replaces only numbered markers, so %f stays for the launcher to fill with the dropped
    // file.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Version=1.0\n"
                                         "Type=Application\n"
                                         "Name=Quillnote\n"
                                         "Exec=%1 %f\n"
                                         "Icon=quillnote\n"
                                         "Terminal=false\n"
                                         "Categories=AudioVideo;Audio;TextEditor;\n")
                              .arg(desktopExecValue(target));

    const QString path = QDir(desktopFolder).filePath(name + QLatin1String(".desktop"));
    // Desktops start only entries their owner may run.
    WriteOptions options;
    // Octal; set explicitly, so the umask takes nothing away.
    options.mode = 0755;
    return writeWholeFile(path, entry.toUtf8(), error, options);
}

} // namespace platform
