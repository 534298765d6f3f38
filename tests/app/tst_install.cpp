// Tests of what ships with the program: the help files beside the built binary (the CP932
// Readme with CR LF, UTF-8 HTML pages whose links resolve and which name every command of the
// main window), the desktop entry and MIME type, and a real "cmake --install" into a
// temporary prefix whose launcher reaches the program beside its help files and whose
// desktop entry the desktop's own tools name as the program for MUSE files.
#include "app/Form1.h"
#include "core/Cp932.h"
#include "platform/AppValues.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QXmlStreamReader>
#include <QtTest>

#include <filesystem>

namespace {

// The install test compares each of these byte for byte between the installed folder and the
// build's, so a new help file is covered there only once it is listed here.
const QStringList helpFiles = {QStringLiteral("quillhelp.html"), QStringLiteral("taghelp.html"),
                               QStringLiteral("Readme.txt")};

// Gives the path of a file in the source tree. The folder is a string literal from the build
// joined to "/" at compile time, so relative must not begin with a slash.
QString sourcePath(const QString &relative)
{
    return QStringLiteral(QUILL_SOURCE_DIR "/") + relative;
}

// The folder of the built program, where it looks for its help files.
QString programFolder()
{
    // The result ends in a slash, so callers append a bare file name.
    return QFileInfo(qEnvironmentVariable("QUILL_BINARY")).absolutePath() + QLatin1Char('/');
}

// Ends the whole test program when the file can't be opened, so callers use the result unchecked.
// A test that should fail on its own for a missing file has to look for it first, as
// helpFilesBesideProgram does.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Sets *ok to false when the bytes hold an invalid UTF-8 sequence. QString::fromUtf8 would put
// replacement characters there and report nothing, so tests of the encoding itself come through
// here.
QString strictUtf8(const QByteArray &bytes, bool *ok)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder returns a proxy that does its work on conversion to QString, so the type is
    // spelled out and hasError() is asked only afterwards.
    const QString text = decoder(bytes);
    *ok = !decoder.hasError();
    return text;
}

// Drops the tags and decodes the entities, so a phrase is found even where markup splits it or a
// quote is written as an entity, and text inside attributes doesn't count as seen.
QString visibleText(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

// Takes its own copy because remove() works in place. "元に戻す(&Z)" becomes "元に戻す(Z)", which is how
// the guide has to write it.
QString withoutAccelerator(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// Appends the captions depth first, a submenu's own caption before those of its entries. The list
// is only added to, so several menus can be gathered into one; menu must not be null.
void collectCaptions(const QMenu *menu, QStringList &captions)
{
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        captions.append(withoutAccelerator(action->text()));
        if (action->menu())
            collectCaptions(action->menu(), captions);
    }
}

// The groups of a desktop entry as group → key → value, read as the key-file rules say:
// comments and blank lines skipped, "key=value" with blanks around "=" not part of either.
using KeyFile = QMap<QString, QMap<QString, QString>>;

// Reading goes on after a bad line, so problems lists them all in one run. When a key comes twice
// in a group the later value stays in the result and the repetition is reported.
KeyFile parseKeyFile(const QString &text, QStringList *problems)
{
    KeyFile groups;
    QString group;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Cuts off the two brackets: "[Desktop Entry]" has 15 characters, of which 13 are
            // taken from position 1.
            group = line.mid(1, line.size() - 2);
            if (groups.contains(group))
                problems->append(QStringLiteral("group twice: ") + group);
            // The subscript creates the group even if no key follows, so an empty group still
            // counts in size() and a second header of the same name is noticed.
            groups[group];
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // An index of -1 means no "=" and 0 means an empty key. A pair ahead of the first header
        // has no group to go into, so it is stray as well.
        if (group.isEmpty() || equals <= 0) {
            problems->append(QStringLiteral("stray line: ") + line);
            continue;
        }
        const QString key = line.left(equals).trimmed();
        if (groups[group].contains(key))
            problems->append(QStringLiteral("key twice: ") + key);
        // Only the first "=" divides the line, so a value may hold more of them. "Exec=quillnote
        // %f" splits at index 4 into "Exec" and "quillnote %f".
        groups[group][key] = line.mid(equals + 1).trimmed();
    }
    return groups;
}

// Runs "cmake --install" of the build into prefix, as "make install PREFIX=…" does.
bool installInto(const QString &prefix, QString *error)
{
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // CMake puts DESTDIR in front of the prefix, so a value inherited from a staged build would
    // send the files somewhere other than the temporary folder the tests look in.
    environment.remove(QStringLiteral("DESTDIR"));
    install.setProcessEnvironment(environment);
    install.start(QStringLiteral(QUILL_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(QUILL_BUILD_DIR), QStringLiteral("--prefix"), prefix});
    // The wait is also false when cmake can't be started or takes over two minutes. The exit code
    // means something only after a normal exit, so the status is tested before it. *error is
    // written on failure alone.
    if (!install.waitForFinished(120000) || install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0) {
        *error = QString::fromLocal8Bit(install.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

// Qt Test finds the slots through the meta-object and runs them in the order declared; a slot
// named with _data fills the table for its namesake, which then runs once per row. The class holds
// no state, so the tests don't depend on each other and each install goes into a prefix of its
// own.
class tst_install : public QObject {
    Q_OBJECT

private slots:
    void helpFilesBesideProgram_data();
    void helpFilesBesideProgram();
    void readmeIsCp932WithCrLf();
    void helpPagesAreUtf8WithWorkingLinks_data();
    void helpPagesAreUtf8WithWorkingLinks();
    void userGuideNamesEveryCommand();
    void tagGuideNamesTagsAndLines_data();
    void tagGuideNamesTagsAndLines();
    void tagGuideNoteNameTables_data();
    void tagGuideNoteNameTables();
    void desktopEntryKeys_data();
    void desktopEntryKeys();
    void desktopEntryIsWellFormed();
    void mimeTypeNamesMuseFiles();
    void installPutsProgramBesideItsHelp();
    void installedEntryIsTheMuseFilesProgram_data();
    void installedEntryIsTheMuseFilesProgram();
};

void tst_install::helpFilesBesideProgram_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("source");
    QTest::newRow("quillhelp") << "quillhelp.html" << "help/quillhelp.html";
    QTest::newRow("taghelp") << "taghelp.html" << "help/taghelp.html";
    // The empty source leaves out the byte comparison: the Readme is converted from a UTF-8 text,
    // so its bytes differ by design. readmeIsCp932WithCrLf compares the text instead.
    QTest::newRow("Readme") << "Readme.txt" << QString();
}

void tst_install::helpFilesBesideProgram()
{
    QFETCH(QString, fileName);
    QFETCH(QString, source);

    const QString path = programFolder() + fileName;
    // Comes before readBytes, which would end the whole run for a missing file where this fails
    // just the one row and names the path.
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    QVERIFY(QFileInfo(path).size() > 0);
    // A page edited in the source tree must reach the program folder at the next build.
    if (!source.isEmpty())
        QCOMPARE(readBytes(path), readBytes(sourcePath(source)));
}

void tst_install::readmeIsCp932WithCrLf()
{
    const QByteArray bytes = readBytes(programFolder() + QStringLiteral("Readme.txt"));

    const core::cp932::Decoded decoded = core::cp932::decode(bytes);
    QVERIFY2(decoded.ok(), qPrintable(QStringLiteral("invalid CP932 at byte %1").arg(decoded.firstInvalidByte)));
    // The last line has to be ended too, which the pairing checks in the loop don't ask for.
    QVERIFY(bytes.endsWith("\r\n"));
    // Two CRs in a row are what a second conversion of CR LF text leaves behind.
    QVERIFY(!bytes.contains("\r\r"));
    // Looking at single bytes is sound in CP932: the second byte of a double-byte character is
    // 0x40 or higher, so 0x0A and 0x0D can't be half of one. The index tests keep the look at a
    // neighbour inside the array at both ends.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n')
            QVERIFY2(i > 0 && bytes.at(i - 1) == '\r', qPrintable(QStringLiteral("bare LF at byte %1").arg(i)));
        if (bytes.at(i) == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes.at(i + 1) == '\n', qPrintable(QStringLiteral("bare CR at byte %1").arg(i)));
    }

    // Nothing lost or changed on the way from the UTF-8 source: same text, only CR LF.
    bool ok = false;
    QString expected = strictUtf8(readBytes(sourcePath(QStringLiteral("help/Readme.utf8.txt"))), &ok);
    QVERIFY(ok);
    // Going to plain LF first makes the result the same for a source with either kind of line end.
    // Without that step an existing CR LF would turn into CR CR LF.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QCOMPARE(decoded.text, expected);
    // The comparison would also hold for two texts that both lack these phrases, so they are asked
    // for by themselves.
    QVERIFY(decoded.text.contains(QStringLiteral("はじめにお読みください")));
    QVERIFY(decoded.text.contains(QStringLiteral("make run")));
    QVERIFY(decoded.text.contains(QStringLiteral("make install")));
}

void tst_install::helpPagesAreUtf8WithWorkingLinks_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("quillhelp") << "quillhelp.html";
    QTest::newRow("taghelp") << "taghelp.html";
}

void tst_install::helpPagesAreUtf8WithWorkingLinks()
{
    QFETCH(QString, fileName);

    bool ok = false;
    const QString html = strictUtf8(readBytes(programFolder() + fileName), &ok);
    QVERIFY2(ok, "not UTF-8");
    // A page opened from disk has no HTTP header to tell its encoding, so it must declare it
    // itself, in exactly this spelling.
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));

    // Every link is to this page or the other one beside it, and every anchor it names exists.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
    // Gathered rather than failed at once, so one run names every bad link.
    QStringList broken;
    int links = 0;
    for (const QRegularExpressionMatch &match : link.globalMatch(html)) {
        ++links;
        // A link like "#top" has an empty file part and points into the page being read. One like
        // "taghelp.html#top" gives "taghelp.html" and "top".
        const QString target = match.captured(1).isEmpty() ? fileName : match.captured(1);
        const QString targetPath = programFolder() + target;
        // A slash rules out web addresses and other folders alike; what remains must be a file
        // beside the program.
        if (target.contains(QLatin1Char('/')) || !QFileInfo::exists(targetPath)) {
            broken.append(match.captured(0));
            continue;
        }
        const QString anchor = match.captured(2);
        if (!anchor.isEmpty()
            && !QString::fromUtf8(readBytes(targetPath)).contains(QStringLiteral("id=\"%1\"").arg(anchor)))
            broken.append(match.captured(0));
    }
    // Keeps the test from passing on an empty match, for instance if the page wrote its links
    // without double quotes.
    QVERIFY(links > 0);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u' ')));
}

void tst_install::userGuideNamesEveryCommand()
{
    testing::TestPlatform platform;
    // The shared values are set back to defaults before the form is built, so what an earlier test
    // left in them can't reach it.
    appValues() = AppValues();
    Form1 form;

    QStringList captions;
    for (const QAction *action : form.menuBar()->actions()) {
        captions.append(withoutAccelerator(action->text()));
        // Each entry of the menu bar must own a menu, because collectCaptions uses the pointer
        // without a test.
        collectCaptions(action->menu(), captions);
    }
    const auto *popup = form.findChild<QMenu *>(QStringLiteral("mnupop"));
    QVERIFY(popup);
    collectCaptions(popup, captions);
    const auto *toolbar = form.findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    QVERIFY(toolbar);
    // A tool button is known to the user by its tool tip, so that is the name the guide must hold
    // rather than the action's text.
    for (const QAction *action : toolbar->actions()) {
        if (!action->isSeparator())
            captions.append(action->toolTip());
    }
    // One known caption shows that the menus were really walked and the accelerators removed. With
    // an empty list the search below would find nothing missing and pass.
    QVERIFY(captions.contains(QStringLiteral("元に戻す(Z)")));

    const QString guide = visibleText(QString::fromUtf8(readBytes(programFolder() + QStringLiteral("quillhelp.html"))));
    QStringList missing;
    for (const QString &caption : std::as_const(captions)) {
        if (!guide.contains(caption))
            missing.append(caption);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in quillhelp.html: ") + missing.join(QStringLiteral(" | "))));

    // The Linux player set-up and the audition devices are explained.
    for (const char *phrase : {"wine", "Ctrl+E", "Ctrl+R", "musetemp", "FluidSynth", "ALSA", "SoundFont", "[MIDI-Device]"})
        QVERIFY2(guide.contains(QLatin1String(phrase)), phrase);
}

void tst_install::tagGuideNamesTagsAndLines_data()
{
    QTest::addColumn<QString>("text");
    // The text serves as row name and as value, so a failing row shows directly what the guide
    // lacks.
    for (const char *text : {"*HEAD", "*TEXT", "*STOP", "*MARK", "*WAVE", "*DRUM", "*FING", "@A", "@O", "@Z",
                             "#A0 |", "[ceg]4", "(ceg)4", "\"x0\"", "\"x1\"", "\"x2\""})
        QTest::newRow(text) << QString::fromUtf8(text);
    for (const char *length : {"1", "2", "4", "8", "16", "32", "64"})
        QTest::addRow("length %s", length) << QStringLiteral("c%1").arg(QLatin1String(length));
    QTest::newRow("dotted") << "c2.";
}

void tst_install::tagGuideNamesTagsAndLines()
{
    QFETCH(QString, text);
    // Searched as visible text, so the rows with double quotes match even where the page writes
    // them as entities.
    const QString guide = visibleText(QString::fromUtf8(readBytes(programFolder() + QStringLiteral("taghelp.html"))));
    QVERIFY2(guide.contains(text), qPrintable(text));
}

// Each list is one table row in order. The x1 and x2 lists agree through their tenth name, "a";
// then x1 goes on with "a+", "b" and x2 with "b", "h", so a mix-up of the two shows in the last
// two cells.
void tst_install::tagGuideNoteNameTables_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("letters");
    QTest::newRow("x0") << "x0" << QStringList{"d", "d+", "r", "r+", "m", "f", "f+", "s", "s+", "l", "l+", "c"};
    QTest::newRow("x1") << "x1" << QStringList{"c", "c+", "d", "d+", "e", "f", "f+", "g", "g+", "a", "a+", "b"};
    QTest::newRow("x2") << "x2" << QStringList{"c", "c+", "d", "d+", "e", "f", "f+", "g", "g+", "a", "b", "h"};
}

void tst_install::tagGuideNoteNameTables()
{
    QFETCH(QString, system);
    QFETCH(QStringList, letters);

    const QString html = QString::fromUtf8(readBytes(programFolder() + QStringLiteral("taghelp.html")));
    // A dot doesn't match a line break here, so the table row must stand on one line of the page,
    // and the greedy part can't run on into rows on later lines. More text may follow the system's
    // name in the heading cell.
    const QRegularExpression row(QStringLiteral("<tr><th>%1[^<]*</th>(.*)</tr>").arg(system));
    const QRegularExpressionMatch match = row.match(html);
    QVERIFY2(match.hasMatch(), qPrintable(system));
    static const QRegularExpression cell(QStringLiteral("<td>([^<]*)</td>"));
    QStringList cells;
    for (const QRegularExpressionMatch &c : cell.globalMatch(match.captured(1)))
        cells.append(c.captured(1));
    // Compares number, order and spelling at once. A cell with markup inside isn't matched by the
    // pattern, so it would show up here as a missing name.
    QCOMPARE(cells, letters);
}

void tst_install::desktopEntryKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("Type") << "Type" << "Application";
    QTest::newRow("Name") << "Name" << "Quillnote";
    QTest::newRow("Exec") << "Exec" << "quillnote %f";
    QTest::newRow("Icon") << "Icon" << "quillnote";
    QTest::newRow("MimeType") << "MimeType" << "text/x-muse;";
    QTest::newRow("Categories") << "Categories" << "AudioVideo;Audio;TextEditor;";
    QTest::newRow("Terminal") << "Terminal" << "false";
}

void tst_install::desktopEntryKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, value);

    QStringList problems;
    // The problems are left to desktopEntryIsWellFormed, so a row here tells only about its own
    // key. A key that is absent reads as an empty string, which equals none of the expected
    // values.
    const KeyFile entry = parseKeyFile(QString::fromUtf8(readBytes(sourcePath(QStringLiteral("data/quillnote.desktop")))), &problems);
    QVERIFY(entry.contains(QStringLiteral("Desktop Entry")));
    QCOMPARE(entry.value(QStringLiteral("Desktop Entry")).value(key), value);
}

void tst_install::desktopEntryIsWellFormed()
{
    const QByteArray bytes = readBytes(sourcePath(QStringLiteral("data/quillnote.desktop")));
    bool ok = false;
    const QString text = strictUtf8(bytes, &ok);
    QVERIFY2(ok, "a desktop entry is UTF-8");
    // parseKeyFile trims its values and would hide a CR at the end of a line, so the raw bytes are
    // searched.
    QVERIFY(!bytes.contains('\r'));

    QStringList problems;
    const KeyFile entry = parseKeyFile(text, &problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // firstKey() and first() need a map with something in it.
    QVERIFY(!entry.isEmpty());
    // The map is sorted by name, so this says nothing about the order in the file; together with
    // the size of 1 it says that this is the only group.
    QCOMPARE(entry.firstKey(), QStringLiteral("Desktop Entry"));
    QCOMPARE(entry.size(), 1);
    // The icon it names is the one installed into the hicolor theme.
    const QString icon = entry.first().value(QStringLiteral("Icon"));
    QVERIFY(QFileInfo::exists(sourcePath(QStringLiteral("data/icons/%1.svg").arg(icon))));
}

void tst_install::mimeTypeNamesMuseFiles()
{
    QXmlStreamReader xml(readBytes(sourcePath(QStringLiteral("data/quillnote-mime.xml"))));
    QStringList types, globs, parents;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("mime-info"))
            QCOMPARE(xml.namespaceUri(), QLatin1String("http://www.freedesktop.org/standards/shared-mime-info"));
        else if (xml.name() == QLatin1String("mime-type"))
            types.append(attributes.value(QLatin1String("type")).toString());
        else if (xml.name() == QLatin1String("glob"))
            globs.append(attributes.value(QLatin1String("pattern")).toString());
        else if (xml.name() == QLatin1String("sub-class-of"))
            parents.append(attributes.value(QLatin1String("type")).toString());
    }
    // An error also ends the loop, with the lists holding what was read up to then, so a damaged
    // file could pass the comparisons below without this check.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Whole lists are compared, so a second type, pattern or parent fails as surely as a missing
    // one.
    QCOMPARE(types, QStringList{QStringLiteral("text/x-muse")});
    QCOMPARE(globs, QStringList{QStringLiteral("*.mus")});
    QCOMPARE(parents, QStringList{QStringLiteral("text/plain")});
}

void tst_install::installPutsProgramBesideItsHelp()
{
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QString error;
    QVERIFY2(installInto(prefix.path(), &error), qPrintable(error));

    const QString root = prefix.path() + QLatin1Char('/');
    const QFileInfo program(root + QStringLiteral("lib/quillnote/quillnote"));
    QVERIFY(program.isFile());
    QVERIFY(program.isExecutable());

    // The launcher on the PATH is a relative link (the prefix may move, as in a staged
    // install), and the running program's folder is where the link leads.
    const QFileInfo launcher(root + QStringLiteral("bin/quillnote"));
    // Must come before read_symlink, which throws for a path that isn't a link.
    QVERIFY(launcher.isSymLink());
    QCOMPARE(QString::fromStdString(std::filesystem::read_symlink(launcher.filePath().toStdString()).string()),
             QStringLiteral("../lib/quillnote/quillnote"));
    // Both sides are resolved to their canonical form, because the temporary folder may itself be
    // reached through a link.
    QCOMPARE(launcher.canonicalPath(), program.canonicalPath());
    for (const QString &fileName : helpFiles)
        QCOMPARE(readBytes(program.absolutePath() + QLatin1Char('/') + fileName), readBytes(programFolder() + fileName));

    for (const char *path : {"share/applications/quillnote.desktop", "share/mime/packages/quillnote-mime.xml",
                             "share/icons/hicolor/scalable/apps/quillnote.svg"})
        QVERIFY2(QFileInfo(root + QLatin1String(path)).isFile(), path);
    // The MIME cache knows *.mus files.
    QVERIFY(readBytes(root + QStringLiteral("share/mime/globs2")).contains(":text/x-muse:*.mus"));
}

void tst_install::installedEntryIsTheMuseFilesProgram_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("package");
    QTest::newRow("xdg-mime") << "xdg-mime" << QStringList{"query", "default", "text/x-muse"} << "xdg-utils";
    QTest::newRow("gio") << "gio" << QStringList{"mime", "text/x-muse"} << "libglib2.0-bin";
}

// What a file manager asks when a *.mus file is opened, with only the installed prefix on
// the data path and no choices of the user's own.
void tst_install::installedEntryIsTheMuseFilesProgram()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(QString, package);
    // A missing tool fails the test rather than skipping it, and the message names the package.
    const QString program = QStandardPaths::findExecutable(tool);
    QVERIFY2(!program.isEmpty(), qPrintable(tool + QStringLiteral(" is missing: scripts/install-deps installs ") + package));
    QTemporaryDir prefix;
    QTemporaryDir home;
    QVERIFY(prefix.isValid() && home.isValid());
    QString error;
    QVERIFY2(installInto(prefix.path(), &error), qPrintable(error));

    // Starts out empty instead of from the system's environment, so no variable of the running
    // desktop can steer the tools to another answer.
    QProcessEnvironment environment;
    // The entry's Exec names the program without a folder, so the installed launcher has to be
    // found through PATH, ahead of any other copy.
    environment.insert(QStringLiteral("PATH"),
                       prefix.filePath(QStringLiteral("bin")) + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("etc")));
    // The system's data folders are left out, so an entry installed on this machine can't answer
    // in place of the new one.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), prefix.filePath(QStringLiteral("share")));
    QProcess query;
    query.setProcessEnvironment(environment);
    query.start(program, arguments);
    QVERIFY(query.waitForFinished(60000));
    const QString answer = QString::fromUtf8(query.readAllStandardOutput());
    QCOMPARE(query.exitCode(), 0);
    // xdg-mime answers the entry's name; gio a line "Default application for …: name".
    const QString firstLine = answer.section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(firstLine == QLatin1String("quillnote.desktop") || firstLine.endsWith(QLatin1String(": quillnote.desktop")),
             qPrintable(answer));
}

// Form1 is a widget and needs the application object this macro creates. The moc file is included
// because the class is declared in a source file.
QTEST_MAIN(tst_install)
#include "tst_install.moc"
