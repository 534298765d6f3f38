// The typed settings: each accessor reads the exact words of "quill.ini" with the default its
// key's missing value means, each setter stores the file's own words, and reading stores nothing.
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"

#include "support/TestPlatform.h"

#include <QFile>
#include <QtTest>
#include <functional>

using Reader = std::function<QVariant()>;
// Lets a Reader travel in a test table: QTest::addColumn and QFETCH hold cells by metatype, and a
// std::function has none until it is declared.
Q_DECLARE_METATYPE(Reader)

class tst_settingskeys : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with readsTheFileWords() by the "_data" suffix, so the two names have to
    // change together. It fills the table once, then the test runs once per row.
    void readsTheFileWords_data();
    void readsTheFileWords();
    void settersStoreTheFileWords();
    void readingStoresNothing();
    void firstRunValuesKeepWhatIsStored();
};

namespace {

// Turns an accessor without arguments into a Reader, whatever it returns, so that bool, text, enum
// and optional accessors share one column. Value is deduced from the function pointer; an accessor
// that takes an argument needs a lambda of its own.
template <typename Value>
Reader reader(Value (*accessor)())
{
    // Only the pointer is captured. The setting is read when the test calls the Reader, after the
    // row's file is in place, not while the table is built.
    return [accessor] { return QVariant::fromValue(accessor()); };
}

// Wraps the expected key as reader() wraps the result, so that QCOMPARE sees two QVariants of the
// same type.
QVariant reloadKey(settings::ReloadKey key)
{
    return QVariant::fromValue(key);
}

// The parameter is the optional, so an enumerator and std::nullopt both convert to it. Wrapping a
// bare WindowState would give a QVariant of another type than one holding the optional.
QVariant windowState(std::optional<settings::WindowState> state)
{
    return QVariant::fromValue(state);
}

} // namespace

void tst_settingskeys::readsTheFileWords_data()
{
    using settings::ReloadKey;
    using settings::WindowState;
    QTest::addColumn<Reader>("read");
    // An empty cell means that no file is written at all, not that an empty one is.
    QTest::addColumn<QByteArray>("file"); // CP932
    QTest::addColumn<QVariant>("expected");

    // On unless the word is exactly "NotShow": a missing key and the lower-case "notshow" both
    // read as true.
    const Reader logo = reader(settings::startupLogoShown);
    QTest::newRow("logo missing") << logo << QByteArray() << QVariant(true);
    QTest::newRow("logo NotShow") << logo << QByteArray("[Muse]\r\nStartup-Logo=NotShow\r\n") << QVariant(false);
    QTest::newRow("logo notshow") << logo << QByteArray("[Muse]\r\nStartup-Logo=notshow\r\n") << QVariant(true);
    QTest::newRow("logo Show") << logo << QByteArray("[Muse]\r\nStartup-Logo=Show\r\n") << QVariant(true);

    // The opposite default: off unless the word is exactly "Yes", so an empty value and "yes" both
    // read as false.
    const Reader autoColouring = reader(settings::autoColouringOn);
    QTest::newRow("auto missing") << autoColouring << QByteArray() << QVariant(false);
    QTest::newRow("auto empty") << autoColouring << QByteArray("[Muse]\r\nAutoIrowake=\r\n") << QVariant(false);
    QTest::newRow("auto Yes") << autoColouring << QByteArray("[Muse]\r\nAutoIrowake=Yes\r\n") << QVariant(true);
    QTest::newRow("auto yes") << autoColouring << QByteArray("[Muse]\r\nAutoIrowake=yes\r\n") << QVariant(false);
    // Section and key names match in any case and blanks around the value are dropped, while the
    // value itself stays case-sensitive.
    QTest::newRow("auto blanks and key case") << autoColouring << QByteArray("[muse]\r\nautoirowake= Yes \r\n")
                                              << QVariant(true);

    const Reader live = reader(settings::liveColouringOn);
    QTest::newRow("live missing") << live << QByteArray() << QVariant(true);
    QTest::newRow("live No") << live << QByteArray("[Muse]\r\nLiveColour=No\r\n") << QVariant(false);
    QTest::newRow("live no") << live << QByteArray("[Muse]\r\nLiveColour=no\r\n") << QVariant(true);

    const Reader single = reader(settings::singleInstanceOn);
    QTest::newRow("single missing") << single << QByteArray() << QVariant(false);
    QTest::newRow("single Yes") << single << QByteArray("[Muse]\r\nAppPrevInstance=Yes\r\n") << QVariant(true);
    QTest::newRow("single YES") << single << QByteArray("[Muse]\r\nAppPrevInstance=YES\r\n") << QVariant(false);

    const Reader names = reader(settings::wizardNamesHidden);
    QTest::newRow("names missing") << names << QByteArray() << QVariant(false);
    QTest::newRow("names Yes") << names << QByteArray("[Muse]\r\nsgsd-inst=Yes\r\n") << QVariant(true);
    QTest::newRow("names yes") << names << QByteArray("[Muse]\r\nsgsd-inst=yes\r\n") << QVariant(false);

    // Only the two-byte CP932 arrows name a key. A missing value, "No" and unknown text such as
    // "down" all end as None.
    const Reader reload = reader(settings::reloadKey);
    QTest::newRow("reload missing") << reload << QByteArray() << reloadKey(ReloadKey::None);
    QTest::newRow("reload down") << reload << QByteArray("[Muse]\r\nMuse-Reload=\x81\xab\r\n") << reloadKey(ReloadKey::Down);
    QTest::newRow("reload up") << reload << QByteArray("[Muse]\r\nMuse-Reload=\x81\xaa\r\n") << reloadKey(ReloadKey::Up);
    QTest::newRow("reload No") << reload << QByteArray("[Muse]\r\nMuse-Reload=No\r\n") << reloadKey(ReloadKey::None);
    QTest::newRow("reload other") << reload << QByteArray("[Muse]\r\nMuse-Reload=down\r\n") << reloadKey(ReloadKey::None);

    const Reader comesBack = reader(settings::reloadReturnOn);
    QTest::newRow("return missing") << comesBack << QByteArray() << QVariant(true);
    QTest::newRow("return No") << comesBack << QByteArray("[Muse]\r\nReloadReturn=No\r\n") << QVariant(false);
    QTest::newRow("return no") << comesBack << QByteArray("[Muse]\r\nReloadReturn=no\r\n") << QVariant(true);

    const Reader saveReload = reader(settings::saveReloadOn);
    QTest::newRow("save reload missing") << saveReload << QByteArray() << QVariant(false);
    QTest::newRow("save reload Yes") << saveReload << QByteArray("[Muse]\r\nSaveReload=Yes\r\n") << QVariant(true);
    QTest::newRow("save reload yes") << saveReload << QByteArray("[Muse]\r\nSaveReload=yes\r\n") << QVariant(false);

    const Reader header = reader(settings::playHeaderOn);
    QTest::newRow("header missing") << header << QByteArray() << QVariant(true);
    QTest::newRow("header No") << header << QByteArray("[Muse]\r\nPlayHeader=No\r\n") << QVariant(false);
    QTest::newRow("header no") << header << QByteArray("[Muse]\r\nPlayHeader=no\r\n") << QVariant(true);

    // playOptionOn() takes the option's number, so reader() cannot wrap it. The number is part of
    // the key: 3 reads Muse-PlayOption_3.
    const Reader option = [] { return QVariant(settings::playOptionOn(3)); };
    QTest::newRow("option text") << option << QByteArray("[Muse]\r\nMuse-PlayOption_3=*p \r\n") << QVariant(true);
    QTest::newRow("option empty") << option << QByteArray("[Muse]\r\nMuse-PlayOption_3=\r\n") << QVariant(false);
    // Only option 2 has text here, so option 3 still reads as off.
    QTest::newRow("option of another") << option << QByteArray("[Muse]\r\nMuse-PlayOption_2=*x\r\n") << QVariant(false);

    // The device number is handled as text: the default is the string "0", not the integer.
    const Reader device = reader(settings::midiDeviceNumber);
    QTest::newRow("device missing") << device << QByteArray() << QVariant(QStringLiteral("0"));
    QTest::newRow("device 3") << device << QByteArray("[MIDI-Device]\r\nMIDI-num=3\r\n") << QVariant(QStringLiteral("3"));

    const Reader state = reader(settings::windowState);
    QTest::newRow("state 0") << state << QByteArray("[Window]\r\nWindowState=0\r\n") << windowState(WindowState::Normal);
    QTest::newRow("state 1") << state << QByteArray("[Window]\r\nWindowState=1\r\n") << windowState(WindowState::Minimised);
    QTest::newRow("state 2") << state << QByteArray("[Window]\r\nWindowState=2\r\n") << windowState(WindowState::Maximised);
    // The word is compared, not its numeric value: "02" gives no state although "2" means
    // Maximised. Plain number parsing would break this row.
    QTest::newRow("state 02") << state << QByteArray("[Window]\r\nWindowState=02\r\n") << windowState(std::nullopt);
    QTest::newRow("state missing") << state << QByteArray() << windowState(std::nullopt);

    // Packs four optionals into one comparable list, with -1 for "no value". A stored -1 would
    // look the same, so the rows must not use it.
    const Reader twips = [] {
        const settings::WindowTwips read = settings::windowTwips();
        return QVariant(QVariantList{read.top.value_or(-1), read.left.value_or(-1), read.height.value_or(-1),
                                     read.width.value_or(-1)});
    };
    // A negative top is kept as -15; left is not a number and width is missing, so both come out
    // as -1.
    QTest::newRow("twips") << twips << QByteArray("[Window]\r\ntop=-15\r\nleft=abc\r\nheight=6645\r\n")
                           << QVariant(QVariantList{-15, -1, 6645, -1});

    // -1 again stands for no value. A size of 0 counts as none, just like text that is no number.
    const Reader size = [] { return QVariant(settings::fontSize().value_or(-1)); };
    QTest::newRow("size 10.5") << size << QByteArray("[Font]\r\nSize=10.5\r\n") << QVariant(10.5);
    QTest::newRow("size 0") << size << QByteArray("[Font]\r\nSize=0\r\n") << QVariant(-1.0);
    QTest::newRow("size text") << size << QByteArray("[Font]\r\nSize=big\r\n") << QVariant(-1.0);

    const Reader bold = reader(settings::fontBold);
    QTest::newRow("bold True") << bold << QByteArray("[Font]\r\nBold=True\r\n") << QVariant(true);
    QTest::newRow("bold true") << bold << QByteArray("[Font]\r\nBold=true\r\n") << QVariant(false);
    QTest::newRow("italic True") << reader(settings::fontItalic) << QByteArray("[Font]\r\nItalic=True\r\n")
                                 << QVariant(true);

    // The lambda is converted to Reader explicitly because the row's << takes the type of its
    // argument, which has to match the column's.
    QTest::newRow("colour key case") << Reader([] { return QVariant(settings::colour(QStringLiteral("TextString"))); })
                                     << QByteArray("[QUILL-Color]\r\nTEXTString=0\r\n") << QVariant(QStringLiteral("0"));
    // The index becomes part of the key, File8, and the CP932 bytes in the path come back as 曲.
    QTest::newRow("recent file") << Reader([] { return QVariant(settings::recentFile(8)); })
                                 << QByteArray("[Recent]\r\nFile8=/home/\x8b\xc8/a.mus\r\n")
                                 << QVariant(QStringLiteral("/home/曲/a.mus"));
    QTest::newRow("tab") << reader(settings::tabNamingSystem) << QByteArray("[Tab]\r\nGuitar=x2\r\n")
                         << QVariant(QStringLiteral("x2"));
    QTest::newRow("sound font") << reader(settings::soundFontPath) << QByteArray("[MIDI-Device]\r\nSoundFont=/s.sf2\r\n")
                                << QVariant(QStringLiteral("/s.sf2"));
}

void tst_settingskeys::readsTheFileWords()
{
    QFETCH(Reader, read);
    QFETCH(QByteArray, file);
    QFETCH(QVariant, expected);
    // The accessors take no path, so the platform has to exist before read() and outlive it.
    testing::TestPlatform platform;
    if (!file.isEmpty())
        platform.writeFile(QStringLiteral("program/quill.ini"), file);

    QCOMPARE(read(), expected);
    // Odd values such as "big" or "02" must fall back quietly, without a message to the user.
    QVERIFY(platform.dialogs.calls().isEmpty());
}

// The whole file is compared, so the order of the calls matters: sections and keys are expected in
// the order in which they were first stored.
void tst_settingskeys::settersStoreTheFileWords()
{
    testing::TestPlatform platform;
    QVERIFY(settings::setStartupLogoShown(false));
    QVERIFY(settings::setLiveColouringOn(true));
    // Stored twice on purpose: the second call has to replace the first, leaving a single
    // Muse-Reload line.
    QVERIFY(settings::setReloadKey(settings::ReloadKey::Up));
    QVERIFY(settings::setReloadKey(settings::ReloadKey::Down));
    // The blank at the end belongs to the option text and must reach the file.
    QVERIFY(settings::setPlayOption(1, QStringLiteral("*i ")));
    QVERIFY(settings::setMidiDeviceNumber(QStringLiteral("2")));
    QVERIFY(settings::setWindowState(settings::WindowState::Maximised));
    // The arguments are top, left, height and width, in the order of the keys in the file.
    settings::setWindowTwips(-15, 30, 6645, 8805);
    settings::setFont(QStringLiteral("IPAゴシック"), 10.5, true, false);
    QVERIFY(settings::setRecentFile(1, QStringLiteral("/a.mus")));

    // In the font name, \x62 is the letter b. Written plainly after \x83 it would be taken as
    // another digit of that hex escape.
    QCOMPARE(testing::TestPlatform::readFile(platform.settingsFile()),
             QByteArray("[Muse]\r\nStartup-Logo=NotShow\r\nLiveColour=Yes\r\nMuse-Reload=\x81\xab\r\n"
                        "Muse-PlayOption_1=*i \r\n"
                        "[MIDI-Device]\r\nMIDI-num=2\r\n"
                        "[Window]\r\nWindowState=2\r\ntop=-15\r\nleft=30\r\nheight=6645\r\nwidth=8805\r\n"
                        "[Font]\r\nName=IPA\x83S\x83V\x83\x62\x83N\r\nSize=10.5\r\nBold=True\r\nItalic=False\r\n"
                        "[Recent]\r\nFile1=/a.mus\r\n"));

    // A whole size has no decimals; a reload switched off stores "No".
    settings::setFont(QStringLiteral("Sans"), 9.0, false, true);
    QVERIFY(settings::setReloadKey(settings::ReloadKey::None));
    QCOMPARE(settings::fontSize(), std::optional<double>(9.0));
    const QByteArray file = testing::TestPlatform::readFile(platform.settingsFile());
    // The leading line break ties the match to the start of a line, and the three neighbouring
    // keys show that the second setFont() replaced the old values where they stood.
    QVERIFY2(file.contains("\r\nSize=9\r\nBold=False\r\nItalic=True\r\n"), file.constData());
    QVERIFY2(file.contains("\r\nMuse-Reload=No\r\n"), file.constData());
}

void tst_settingskeys::readingStoresNothing()
{
    testing::TestPlatform platform;
    // The results are dropped, since only the effect on the file counts. An accessor is covered by
    // this test only if it is called here.
    const auto readAll = [] {
        settings::playerPath();
        settings::startupLogoShown();
        settings::autoColouringOn();
        settings::liveColouringOn();
        settings::reloadKey();
        settings::playOptionOn(1);
        settings::midiDeviceNumber();
        settings::windowState();
        settings::windowTwips();
        settings::fontName();
        settings::fontSize();
        settings::colour(QStringLiteral("HEAD"));
        settings::tabNamingSystem();
        settings::recentFile(1);
    };
    readAll();
    // With no file to begin with, reading must not create one to hold the defaults.
    QVERIFY(!QFile::exists(platform.settingsFile()));

    // "yes" and "down" read as off and None, so an accessor that wrote back what it understood
    // would change these bytes.
    const QByteArray stored = "[Muse]\r\nAutoIrowake=yes\r\nMuse-Reload=down\r\n[Window]\r\nWindowState=7\r\n";
    platform.writeFile(QStringLiteral("program/quill.ini"), stored);
    readAll();
    QCOMPARE(testing::TestPlatform::readFile(platform.settingsFile()), stored);
}

void tst_settingskeys::firstRunValuesKeepWhatIsStored()
{
    testing::TestPlatform platform;
    platform.writeFile(QStringLiteral("program/quill.ini"), "[Muse]\r\nAutoIrowake=No\r\n");
    // A stored "No" is the user's choice and survives, although the first-run value is "Yes".
    settings::storeFirstRunValues();
    QVERIFY(!settings::autoColouringOn());

    // An empty value counts as not set and is filled with "Yes", while the stored "No" of the
    // reload key stays.
    platform.writeFile(QStringLiteral("program/quill.ini"), "[Muse]\r\nAutoIrowake=\r\nMuse-Reload=No\r\n");
    settings::storeFirstRunValues();
    QCOMPARE(testing::TestPlatform::readFile(platform.settingsFile()),
             QByteArray("[Muse]\r\nAutoIrowake=Yes\r\nMuse-Reload=No\r\n"));

    // The reload key goes in as the CP932 arrow the dialog writes.
    platform.writeFile(QStringLiteral("program/quill.ini"), "[Muse]\r\nAutoIrowake=Yes\r\n");
    settings::storeFirstRunValues();
    QCOMPARE(testing::TestPlatform::readFile(platform.settingsFile()),
             QByteArray("[Muse]\r\nAutoIrowake=Yes\r\nMuse-Reload=\x81\xab\r\n"));
    // Reads the stored arrow back, so the bytes written and the bytes recognised cannot drift
    // apart.
    QCOMPARE(settings::reloadKey(), settings::ReloadKey::Down);
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_settingskeys)
#include "tst_settingskeys.moc"
