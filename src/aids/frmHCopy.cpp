// The tag copy builder: see the header.
#include "aids/frmHCopy.h"

#include "aids/TagCopyText.h"
#include "midi/frmNeiro.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Holds the one open builder and becomes null when that window is destroyed. The builder creates
// seven pages of fields, and each copy button owns a function that reads its fields at the moment
// of the click, composes the text through tagCopyText and puts it on the clipboard. Two timers
// serve single pages: one offers parameter hints on the command page, the other keeps the two
// relative-octave options exclusive. runPageTimers starts and stops them whenever the tab changes
// or the window is shown or hidden.
QPointer<frmHCopy> modelessBuilder;

constexpr int hintInterval = 500;
constexpr int octaveInterval = 100;

QString narrowCopyCaption()
{
    return QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ");
}

QString wideCopyCaption()
{
    return QStringLiteral("クリップボードにコピー");
}

// An editable list: the user picks an entry or types any text, which is kept as typed (no
// completion, nothing added to the list).
QComboBox *list(const QString &objectName, const QStringList &entries, const QString &initial = {})
{
    auto *field = new QComboBox;
    field->setObjectName(objectName);
    field->setEditable(true);
    field->setInsertPolicy(QComboBox::NoInsert);
    field->setCompleter(nullptr);
    field->addItems(entries);
    // Selects the starting entry by its text. "C" among the chord roots gives index 1; an empty
    // text gives 0 in lists that begin with an empty entry. Where it is not found, indexOf returns
    // -1, which clears the selection that addItems made and leaves the field blank.
    field->setCurrentIndex(int(entries.indexOf(initial)));
    return field;
}

// The page builders create widgets without a parent. Setting the layout here makes this page their
// parent, and the tab widget later takes over the page, so all are destroyed with the window.
QWidget *page(const QString &key, QLayout *layout)
{
    auto *widget = new QWidget;
    widget->setObjectName(key);
    widget->setLayout(layout);
    return widget;
}

} // namespace

using toolControls::button;
using toolControls::label;
using toolControls::lineBox;

frmHCopy::frmHCopy(QWidget *parent)
    : QDialog(parent, toolWindow::flags())
{
    setObjectName(QStringLiteral("frmHCopy"));
    setWindowTitle(QStringLiteral("タグコピー"));

    // Both timers are only prepared here; runPageTimers starts them once their page is visible.
    m_hintTimer = new QTimer(this);
    m_hintTimer->setObjectName(QStringLiteral("tmrHint"));
    m_hintTimer->setInterval(hintInterval);
    connect(m_hintTimer, &QTimer::timeout, this, &frmHCopy::refreshCommandHint);
    m_octaveTimer = new QTimer(this);
    m_octaveTimer->setObjectName(QStringLiteral("tmrOctave"));
    m_octaveTimer->setInterval(octaveInterval);
    connect(m_octaveTimer, &QTimer::timeout, this, &frmHCopy::keepOctaveChoiceExclusive);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    // The builders run from left to right, and their order must equal that of tagCopy::tabs(),
    // because keys and captions are paired by index below. FingerPage and CommandPage are compared
    // with the same index, so moving a page means changing all of these together.
    const QList<QLayout *> pages{buildGlobalPage(), buildMemberPage(), buildFingerPage(), buildNotePage(),
                                 buildGroupPage(), buildCommandPage(), buildMacroPage()};
    const QList<tagCopy::Tab> tabs = tagCopy::tabs();
    for (int i = 0; i < pages.size(); ++i)
        m_tabs->addTab(page(tabs.at(i).key, pages.at(i)), tabs.at(i).caption);
    // Connected after the pages are added, so the change of index caused by the first addTab does
    // not arrive here. isVisible keeps a tab change in a hidden window from starting a timer.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { runPageTimers(isVisible()); });

    auto *close = button(QStringLiteral("閉じる"), QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(bottom);
    // Comes last because sizeHint needs the finished layout with all pages in it.
    setFixedSize(sizeHint());
}

frmHCopy *frmHCopy::showModeless(QWidget *mainWindow)
{
    return toolWindow::showModeless(modelessBuilder, [mainWindow] { return new frmHCopy(mainWindow); });
}

// Stores the function, not its text, so a click copies what the fields hold at that time. With
// this window as context the connection ends when the window is destroyed; the functions may
// therefore capture plain pointers to its fields.
void frmHCopy::copyOnClick(QPushButton *button, std::function<QString()> text)
{
    connect(button, &QPushButton::clicked, this, [text = std::move(text)] { toolControls::putOnClipboard(text()); });
}

// Uses columns 0 to 2 and column 6. The gap leaves room for the second field and the instrument
// button of the member declaration, so that the copy buttons on that page line up.
void frmHCopy::addMarkedRow(QGridLayout *grid, int row, const tagCopy::MarkedRow &content, const QString &copyCaption)
{
    QLineEdit *field = lineBox(QStringLiteral("txt") + content.key, content.initial);
    QPushButton *copy = button(copyCaption, QStringLiteral("cmd") + content.key);
    grid->addWidget(label(content.label, field), row, 0);
    grid->addWidget(label(content.mark), row, 1, Qt::AlignRight);
    grid->addWidget(field, row, 2);
    grid->addWidget(copy, row, 6);
    // The mark is copied into the function because content refers to a list that is local to the
    // calling page builder and gone by the time of a click. The field pointer stays valid as long
    // as the window. An untouched Tempo row copies "%%120".
    copyOnClick(copy, [field, mark = content.mark] { return tagCopyText::marked(mark, field->text()); });
}

QLayout *frmHCopy::buildGlobalPage()
{
    auto *grid = new QGridLayout;
    const QList<tagCopy::MarkedRow> rows = tagCopy::globalRows();
    for (int row = 0; row < rows.size(); ++row)
        addMarkedRow(grid, row, rows.at(row), narrowCopyCaption());
    // The empty row after the last one takes the surplus height and keeps the rows together at the
    // top.
    grid->setRowStretch(int(rows.size()), 1);
    return grid;
}

QLayout *frmHCopy::buildMemberPage()
{
    auto *grid = new QGridLayout;
    QLineEdit *member = lineBox(QStringLiteral("txtMember"), QStringLiteral("A"));
    QLineEdit *program = lineBox(QStringLiteral("txtProgram"), QStringLiteral("001"));
    QPushButton *instruments = button(QStringLiteral("音色"), QStringLiteral("cmdNeiro"));
    QPushButton *copy = button(narrowCopyCaption(), QStringLiteral("cmdMember"));
    grid->addWidget(label(QStringLiteral("メンバー宣言"), member), 0, 0);
    grid->addWidget(label(tagCopy::marks::member), 0, 1, Qt::AlignRight);
    grid->addWidget(member, 0, 2);
    grid->addWidget(label(tagCopy::marks::program, program), 0, 3, Qt::AlignRight);
    grid->addWidget(program, 0, 4);
    grid->addWidget(instruments, 0, 5);
    grid->addWidget(copy, 0, 6);
    // Both fields go into one text: the initial values give "@A P001".
    copyOnClick(copy, [member, program] { return tagCopyText::memberDeclaration(member->text(), program->text()); });
    // Only for looking up and auditioning a program number: nothing comes back.
    connect(instruments, &QPushButton::clicked, this, [this] { frmNeiro::showModal(this); });

    const QList<tagCopy::MarkedRow> rows = tagCopy::memberRows();
    for (int row = 0; row < rows.size(); ++row)
        addMarkedRow(grid, row + 1, rows.at(row), narrowCopyCaption());
    grid->setRowStretch(int(rows.size()) + 1, 1);
    return grid;
}

QLayout *frmHCopy::buildFingerPage()
{
    auto *grid = new QGridLayout;
    const QList<tagCopy::MarkedRow> rows = tagCopy::fingerRows();
    // With five finger rows this is 4: entries 0 to 3 come first, the relative octave takes row 4,
    // the last entry moves to row 5 and the stretch to row 6.
    const int octaveRow = int(rows.size()) - 1;
    for (int row = 0; row < octaveRow; ++row)
        addMarkedRow(grid, row, rows.at(row), narrowCopyCaption());
    addOctaveRow(grid, octaveRow);
    addMarkedRow(grid, octaveRow + 1, rows.last(), narrowCopyCaption());
    grid->setRowStretch(octaveRow + 2, 1);
    return grid;
}

void frmHCopy::addOctaveRow(QGridLayout *grid, int row)
{
    // The two choices do not exclude each other by themselves: the 100 ms refresh clears
    // the one not chosen last. Clicking a chosen one keeps it chosen, as with any option.
    auto choice = [this](const QString &objectName, const QString &mark) {
        // The caption of the option is the mark itself, and the copy function below reads it back
        // as the text to copy. Changing the caption would change the clipboard text.
        auto *option = new QRadioButton(mark);
        option->setObjectName(objectName);
        option->setAutoExclusive(false);
        connect(option, &QRadioButton::clicked, this, [this, option] {
            // Without auto-exclusion a click on a checked option unchecks it, so the check is set
            // again here. setChecked emits no clicked signal and thus does not call this handler
            // again.
            option->setChecked(true);
            m_octaveChosen = option;
        });
        return option;
    };
    m_octaveUp = choice(QStringLiteral("optOctave1"), tagCopy::marks::octaveUp);
    m_octaveDown = choice(QStringLiteral("optOctave2"), tagCopy::marks::octaveDown);
    m_octaveUp->setChecked(true);
    // Set by hand beside the check mark, since setChecked does not run the click handler. The
    // pointer must never be null, as the copy function and the timer both rely on it.
    m_octaveChosen = m_octaveUp;

    QPushButton *copy = button(narrowCopyCaption(), QStringLiteral("cmdRelativeOctave"));
    auto *choices = new QHBoxLayout;
    choices->addWidget(m_octaveUp);
    choices->addWidget(m_octaveDown);
    choices->addStretch();
    grid->addWidget(label(QStringLiteral("相対ｵｸﾀｰﾌﾞ"), m_octaveUp), row, 0);
    grid->addLayout(choices, row, 2);
    grid->addWidget(copy, row, 6);
    // Reads the last clicked option and not the check marks, so the copied mark is right even in
    // the moment when both options still appear checked.
    copyOnClick(copy, [this] { return m_octaveChosen->text(); });
}

QLayout *frmHCopy::buildNotePage()
{
    // The fields on this page are local variables because only the copy function needs them; it
    // keeps their pointers by value.
    QComboBox *letter = list(QStringLiteral("cboNote"), tagCopy::noteLetters(), QStringLiteral("c"));
    QComboBox *length = list(QStringLiteral("cboLength"), tagCopy::noteLengths(), QStringLiteral("1"));
    QComboBox *option = list(QStringLiteral("cboOption"), tagCopy::lengthOptions());
    QLineEdit *exactLength = lineBox(QStringLiteral("txtLengthSpec"));
    QComboBox *staccato = list(QStringLiteral("cboStaccato"), tagCopy::staccatoMarks());
    QPushButton *copy = button(wideCopyCaption(), QStringLiteral("cmdNote"));

    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("音"), letter), 0, 0);
    grid->addWidget(label(QStringLiteral("長さ　"), length), 0, 1);
    grid->addWidget(label(QStringLiteral("ｵﾌﾟｼｮﾝ--音長指定"), option), 0, 2, 1, 2);
    grid->addWidget(label(QStringLiteral("ｽﾀｯｶｰﾄ"), staccato), 0, 4);
    grid->addWidget(letter, 1, 0);
    grid->addWidget(length, 1, 1);
    grid->addWidget(option, 1, 2);
    grid->addWidget(exactLength, 1, 3);
    grid->addWidget(staccato, 1, 4);
    grid->addWidget(copy, 2, 4);
    grid->setRowStretch(3, 1);
    copyOnClick(copy, [=] {
        // The values fill tagCopyText::Note by position. All members are of the same type, so a
        // swapped pair would compile and merely copy the parts in the wrong order. The initial
        // fields give "c1".
        return tagCopyText::note({letter->currentText(), length->currentText(), option->currentText(),
                                  exactLength->text(), staccato->currentText()});
    });
    return grid;
}

QLayout *frmHCopy::buildGroupPage()
{
    QComboBox *opening = list(QStringLiteral("cboOpening"), tagCopy::groupOpenings(), QStringLiteral("["));
    QLineEdit *notes = lineBox(QStringLiteral("txtNotes"), QStringLiteral("ceg"));
    QComboBox *closing = list(QStringLiteral("cboClosing"), tagCopy::groupClosings(), QStringLiteral("]"));
    QLineEdit *groupLength = lineBox(QStringLiteral("txtGroupLength"), QStringLiteral("4"));
    QPushButton *copyGroup = button(wideCopyCaption(), QStringLiteral("cmdGroup"));

    QComboBox *root = list(QStringLiteral("cboRoot"), tagCopy::chordRoots(), QStringLiteral("C"));
    // This list and the three after it have no starting entry and contain no empty one, so their
    // fields begin blank. An untouched chord therefore copies as 'C()'4.
    QComboBox *quality = list(QStringLiteral("cboQuality"), tagCopy::chordQualities());
    QComboBox *inversion = list(QStringLiteral("cboInversion"), tagCopy::inversions());
    QComboBox *tension = list(QStringLiteral("cboTension"), tagCopy::tensions());
    QComboBox *slashBass = list(QStringLiteral("cboSlashBass"), tagCopy::slashBasses());
    QLineEdit *chordLength = lineBox(QStringLiteral("txtChordLength"), QStringLiteral("4"));
    QPushButton *copyChord = button(wideCopyCaption(), QStringLiteral("cmdChord"));

    // Both notations share one grid, which aligns the two copy buttons in column 7. Captions stand
    // in rows 0 and 2, the fields they describe in rows 1 and 3.
    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("音符"), notes), 0, 2);
    grid->addWidget(label(QStringLiteral("音長"), groupLength), 0, 4);
    grid->addWidget(label(QStringLiteral("和音、連符"), opening), 1, 0);
    grid->addWidget(opening, 1, 1);
    grid->addWidget(notes, 1, 2);
    grid->addWidget(closing, 1, 3);
    grid->addWidget(groupLength, 1, 4);
    grid->addWidget(copyGroup, 1, 7);

    grid->addWidget(label(QStringLiteral("ｺｰﾄﾞﾈｰﾑ"), quality), 2, 2);
    grid->addWidget(label(QStringLiteral("展開形"), inversion), 2, 3);
    grid->addWidget(label(QStringLiteral("ﾃﾝｼｮﾝ"), tension), 2, 4);
    grid->addWidget(label(QStringLiteral("分数ｺｰﾄﾞ"), slashBass), 2, 5);
    grid->addWidget(label(QStringLiteral("音長"), chordLength), 2, 6);
    grid->addWidget(label(QStringLiteral("コード"), root), 3, 0);
    grid->addWidget(root, 3, 1);
    grid->addWidget(quality, 3, 2);
    grid->addWidget(inversion, 3, 3);
    grid->addWidget(tension, 3, 4);
    grid->addWidget(slashBass, 3, 5);
    grid->addWidget(chordLength, 3, 6);
    grid->addWidget(copyChord, 3, 7);
    grid->setRowStretch(4, 1);

    copyOnClick(copyGroup, [=] {
        // The initial fields give "[ceg]4".
        return tagCopyText::group(opening->currentText(), notes->text(), closing->currentText(), groupLength->text());
    });
    copyOnClick(copyChord, [=] {
        // Filled by position like the note, so this order has to follow the members of
        // tagCopyText::ChordName.
        return tagCopyText::chordName({root->currentText(), quality->currentText(), inversion->currentText(),
                                       tension->currentText(), slashBass->currentText(), chordLength->text()});
    });
    return grid;
}

QLayout *frmHCopy::buildCommandPage()
{
    // Command and parameter are members, unlike the fields of other pages, because
    // refreshCommandHint has to reach them. The parameter box starts without a text here; the
    // first hint arrives when the page is shown.
    m_command = list(QStringLiteral("cboCommand"), tagCopy::commands(), QStringLiteral("*HEAD"));
    m_parameter = lineBox(QStringLiteral("txtParameter"));
    QPushButton *copy = button(wideCopyCaption(), QStringLiteral("cmdCommand"));

    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("コマンド"), m_command), 0, 0);
    grid->addWidget(m_command, 0, 1);
    grid->addWidget(label(QStringLiteral("パラメータ"), m_parameter), 0, 2);
    grid->addWidget(m_parameter, 0, 3);
    grid->addWidget(copy, 1, 3, Qt::AlignRight);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
    copyOnClick(copy, [this] { return tagCopyText::command(m_command->currentText(), m_parameter->text()); });
    return grid;
}

QLayout *frmHCopy::buildMacroPage()
{
    auto count = [](const QString &objectName) {
        QLineEdit *field = lineBox(objectName);
        // Limits only the width on screen, to about eight digits; the length and content of the
        // text stay unrestricted.
        field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) * 2);
        return field;
    };
    auto countLabel = [](QLineEdit *buddy) { return label(QStringLiteral("繰り返し回数"), buddy); };

    QLineEdit *name = lineBox(QStringLiteral("txtMacroName"), QStringLiteral("マクロ名"));
    QLineEdit *content = lineBox(QStringLiteral("txtMacroContent"), QStringLiteral("マクロの内容"));
    QLineEdit *definitionCount = count(QStringLiteral("txtMacroCount"));
    QPushButton *copyDefinition = button(narrowCopyCaption(), QStringLiteral("cmdMacro"));
    QLineEdit *expandedName = lineBox(QStringLiteral("txtExpandName"), QStringLiteral("展開するマクロ名"));
    QLineEdit *expansionCount = count(QStringLiteral("txtExpandCount"));
    QPushButton *copyExpansion = button(narrowCopyCaption(), QStringLiteral("cmdExpand"));
    QLineEdit *anonymousContent = lineBox(QStringLiteral("txtAnonymousContent"), QStringLiteral("マクロの内容"));
    QLineEdit *anonymousCount = count(QStringLiteral("txtAnonymousCount"));
    QPushButton *copyAnonymous = button(narrowCopyCaption(), QStringLiteral("cmdAnonymous"));

    using namespace tagCopy::marks;
    // The three macro forms share their columns: names in 2, contents in 4, counts in 7 and
    // buttons in 8. The expansion has no content, so its closing brace moves up to column 3,
    // directly behind the name.
    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("定義マクロ"), name), 0, 0);
    grid->addWidget(label(macroName), 0, 1, Qt::AlignRight);
    grid->addWidget(name, 0, 2);
    grid->addWidget(label(braceOpen, content), 0, 3);
    grid->addWidget(content, 0, 4);
    grid->addWidget(label(braceClose), 0, 5);
    grid->addWidget(countLabel(definitionCount), 0, 6);
    grid->addWidget(definitionCount, 0, 7);
    grid->addWidget(copyDefinition, 0, 8);

    grid->addWidget(label(QStringLiteral("展開マクロ"), expandedName), 1, 0);
    grid->addWidget(label(expansionOpen), 1, 1, Qt::AlignRight);
    grid->addWidget(expandedName, 1, 2);
    grid->addWidget(label(braceClose), 1, 3);
    grid->addWidget(countLabel(expansionCount), 1, 6);
    grid->addWidget(expansionCount, 1, 7);
    grid->addWidget(copyExpansion, 1, 8);

    grid->addWidget(label(QStringLiteral("無名マクロ"), anonymousContent), 2, 0);
    grid->addWidget(label(braceOpen), 2, 3);
    grid->addWidget(anonymousContent, 2, 4);
    grid->addWidget(label(braceClose), 2, 5);
    grid->addWidget(countLabel(anonymousCount), 2, 6);
    grid->addWidget(anonymousCount, 2, 7);
    grid->addWidget(copyAnonymous, 2, 8);
    grid->setRowStretch(3, 1);

    // The count is appended as typed, so an empty count field leaves the closing brace as the last
    // character.
    copyOnClick(copyDefinition, [=] {
        return tagCopyText::macroDefinition(name->text(), content->text(), definitionCount->text());
    });
    copyOnClick(copyExpansion, [=] { return tagCopyText::macroExpansion(expandedName->text(), expansionCount->text()); });
    copyOnClick(copyAnonymous, [=] {
        return tagCopyText::anonymousMacro(anonymousContent->text(), anonymousCount->text());
    });
    return grid;
}

void frmHCopy::refreshCommandHint()
{
    // A hint replaces whatever the parameter box holds, but refresh returns one only when the
    // command differs from the last hinted one. Half-typed commands such as "*TEX" yield nothing
    // and leave the box alone.
    if (const std::optional<QString> hint = m_hint.refresh(m_command->currentText()))
        m_parameter->setText(*hint);
}

// Unchecks the option that is not m_octaveChosen and leaves the chosen one as it is. Repeated
// calls change nothing further, so the timer can run freely.
void frmHCopy::keepOctaveChoiceExclusive()
{
    (m_octaveChosen == m_octaveUp ? m_octaveDown : m_octaveUp)->setChecked(false);
}

// Brings both timers in line with the visible page and can be called repeatedly. The caller passes
// the visibility because the show and hide handlers already know the state they are bringing
// about.
void frmHCopy::runPageTimers(bool shown)
{
    const bool commandShown = shown && m_tabs->currentIndex() == CommandPage;
    // The test for a running timer prevents a repeated call from restarting its interval.
    if (commandShown && !m_hintTimer->isActive()) {
        // Asks at once, so the hint appears with the page and not only after the first 500 ms.
        refreshCommandHint();
        m_hintTimer->start();
    } else if (!commandShown) {
        // Stopping keeps the memory of m_hint: returning to the page with the same command does
        // not overwrite a parameter typed earlier.
        m_hintTimer->stop();
    }
    // Starting an active timer only restarts its 100 ms, which does no harm here, so no test for a
    // running timer is needed.
    if (shown && m_tabs->currentIndex() == FingerPage)
        m_octaveTimer->start();
    else
        m_octaveTimer->stop();
}

void frmHCopy::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Needed besides the tab signal, because showing the window again does not change the tab.
    runPageTimers(true);
}

void frmHCopy::hideEvent(QHideEvent *event)
{
    // Passing false stops both timers whichever tab is current, so a hidden window does no
    // periodic work.
    runPageTimers(false);
    QDialog::hideEvent(event);
}
