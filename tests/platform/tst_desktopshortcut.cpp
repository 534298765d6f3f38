// The desktop entry written as the program's desktop shortcut.
#include "platform/DesktopShortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using platform::createDesktopShortcut;
using platform::desktopExecValue;

// Calls createDesktopShortcut on folders below one temporary directory, reads the written entry
// back from disk and checks its keys, its mode and what else lies in the folder. Refusals are
// checked by the return value and by the reason handed back through the error pointer. The tests
// share m_dir, so those that write a shortcut take a subfolder of their own and do not depend on
// each other's order. Quoting of the Exec value is checked without files, by a table of paths fed
// to desktopExecValue.
class tst_desktopshortcut : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void writesAnExecutableEntry();
    void createsMissingDesktopFolder();
    void replacesAnOldEntry();
    void refusesNamesWithSlash();
    void failsWhenFolderCannotBeMade();
    void execQuoting_data();
    void execQuoting();

private:
    static QMap<QString, QString> readEntry(const QString &path);

    QTemporaryDir m_dir;
};

void tst_desktopshortcut::initTestCase()
{
    // When this check fails, Qt Test runs none of the test functions, so they can rely on m_dir.
    QVERIFY(m_dir.isValid());
}

// Gives back an empty map when the file cannot be opened or does not begin with the group header,
// so the callers' comparisons then fail on missing values.
QMap<QString, QString> tst_desktopshortcut::readEntry(const QString &path)
{
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.value(0) != QLatin1String("[Desktop Entry]"))
        return keys;
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Splits at the first equals sign, so a value may hold further ones. A line without one
        // (-1) or with nothing before it (0) is passed over, which also skips the header.
        if (equals > 0)
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

void tst_desktopshortcut::writesAnExecutableEntry()
{
    const QString desktop = m_dir.filePath(QStringLiteral("desktop"));
    QVERIFY(QDir().mkpath(desktop));
    QString error;
    QVERIFY(createDesktopShortcut(desktop, QStringLiteral("Quillnote"),
                                  QStringLiteral("/opt/quill note/quillnote"), &error));
    QVERIFY(error.isEmpty());

    const QString path = desktop + QStringLiteral("/Quillnote.desktop");
    const QMap<QString, QString> keys = readEntry(path);
    QCOMPARE(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(keys.value(QStringLiteral("Name")), QStringLiteral("Quillnote"));
    // A song dropped on the shortcut is opened.
    QCOMPARE(keys.value(QStringLiteral("Exec")), QStringLiteral("\"/opt/quill note/quillnote\" %f"));
    QCOMPARE(keys.value(QStringLiteral("Terminal")), QStringLiteral("false"));
    QCOMPARE(keys.value(QStringLiteral("Categories")),
             QStringLiteral("AudioVideo;Audio;TextEditor;"));

    // Qt also reports the rights of the current user as separate flags. Masking with modeBits
    // leaves the nine owner, group and other bits, which must come to 0755.
    const QFileDevice::Permissions mode = QFileInfo(path).permissions();
    const QFileDevice::Permissions expected = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    QCOMPARE(mode & modeBits, expected);
    QCOMPARE(QDir(desktop).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Quillnote.desktop"}); // no temporary file left behind
}

void tst_desktopshortcut::createsMissingDesktopFolder()
{
    // Neither "new" nor "Desktop" exists yet, so two levels have to be made.
    const QString desktop = m_dir.filePath(QStringLiteral("new/Desktop"));
    QVERIFY(createDesktopShortcut(desktop, QStringLiteral("Quillnote"), QStringLiteral("/bin/q")));
    QCOMPARE(readEntry(desktop + QStringLiteral("/Quillnote.desktop")).value(QStringLiteral("Exec")),
             QStringLiteral("/bin/q %f"));
}

void tst_desktopshortcut::replacesAnOldEntry()
{
    const QString desktop = m_dir.filePath(QStringLiteral("again"));
    QVERIFY(createDesktopShortcut(desktop, QStringLiteral("Quillnote"), QStringLiteral("/old")));
    QVERIFY(createDesktopShortcut(desktop, QStringLiteral("Quillnote"), QStringLiteral("/new")));
    const QMap<QString, QString> keys = readEntry(desktop + QStringLiteral("/Quillnote.desktop"));
    QCOMPARE(keys.value(QStringLiteral("Exec")), QStringLiteral("/new %f"));
    QVERIFY(QFileInfo(desktop + QStringLiteral("/Quillnote.desktop")).isExecutable());
}

void tst_desktopshortcut::refusesNamesWithSlash()
{
    QString error;
    // The folder itself exists, so the name is what must be refused: joined to the path it would
    // lead out of m_dir.
    QVERIFY(!createDesktopShortcut(m_dir.path(), QStringLiteral("../Quillnote"),
                                   QStringLiteral("/bin/q"), &error));
    QVERIFY(!error.isEmpty());
}

void tst_desktopshortcut::failsWhenFolderCannotBeMade()
{
    // A plain file where a parent folder is needed stops the folder from being made whatever
    // rights the user has, root included.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    QVERIFY(!createDesktopShortcut(blocker + QStringLiteral("/Desktop"), QStringLiteral("Quillnote"),
                                   QStringLiteral("/bin/q"), &error));
    // The first run shows this reason to the user.
    QCOMPARE(error, QStringLiteral("フォルダ %1 を作成できません").arg(blocker + QStringLiteral("/Desktop")));
}

// The exec column holds the quoted program alone; the " %f" seen in the written entries is not
// part of what desktopExecValue returns.
void tst_desktopshortcut::execQuoting_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");

    QTest::newRow("plain") << "/usr/bin/quillnote" << "/usr/bin/quillnote";
    QTest::newRow("blank") << "/opt/my apps/quillnote" << "\"/opt/my apps/quillnote\"";
    QTest::newRow("reserved character") << "/opt/a&b/q" << "\"/opt/a&b/q\"";
    // Inside quotes " ` $ \ take a backslash; the string escape then doubles every backslash.
    QTest::newRow("quote") << "/opt/a\"b/q" << "\"/opt/a\\\\\"b/q\"";
    QTest::newRow("dollar and backtick") << "/opt/$x`y/q" << "\"/opt/\\\\$x\\\\`y/q\"";
    // One backslash becomes two by the quoting and four by the string escape; the C++ literal
    // doubles them once more to eight.
    QTest::newRow("backslash") << "/opt/a\\b/q" << "\"/opt/a\\\\\\\\b/q\"";
    // A percent sign would otherwise start a field code such as %f. Doubling it does not by itself
    // call for quotes.
    QTest::newRow("percent is doubled") << "/opt/100%/q" << "/opt/100%%/q";
    QTest::newRow("non-ASCII") << "/home/ユーザー/quillnote" << "/home/ユーザー/quillnote";
}

void tst_desktopshortcut::execQuoting()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QCOMPARE(desktopExecValue(program), exec);
}

QTEST_GUILESS_MAIN(tst_desktopshortcut)
#include "tst_desktopshortcut.moc"
