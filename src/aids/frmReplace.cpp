// The filter window: see the header. Its boxes hold text as the document does; it is read
// back with CR LF line ends, so copied text reads as the document's own.
#include "aids/frmReplace.h"

#include "aids/ReplaceRule.h"
#include "editor/CrLfPositions.h"
#include "editor/EditBuffer.h"
#include "widgets/Messages.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSizePolicy>

using toolControls::textBox;
using toolControls::button;
using toolControls::label;
using toolControls::lineBox;
using toolControls::putOnClipboard;

namespace {

// A QPointer turns null by itself when the window it tracks is destroyed, so a later showModeless
// cannot follow a stale pointer.
QPointer<frmReplace> modelessWindow;

// toPlainText would give bare LF line ends, and the rule and the clipboard would then see other
// line ends than the document has.
QString boxText(const QPlainTextEdit *box)
{
    return crlf::text(*box->document());
}

// Replaces the whole content of the box; setPlainText also resets its undo history, so an
// overwritten text cannot be brought back with undo.
void setBoxText(QPlainTextEdit *box, const QString &text)
{
    box->setPlainText(crlf::toDocumentText(text));
}

} // namespace

frmReplace::frmReplace(const QString &source, QWidget *parent)
    : QDialog(parent, toolWindow::flags())
{
    setObjectName(QStringLiteral("frmReplace"));
    setWindowTitle(QStringLiteral("Filter"));
    buildControls();
    // Taken only after buildControls, because the size hint comes from the finished layout; from
    // here on the user cannot resize the window.
    setFixedSize(sizeHint());
    setBoxText(m_source, source);
}

frmReplace *frmReplace::showModeless(QWidget *mainWindow, EditBuffer &buffer)
{
    // The text is fetched inside the callback that creates the window, so it is read for a new
    // window only. The window receives a plain QString and keeps no reference to the buffer: later
    // edits in the document do not reach it.
    return toolWindow::showModeless(modelessWindow, [mainWindow, &buffer] {
        const QString source = buffer.selLength() > 0 ? buffer.selText() : buffer.text();
        return new frmReplace(source, mainWindow);
    });
}

void frmReplace::replaceAll()
{
    // Each run starts from the source box and overwrites the result box, so a changed rule can be
    // tried again on the same source. To apply a second rule on top of the first, the result has
    // to go up through moveResultUp.
    const ReplaceRule rule(m_search->text(), m_replacement->text());
    // Returns before the result box is touched, so an earlier result stays. Only the search word
    // is demanded; an empty replacement is passed on to the rule.
    if (!rule.hasSearchWord()) {
        messages::tell(this, QStringLiteral("何か入力してください。"), messages::Icon::None);
        return;
    }
    setBoxText(m_result, rule.apply(boxText(m_source)));
}

void frmReplace::clearSource()
{
    m_source->clear();
}

void frmReplace::clearAll()
{
    m_source->clear();
    m_search->clear();
    m_replacement->clear();
    m_result->clear();
}

// The source is set from the new text itself rather than read back from the clipboard, so
// the text survives when the clipboard cannot be written; the clipboard still holds it.
void frmReplace::moveResultUp()
{
    // Must be read before the result box is cleared. An empty result is not treated specially: it
    // empties the source box as well.
    const QString moved = boxText(m_result);
    putOnClipboard(moved);
    m_result->clear();
    setBoxText(m_source, moved);
}

void frmReplace::copyResult()
{
    putOnClipboard(boxText(m_result));
}

void frmReplace::buildControls()
{
    // The text boxes come first because the labels created further down take their box as an
    // argument.
    m_source = textBox("txtOrg");
    m_search = lineBox("txtSearch");
    m_replacement = lineBox("txtReplace");
    m_result = textBox("txtDest");
    m_replace = button(QStringLiteral("置換"), "Command1");
    m_clear = button(QStringLiteral("クリア"), "Command2");
    m_clearAll = button(QStringLiteral("オール　クリア"), "Command3");
    m_moveUp = button(QStringLiteral("下から上へ"), "Command4");
    m_copy = button(QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ"), "Command5");
    // A push button keeps a fixed height by default; the expanding policy lets this one fill the
    // seven grid rows it spans at the right edge.
    m_moveUp->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    auto *layout = new QGridLayout(this);
    layout->addWidget(label(QStringLiteral("元のテキスト"), "Label1", m_source), 0, 0);
    layout->addWidget(m_clear, 0, 3, Qt::AlignRight);
    layout->addWidget(m_source, 1, 0, 1, 4);
    layout->addWidget(label(QStringLiteral("検索単語"), "Label2", m_search), 2, 0);
    layout->addWidget(m_search, 2, 1, 1, 3);
    layout->addWidget(label(QStringLiteral("置換単語"), "Label3", m_replacement), 3, 0);
    layout->addWidget(m_replacement, 3, 1, 1, 2);
    layout->addWidget(m_replace, 3, 3);
    layout->addWidget(label(QStringLiteral("新しいテキスト"), "Label4", m_result), 4, 0);
    layout->addWidget(m_copy, 4, 3, Qt::AlignRight);
    layout->addWidget(m_result, 5, 0, 1, 4);
    layout->addWidget(m_clearAll, 6, 0, 1, 4);
    layout->addWidget(m_moveUp, 0, 4, 7, 1);

    // Measures in text lines so the boxes follow the font: with a line spacing of 20 pixels each
    // is at least 600 wide and 180 high. The size the constructor fixes includes these minimums.
    const int lines = m_source->fontMetrics().lineSpacing();
    for (QPlainTextEdit *box : {m_source, m_result})
        box->setMinimumSize(lines * 30, lines * 9);

    connect(m_replace, &QPushButton::clicked, this, &frmReplace::replaceAll);
    connect(m_clear, &QPushButton::clicked, this, &frmReplace::clearSource);
    connect(m_clearAll, &QPushButton::clicked, this, &frmReplace::clearAll);
    connect(m_moveUp, &QPushButton::clicked, this, &frmReplace::moveResultUp);
    connect(m_copy, &QPushButton::clicked, this, &frmReplace::copyResult);
}
