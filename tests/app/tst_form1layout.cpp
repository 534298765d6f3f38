// The main window's bottom rows as the user sees them: every text of the row whole, in the
// designed order, and nothing below the status line, at the default font and at 1.5 times it.
#include "app/Form1.h"
#include "editor/EditBuffer.h"
#include "platform/AppValues.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtTest>

using testing::TestPlatform;

namespace {

// The width a label leaves its text: inside the frame and margins, less the indent a framed
// label keeps on its aligned side.
int textRoom(const QLabel *label)
{
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin() : 0;
    return label->contentsRect().width() - 2 * label->margin() - qMax(0, indent);
}

QString whatIsCut(const QWidget *widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (textRoom(label) < metrics.horizontalAdvance(label->text()) || label->contentsRect().height() < metrics.height())
            return QStringLiteral("%1 \"%2\" has %3×%4 for a text of %5×%6")
                .arg(label->objectName(), label->text())
                .arg(textRoom(label))
                .arg(label->contentsRect().height())
                .arg(metrics.horizontalAdvance(label->text()))
                .arg(metrics.height());
    } else if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        if (contents.width() < metrics.horizontalAdvance(button->text()) || contents.height() < metrics.height())
            return QStringLiteral("%1 has %2×%3 for its text").arg(button->objectName()).arg(contents.width()).arg(contents.height());
    } else if (widget->height() < widget->minimumSizeHint().height()) {
        return QStringLiteral("%1 is %2 high, its text needs %3")
            .arg(widget->objectName())
            .arg(widget->height())
            .arg(widget->minimumSizeHint().height());
    }
    return {};
}

} // namespace

class tst_form1layout : public QObject {
    Q_OBJECT

private slots:
    void bottomRowsWholeAndAtTheBottom_data();
    void bottomRowsWholeAndAtTheBottom();
};

void tst_form1layout::bottomRowsWholeAndAtTheBottom_data()
{
    QTest::addColumn<double>("fontScale");
    QTest::addColumn<bool>("resetSize");
    QTest::newRow("default font, opening size") << 1.0 << false;
    QTest::newRow("default font, reset size") << 1.0 << true;
    QTest::newRow("1.5x font, opening size") << 1.5 << false;
    QTest::newRow("1.5x font, reset size") << 1.5 << true;
}

void tst_form1layout::bottomRowsWholeAndAtTheBottom()
{
    QFETCH(double, fontScale);
    QFETCH(bool, resetSize);
    TestPlatform platform;
    appValues() = AppValues();
    const QFont defaultFont = QApplication::font();
    QFont font = defaultFont;
    font.setPointSizeF(defaultFont.pointSizeF() * fontScale);
    QApplication::setFont(font);
    const auto restoreFont = qScopeGuard([&] { QApplication::setFont(defaultFont); });

    Form1 window;
    window.load(QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 30000));
    if (resetSize)
        window.ResetSize();
    // The longest texts the row shows: a song at the size limit, the caret on its last line.
    window.buffer().setText(QStringLiteral("o4c\r\n").repeated(51210) + QStringLiteral("abc"));
    window.buffer().setSelStart(window.buffer().length());
    window.updateLineDisplay();
    QCoreApplication::processEvents();

    const auto control = [&](const char *name) {
        auto *widget = window.findChild<QWidget *>(QLatin1String(name));
        if (!widget)
            qFatal("Form1 has no %s", name);
        return widget;
    };
    QCOMPARE(qobject_cast<QLabel *>(control("Label2"))->text(), QStringLiteral(" 250.0518KB"));
    QCOMPARE(qobject_cast<QLabel *>(control("Label7"))->text(), QStringLiteral(" 51211 行目"));

    const QList<QWidget *> row = {control("Label4"), control("Text11"), control("Label3"),
                                  control("Label2"), control("Label7"), control("Command20")};
    const QWidget *status = control("Text10");
    const QWidget *buffer = control("Text1");
    const QWidget *client = window.centralWidget();
    QStringList faults;
    for (const QWidget *widget : row + QList<QWidget *>{control("Text10")}) {
        const QString cut = whatIsCut(widget);
        if (!cut.isEmpty())
            faults.append(cut);
        if (!client->rect().contains(widget->geometry()))
            faults.append(widget->objectName() + QStringLiteral(" reaches out of the window"));
    }
    // Left to right in the designed order, side by side, between the buffer and the status line.
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QRect place = row[i]->geometry();
        if (i > 0 && place.left() <= row[i - 1]->geometry().right())
            faults.append(row[i]->objectName() + QStringLiteral(" overlaps ") + row[i - 1]->objectName());
        if (place.top() <= buffer->geometry().bottom() || place.bottom() >= status->geometry().top())
            faults.append(row[i]->objectName() + QStringLiteral(" is not between the buffer and the status line"));
    }
    if (qobject_cast<const QLineEdit *>(control("Text11"))->width() < 20)
        faults.append(QStringLiteral("no room left for the file name"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));

    // Nothing below the status line but the window's border: it ends where the window does.
    QCOMPARE(status->mapTo(&window, QPoint(0, status->height())).y(), window.height());
    QCOMPARE(status->width(), client->width());
}

QTEST_MAIN(tst_form1layout)
#include "tst_form1layout.moc"
