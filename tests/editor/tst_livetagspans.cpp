// Tests of the tag spans kept through edits, without a window: after every random edit the
// spans of each kind equal those of a fresh scan of the new text, and every character whose
// top tag kind the edit changed lies in one of the ranges the edit reports.
#include "editor/LiveTagSpans.h"
#include "editor/TagKinds.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// For each character the last kind in paint order whose span holds it, or -1.
QList<int> topKinds(int length, const std::function<std::vector<TagSpan>(TagKind)> &spansOf)
{
    QList<int> kinds(length, -1);
    for (const TagKind kind : TagKinds::paintOrder()) {
        for (const TagSpan &span : spansOf(kind))
            for (int i = span.start; i < std::min(span.end(), length); ++i)
                kinds[i] = int(kind);
    }
    return kinds;
}

QList<int> topKinds(const LiveTagSpans &spans)
{
    return topKinds(spans.length(), [&spans](TagKind kind) { return spans.spansIn(kind, 0, spans.length()); });
}

} // namespace

class tst_livetagspans : public QObject {
    Q_OBJECT

private slots:
    void randomEdits_data();
    void randomEdits();
};

void tst_livetagspans::randomEdits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("seed");
    const QString lines = QStringLiteral("*HEAD\"曲\" *TEXT \"a\"\r\n*MARK\"m\" *WAVE x\r\n; *DRUM\"36\" *FING\"x1\"\r\n");
    QTest::newRow("tags of every kind") << lines.repeated(8) << 5u;
    QTest::newRow("long arguments") << QStringLiteral("*TEXT\"") + QString(295, QLatin1Char('a'))
                                           + QStringLiteral("\" *STOP\"") + QString(305, QLatin1Char('b'))
                                           + QStringLiteral("\"\r\n*STOP x")
                                    << 6u;
    QTest::newRow("empty") << QString() << 7u;
}

void tst_livetagspans::randomEdits()
{
    QFETCH(QString, text);
    QFETCH(quint32, seed);
    const QStringList pieces = {QStringLiteral("*HEAD\""), QStringLiteral("*TEXT"), QStringLiteral("*STOP\""),
                                QStringLiteral("*MARK"),   QStringLiteral("\""),    QStringLiteral("\r\n"),
                                QStringLiteral("x"),       QStringLiteral("歌詞"),  QStringLiteral("*"),
                                QStringLiteral("*WAVE\"w\" "), QStringLiteral("*DRUM *FING\"")};
    LiveTagSpans spans(text);
    QRandomGenerator random(seed);
    for (int step = 0; step < 5000; ++step) {
        const int length = int(text.size());
        const int offset = int(random.bounded(length + 1));
        const int removed = random.bounded(3) == 0 ? std::min(length - offset, int(random.bounded(40))) : 0;
        QString added = random.bounded(4) == 0 ? QString() : pieces.at(int(random.bounded(int(pieces.size()))));
        if (random.bounded(20) == 0)
            added = text.mid(int(random.bounded(length + 1)), 400);
        if (length > 5000)
            added.clear();
        const QList<int> before = topKinds(spans);
        text.replace(offset, removed, added);
        const int aroundStart = std::max(0, offset - 5);
        const std::vector<LiveTagSpans::Range> changed =
            spans.edit(offset, removed, int(added.size()),
                       text.mid(aroundStart, offset + added.size() + 5 - aroundStart), aroundStart);

        const QString what = QStringLiteral("step %1, at %2: %3 removed, \"%4\" added").arg(step).arg(offset).arg(removed).arg(added.left(20));
        const LiveTagSpans fresh(text);
        for (const TagKind kind : TagKinds::paintOrder()) {
            const std::vector<TagSpan> kept = spans.spansIn(kind, 0, int(text.size()));
            const QList<TagSpan> expected = fresh.spans(kind);
            if (QList<TagSpan>(kept.begin(), kept.end()) != expected)
                QFAIL(qPrintable(what + QStringLiteral(": spans of ") + TagKinds::colourKey(kind)));
        }
        // What did not change moved with the text: before the edit in place, after it by the
        // difference; the added characters had no colour.
        const QList<int> after = topKinds(spans);
        for (int i = 0; i < int(after.size()); ++i) {
            const int old = i < offset ? before.at(i)
                            : i < offset + added.size() ? -1
                                                        : before.at(i - int(added.size()) + removed);
            if (after.at(i) == old)
                continue;
            const bool reported = std::any_of(changed.begin(), changed.end(), [i](const LiveTagSpans::Range &range) {
                return range.start <= i && i < range.end;
            });
            if (!reported)
                QFAIL(qPrintable(what + QStringLiteral(": offset %1 changed unreported").arg(i)));
        }
    }
}

QTEST_GUILESS_MAIN(tst_livetagspans)
#include "tst_livetagspans.moc"
