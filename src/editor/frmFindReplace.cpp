// The find and replace window: see the header. Each command reads the buffer's CR LF text
// afresh, so the matches always follow the text as it is now.
#include "editor/frmFindReplace.h"

#include "editor/EditBuffer.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

using toolControls::button;
using toolControls::label;
using toolControls::lineBox;

// Only a reference to the buffer is kept, so the buffer must outlive the window.
frmFindReplace::frmFindReplace(EditBuffer &buffer, QWidget *parent)
    : QDialog(parent, toolWindow::flags())
    , m_buffer(buffer)
{
    setObjectName(QStringLiteral("frmFindReplace"));
    setWindowTitle(QStringLiteral("置換"));
    buildControls();
    // Comes after buildControls, because the size hint is worked out from the finished layout.
    setFixedSize(sizeHint());
}

frmFindReplace *frmFindReplace::showModeless(QPointer<frmFindReplace> &slot, EditBuffer &buffer,
                                             QWidget *mainWindow)
{
    frmFindReplace *window = toolWindow::showModeless(
        slot, [&buffer, mainWindow] { return new frmFindReplace(buffer, mainWindow); },
        toolWindow::Placement::ByWindowSystem);
    // Done for a window that was already open too, so calling it up again takes over the current
    // selection.
    window->takeSelection();
    return window;
}

void frmFindReplace::takeSelection()
{
    const QString selected = m_buffer.selText();
    // With no selection, or one that reaches across a line break, the earlier search text stays.
    if (!selected.isEmpty() && !selected.contains(QLatin1Char('\r')) && !selected.contains(QLatin1Char('\n')))
        m_search->setText(selected);
    m_search->setFocus(Qt::OtherFocusReason);
    m_search->selectAll();
}

QString frmFindReplace::note() const
{
    return m_note->text();
}

void frmFindReplace::findNext()
{
    // Starting at the end of the selection keeps the match just selected from being found again:
    // with 3 characters selected at 10, the search starts at 13.
    if (haveWord())
        showMatch(finder().next(m_buffer.text(), m_buffer.selStart() + m_buffer.selLength()),
                  QStringLiteral("先頭から検索しました。"));
}

void frmFindReplace::findPrevious()
{
    // Matches must end at or before the start of the selection, so the selected one is passed over
    // here too.
    if (haveWord())
        showMatch(finder().previous(m_buffer.text(), m_buffer.selStart()), QStringLiteral("末尾から検索しました。"));
}

void frmFindReplace::replaceOne()
{
    if (!haveWord())
        return;
    const TextFinder matches = finder();
    // The selection must be exactly a match under the present case setting; a longer selection
    // that merely contains the word is left alone.
    if (m_buffer.selLength() == matches.length() && matches.isMatchAt(m_buffer.text(), m_buffer.selStart()))
        m_buffer.setSelText(m_replacement->text());
    // Runs even when nothing was replaced, so a first press may only select a match and the next
    // one replaces it.
    findNext();
}

void frmFindReplace::replaceAll()
{
    if (!haveWord())
        return;
    const TextFinder matches = finder();
    // The offsets hold only for the text read here, so they are handed over in one call before
    // anything changes. They ascend without overlapping, and one length serves them all because
    // every match is as long as the word.
    const QList<int> offsets = matches.all(m_buffer.text());
    if (offsets.isEmpty()) {
        noteNotFound();
        return;
    }
    m_buffer.replaceSpans(offsets, matches.length(), m_replacement->text());
    m_note->setText(QString::number(offsets.size()) + QStringLiteral(" 個置換しました。"));
}

void frmFindReplace::buildControls()
{
    m_search = lineBox("txtSearch");
    m_replacement = lineBox("txtReplace");
    m_matchCase = new QCheckBox(QStringLiteral("大文字と小文字を区別する"));
    m_matchCase->setObjectName(QStringLiteral("chkMatchCase"));
    m_matchCase->setChecked(true);
    m_next = button(QStringLiteral("次を検索"), "cmdFindNext");
    m_previous = button(QStringLiteral("前を検索"), "cmdFindPrevious");
    m_replace = button(QStringLiteral("置換"), "cmdReplace");
    m_replaceAll = button(QStringLiteral("すべて置換"), "cmdReplaceAll");
    m_note = label(QString(), "lblNote");
    // The window keeps its size; a note longer than its row is cut off.
    m_note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The note is empty when the window size is fixed, so its row needs the height of a text line
    // from the start.
    m_note->setMinimumHeight(m_note->fontMetrics().height());
    m_search->setMinimumWidth(m_search->fontMetrics().averageCharWidth() * 32);

    // Widgets placed in this layout become children of the window and are destroyed with it.
    auto *layout = new QGridLayout(this);
    layout->addWidget(label(QStringLiteral("検索する文字列(&N):"), "lblSearch", m_search), 0, 0);
    layout->addWidget(m_search, 0, 1);
    layout->addWidget(m_next, 0, 2);
    layout->addWidget(label(QStringLiteral("置換後の文字列(&P):"), "lblReplace", m_replacement), 1, 0);
    layout->addWidget(m_replacement, 1, 1);
    layout->addWidget(m_previous, 1, 2);
    layout->addWidget(m_matchCase, 2, 0, 1, 2);
    layout->addWidget(m_replace, 2, 2);
    layout->addWidget(m_note, 3, 0, 1, 2);
    layout->addWidget(m_replaceAll, 3, 2);

    connect(m_next, &QPushButton::clicked, this, &frmFindReplace::findNext);
    connect(m_previous, &QPushButton::clicked, this, &frmFindReplace::findPrevious);
    connect(m_replace, &QPushButton::clicked, this, &frmFindReplace::replaceOne);
    connect(m_replaceAll, &QPushButton::clicked, this, &frmFindReplace::replaceAll);
    // Enter in either field finds on, as the first button would.
    connect(m_search, &QLineEdit::returnPressed, this, &frmFindReplace::findNext);
    connect(m_replacement, &QLineEdit::returnPressed, this, &frmFindReplace::findNext);
    // A QShortcut works by default for its whole window, so F3 finds on whichever control has the
    // focus.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, &frmFindReplace::findNext);
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this), &QShortcut::activated, this,
            &frmFindReplace::findPrevious);
    // A note tells of the last command for the words it was given.
    for (QLineEdit *field : {m_search, m_replacement})
        connect(field, &QLineEdit::textChanged, m_note, &QLabel::clear);
    connect(m_matchCase, &QCheckBox::toggled, m_note, &QLabel::clear);
    connect(m_search, &QLineEdit::textChanged, this, &frmFindReplace::updateButtons);
    // No textChanged signal has come for the field that starts out empty, so the buttons get their
    // first state here.
    updateButtons();
}

TextFinder frmFindReplace::finder() const
{
    // Built anew for each command, so it follows the search text and the case box as they are now.
    return TextFinder(m_search->text(), m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

// Enter and F3 reach the commands without going through the disabled buttons, so each command has
// to ask here first.
bool frmFindReplace::haveWord()
{
    if (!m_search->text().isEmpty())
        return true;
    toolWindow::bringToFront(this);
    m_search->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmFindReplace::showMatch(const std::optional<TextFinder::Match> &match, const QString &wrappedNote)
{
    if (!match) {
        noteNotFound();
        return;
    }
    m_buffer.setSelStart(match->offset);
    // The finder was made from this same field, so its text is as long as the match.
    m_buffer.setSelLength(int(m_search->text().size()));
    // A match found without going round clears the note of an earlier command.
    m_note->setText(match->wrapped ? wrappedNote : QString());
}

void frmFindReplace::noteNotFound()
{
    m_note->setText(m_search->text() + QStringLiteral(" はありません。"));
}

void frmFindReplace::updateButtons()
{
    const bool haveText = !m_search->text().isEmpty();
    for (QPushButton *command : {m_next, m_previous, m_replace, m_replaceAll})
        command->setEnabled(haveText);
}
