// The settings file "quill.ini": no cache, so a value written anywhere is read everywhere.
// Values the file refused live on in memory until the program ends.
#include "platform/Settings.h"

#include "core/Version.h"
#include "platform/IniFile.h"
#include "platform/Platform.h"

#include <QHash>
#include <QSet>

namespace {

// Per settings file: whether its trouble has been told, and the values it did not take.
struct Unstored {
    QSet<QString> told;
    QHash<QString, QHash<QString, QString>> values;
};

Unstored &unstored()
{
    static Unstored state;
    return state;
}

// Names match as the file matches them: without end blanks and ASCII case.
QString entryName(const QString &section, const QString &key)
{
    QString name = section.trimmed() + QLatin1Char('\n') + key.trimmed();
    for (QChar &c : name) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return name;
}

void tellOnce(const QString &path, const QString &what, QString reason)
{
    // The reason goes in brackets, which end the sentence themselves.
    if (reason.endsWith(u'。'))
        reason.chop(1);
    if (!unstored().told.contains(path)) {
        unstored().told.insert(path);
        platform::dialogs().message(
            nullptr, {QStringLiteral("設定ファイル ") + path + what + QStringLiteral("（") + reason
                          + QStringLiteral("）。\r\n設定は保存されず、終了するまでの間だけ使われます。"),
                      quill::programTitle(), platform::MessageIcon::Warning, platform::MessageButtons::Ok,
                      std::nullopt});
    }
}

} // namespace

QString settingsFilePath()
{
    return platform::paths().settingsFolder() + QStringLiteral("quill.ini");
}

QString ReadSetting(const QString &section, const QString &key)
{
    const QString path = settingsFilePath();
    const auto kept = unstored().values.constFind(path);
    if (kept != unstored().values.cend()) {
        const auto value = kept->constFind(entryName(section, key));
        if (value != kept->cend())
            return platform::IniFile::asRead(*value);
    }
    QString error;
    const QString value = platform::IniFile(path).read(section, key, &error);
    if (!error.isEmpty())
        tellOnce(path, QStringLiteral(" を読み込めません"), error);
    return value;
}

bool WriteSetting(const QString &section, const QString &key, const QString &value)
{
    const QString path = settingsFilePath();
    QString error;
    const bool written = platform::IniFile(path).write(section, key, value, &error);
    if (written) {
        unstored().values[path].remove(entryName(section, key));
    } else if (!error.isEmpty()) {
        unstored().values[path].insert(entryName(section, key), value);
        tellOnce(path, QStringLiteral(" に保存できません"), error);
    }
    return written;
}
