// Replays every stored fuzz input, the inputs that once broke a property and the fuzzers'
// seeds, through the entry functions the fuzz targets run.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "FuzzEntries.h"

namespace {

using Entry = std::function<QString(const QByteArray &, const QString &)>;

// The name is also the target's folder name below both input roots, so it must match the disk. An
// entry returns an empty string when the input passes, otherwise the text of the failure.
struct Target {
    const char *name;
    Entry entry;
};

const QList<Target> &targets()
{
    // The lambdas drop the work folder for entries that take only the input. A target added here
    // also needs a seed folder, or initTestCase fails.
    static const QList<Target> all = {
        {"inifile", fuzzentry::iniFile},
        {"cp932", [](const QByteArray &input, const QString &) { return fuzzentry::cp932(input); }},
        {"tagspans", [](const QByteArray &input, const QString &) { return fuzzentry::tagSpans(input); }},
        {"lha", fuzzentry::lhaArchive},
    };
    return all;
}

} // namespace

// QTest::addColumn and QFETCH need Entry as a known metatype. The macro specializes a Qt template,
// so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Entry)

class tst_fuzzregressions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void storedInputs_data();
    void storedInputs();

private:
    QString m_regressions;
    QString m_seeds;
};

void tst_fuzzregressions::initTestCase()
{
    m_regressions = QFINDTESTDATA("regressions");
    QVERIFY2(!m_regressions.isEmpty(), "tests/fuzz/regressions not found");
    // Three steps up from tests/fuzz/regressions reach the directory that holds tests, and
    // fuzz/corpus is looked up from there.
    m_seeds = QDir::cleanPath(m_regressions + QStringLiteral("/../../../fuzz/corpus"));
    // Every target has seeds, so an empty folder means the stored inputs were not found.
    for (const Target &target : targets())
        QVERIFY2(!QDir(m_seeds + QLatin1Char('/') + QLatin1String(target.name)).isEmpty(QDir::Files),
                 target.name);
}

void tst_fuzzregressions::storedInputs_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("path");
    const QList<QPair<const char *, QString>> folders = {{"regression", m_regressions}, {"seed", m_seeds}};
    for (const Target &target : targets()) {
        for (const auto &[kind, folder] : folders) {
            // A target without a regressions folder gives an empty list here and simply adds no
            // rows.
            const QDir dir(folder + QLatin1Char('/') + QLatin1String(target.name));
            for (const QString &file : dir.entryList(QDir::Files, QDir::Name))
                QTest::addRow("%s %s/%s", kind, target.name, qPrintable(file))
                    << target.entry << dir.filePath(file);
        }
    }
}

void tst_fuzzregressions::storedInputs()
{
    QFETCH(Entry, entry);
    QFETCH(QString, path);
    QFile input(path);
    QVERIFY2(input.open(QIODevice::ReadOnly), qPrintable(path));
    // Each row gets its own folder, deleted at the end of the call, so files left by one input
    // cannot affect the next.
    const QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString failure = entry(input.readAll(), work.path());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_GUILESS_MAIN(tst_fuzzregressions)
#include "tst_fuzzregressions.moc"
