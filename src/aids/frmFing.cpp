// The note-name conversion window: see the header.
#include "aids/frmFing.h"

#include "editor/CrLfPositions.h"
#include "editor/EditBuffer.h"
#include "widgets/Messages.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using toolControls::textBox;
using toolControls::button;
using toolControls::label;

namespace {

// Holds the one open conversion window and becomes null when that window is destroyed. The window
// takes a copy of the buffer's text into an editable source box, converts what stands there in the
// chosen direction after a confirmation, and shows the outcome in a second box. Copying is a
// separate step that reads the second box, so edits made there are copied too.
QPointer<frmFing> modelessWindow;

} // namespace

// The controls must exist before the size is fixed and the source filled: sizeHint comes from
// their layout, and m_source is null until buildControls has run.
frmFing::frmFing(const QString &source, QWidget *parent)
    : QDialog(parent, toolWindow::flags())
{
    setObjectName(QStringLiteral("frmFing"));
    setWindowTitle(QStringLiteral("FING変換"));
    buildControls();
    setFixedSize(sizeHint());
    m_source->setPlainText(crlf::toDocumentText(source));
    m_directions->buttons().constFirst()->setFocus();
}

frmFing *frmFing::showModeless(QWidget *mainWindow, EditBuffer &buffer)
{
    // The buffer is read inside the factory, so its text is fetched only when a window is created.
    return toolWindow::showModeless(modelessWindow,
                                        [mainWindow, &buffer] { return new frmFing(buffer.text(), mainWindow); });
}

std::optional<FingDirection> frmFing::direction() const
{
    // checkedId is -1 while no option is checked, and buildControls checks none. Other ids were
    // set from a FingDirection, which makes the cast below valid.
    const int id = m_directions->checkedId();
    if (id < 0)
        return std::nullopt;
    return FingDirection(id);
}

void frmFing::convert()
{
    const messages::Answer answer =
        messages::ask(this, QStringLiteral("音符表記以外も変換するので、関係のないものも変換されます。続けますか？"),
                      messages::Icon::Question, messages::Buttons::YesNo, messages::Answer::No);
    // Every answer except Yes ends with a tip and leaves the earlier result in place.
    if (answer != messages::Answer::Yes) {
        messages::tell(this, QStringLiteral("変換対象を変えるといいですよ。"), messages::Icon::None);
        return;
    }
    const std::optional<FingDirection> chosen = direction();
    // Without a checked option a confirmed conversion also ends here and the result box keeps its
    // text.
    if (!chosen)
        return;
    // Takes the source box as it stands now, including the user's edits, and not the buffer.
    const QString converted = FingConversion::convert(*chosen, crlf::text(*m_source->document()));
    m_result->setPlainText(crlf::toDocumentText(converted));
}

void frmFing::copyResult()
{
    toolControls::putOnClipboard(crlf::text(*m_result->document()));
}

void frmFing::buildControls()
{
    auto *intro = label(QStringLiteral("ここでは、音色タイプ（FING、x0～x2）を自動変換することが出来ます。"), "Label1");

    m_directions = new QButtonGroup(this);
    auto *options = new QGridLayout;
    const QList<FingRow> &table = FingConversion::table();
    for (int i = 0; i < table.size(); ++i) {
        auto *option = new QRadioButton(table.at(i).caption);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // The id comes from the table's direction, not from the loop index, so rows can be
        // reordered without changing what an option converts. Placement and object name do follow
        // the index: i = 3 becomes Option4 in row 1, column 1.
        m_directions->addButton(option, int(table.at(i).direction));
        options->addWidget(option, i / 2, i % 2);
    }

    // Both boxes are created before the labels below, which are given pointers to them.
    m_source = textBox("Text1");
    m_result = textBox("Text2");
    m_copy = button(QStringLiteral("クリップボードへコピー"), "Command2");
    m_convert = button(QStringLiteral("変換！"), "Command1");

    auto *resultHeader = new QHBoxLayout;
    resultHeader->addWidget(label(QStringLiteral("変換後のテキスト"), "Label3", m_result));
    resultHeader->addStretch();
    resultHeader->addWidget(m_copy);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(options);
    layout->addWidget(label(QStringLiteral("変換対象のテキスト：（変更しても良い）"), "Label2", m_source));
    layout->addWidget(m_source);
    layout->addLayout(resultHeader);
    layout->addWidget(m_result);
    layout->addWidget(m_convert);

    // Width and height both derive from the line spacing: 16 pixels give at least 480 by 160.
    const int lines = m_source->fontMetrics().lineSpacing();
    for (QPlainTextEdit *box : {m_source, m_result})
        box->setMinimumSize(lines * 30, lines * 10);

    connect(m_convert, &QPushButton::clicked, this, &frmFing::convert);
    connect(m_copy, &QPushButton::clicked, this, &frmFing::copyResult);
}
