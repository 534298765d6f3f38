// The wizard's parts page: see the header.
#include "aids/frmSGSD2.h"

#include "editor/EditBuffer.h"
#include "midi/InstrumentPanel.h"
#include "platform/AppValues.h"
#include "widgets/Messages.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using toolControls::button;

namespace {

// One column of the parts table: its heading, and the start of the object names of its boxes,
// which the row number completes.
struct Column {
    const char *caption;
    const char *namePrefix;
};

// The order must match rowTexts, since both are indexed by the same column number: index 1 is the
// pan here and &part.pan there. The compiler checks only the count, so a swap on one side would
// silently put values under the wrong heading.
constexpr std::array<Column, 6> columns = {{
    {"音色(&P)", "txtProgram"},
    {"パン(&S)", "txtPan"},
    {"残響(&R)", "txtReverb"},
    {"揺らぎ(&W)", "txtModulation"},
    {"ｺｰﾗｽ(&Q)", "txtChorus"},
    {"音量(&V)", "txtVolume"},
}};

QString rowCaption(int row)
{
    if (row == TemplateValues::drumRow)
        return QStringLiteral("ﾄﾞﾗﾑﾊﾟｰﾄ");
    // Counts on from the full-width A: row 0 gives パートＡ, row 2 gives パートＣ. The drum row has been
    // dealt with above and takes no letter.
    return QStringLiteral("パート") + QChar(u'Ａ' + row);
}

// Points into the given row, so that values() and showValues() can loop over the columns. The
// pointers are good only as long as that PartRow exists.
std::array<QString *, 6> rowTexts(PartRow &part)
{
    return {&part.program, &part.pan, &part.reverb, &part.modulation, &part.chorus, &part.volume};
}

// Fills grid columns 0 and 1 and leaves column 2 free, where the key row gets its help button.
QLineEdit *labelledField(QGridLayout *grid, int row, const QString &caption, const char *objectName)
{
    QLineEdit *field = toolControls::lineBox(objectName);
    grid->addWidget(toolControls::label(caption, field), row, 0);
    grid->addWidget(field, row, 1);
    return field;
}

} // namespace

frmSGSD2::frmSGSD2(EditBuffer &buffer, QPlainTextEdit &scratch, const QString &title,
                   const QString &artist, QWidget *parent)
    : QDialog(parent, toolWindow::flags())
    , m_buffer(buffer)
    , m_scratch(scratch)
{
    setObjectName(QStringLiteral("frmSGSD2"));
    setWindowTitle(QStringLiteral("初期設定"));
    buildControls();
    setFixedSize(sizeHint());
    // Placed first, so the boxes of a failed open are centred where the window will show.
    toolWindow::centreOnScreen(this);
    // Needs the panel made in buildControls. The matching closeChannel is in done().
    m_audition->openChannel(this);
    // The title field starts as title and artist together: "Song" and "Band" give "Song / Band".
    showValues(TemplateValues::initial(title + QStringLiteral(" / ") + artist));
}

void frmSGSD2::buildControls()
{
    auto *header = new QGridLayout;
    m_title = labelledField(header, 0, QStringLiteral("タイトル"), "txtTitle");
    m_tempo = labelledField(header, 1, QStringLiteral("テンポ"), "txtTempo");
    m_key = labelledField(header, 2, QStringLiteral("調性"), "txtKey");
    m_keyHelp = button(QStringLiteral("調整設定"), "cmdKeyHelp");
    header->addWidget(m_keyHelp, 2, 2);

    m_finish = button(QStringLiteral("完了"), "cmdFinish");
    auto *parts = new QVBoxLayout;
    parts->addLayout(header);
    parts->addLayout(buildRows());
    parts->addStretch();
    parts->addWidget(m_finish);

    // Created without a parent; adding it to the layout installed on this dialog makes the dialog
    // its owner.
    m_audition = new InstrumentPanel;
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(parts);
    layout->addWidget(m_audition);

    connect(m_keyHelp, &QPushButton::clicked, this, &frmSGSD2::showKeyHelp);
    connect(m_finish, &QPushButton::clicked, this, &frmSGSD2::finish);
}

QGridLayout *frmSGSD2::buildRows()
{
    auto *grid = new QGridLayout;
    const int textWidth = fontMetrics().averageCharWidth() * 7;
    for (int row = 0; row < TemplateValues::rowCount; ++row) {
        RowControls &controls = m_rows[row];
        // Object names count from 1, so the program box of row 0 is txtProgram1.
        const QString number = QString::number(row + 1);
        controls.tick = new QCheckBox(rowCaption(row));
        controls.tick->setObjectName(QStringLiteral("chkPart") + number);
        // Grid row 0 is kept for the headings and column 0 for the ticks, hence the + 1 on rows
        // and columns here and below.
        grid->addWidget(controls.tick, row + 1, 0);
        for (std::size_t column = 0; column < columns.size(); ++column) {
            auto *text = new QLineEdit;
            text->setObjectName(QLatin1String(columns[column].namePrefix) + number);
            text->setFixedWidth(textWidth);
            controls.texts[column] = text;
            grid->addWidget(text, row + 1, int(column) + 1);
        }
    }
    // The headings come after the rows because each label is tied to the box of its column in the
    // first row, which must exist by then.
    for (std::size_t column = 0; column < columns.size(); ++column) {
        grid->addWidget(toolControls::label(QString::fromUtf8(columns[column].caption), m_rows[0].texts[column]), 0,
                        int(column) + 1);
    }
    return grid;
}

TemplateValues frmSGSD2::values() const
{
    TemplateValues values;
    values.title = m_title->text();
    values.tempo = m_tempo->text();
    values.keyAdjustment = m_key->text();
    for (int row = 0; row < TemplateValues::rowCount; ++row) {
        PartRow &part = values.rows[row];
        part.ticked = m_rows[row].tick->isChecked();
        // The row is held by reference, so writing through these pointers fills the values being
        // returned.
        const std::array<QString *, 6> texts = rowTexts(part);
        for (std::size_t column = 0; column < texts.size(); ++column)
            *texts[column] = m_rows[row].texts[column]->text();
    }
    return values;
}

void frmSGSD2::showValues(const TemplateValues &values)
{
    m_title->setText(values.title);
    m_tempo->setText(values.tempo);
    m_key->setText(values.keyAdjustment);
    for (int row = 0; row < TemplateValues::rowCount; ++row) {
        // A copy, because rowTexts wants a row it may change and the values are const here; the
        // copy is only read.
        PartRow part = values.rows[row];
        m_rows[row].tick->setChecked(part.ticked);
        const std::array<QString *, 6> texts = rowTexts(part);
        for (std::size_t column = 0; column < texts.size(); ++column)
            m_rows[row].texts[column]->setText(*texts[column]);
    }
}

void frmSGSD2::showKeyHelp()
{
    const QString lineEnd = QStringLiteral("\r\n");
    const QString text = QStringLiteral("\\=　調整記号無し") + lineEnd
                       + QStringLiteral("\\+　＃がひとつ。その後、＋がふえるたびに＃がひとつ増える。") + lineEnd
                       + QStringLiteral("\\-　ｂがひとつ。その後、－がふえるたびにｂがひとつ増える。") + lineEnd
                       + QStringLiteral("例）＃が３つ→\\+++") + lineEnd
                       + QStringLiteral("例）ｂが５つ→\\-----") + lineEnd;
    messages::tell(this, text, messages::Icon::None, QStringLiteral("調整設定"));
}

void frmSGSD2::finish()
{
    const QString text = BuildTemplateText(values(), appValues().wizardNamesHidden);
    // Appends, so the signature block that the first page put into the buffer stays in front.
    // Leaving the page without "完了" adds nothing, and the block remains alone.
    m_buffer.setText(m_buffer.text() + text);
    m_scratch.clear();
    // Comes last: it goes through done(), which closes the audition channel and ends the page.
    accept();
}

// Accepting, rejecting and closing the window by its title bar all end up here, so the channel
// opened in the constructor is released whichever way the page is left.
void frmSGSD2::done(int result)
{
    m_audition->closeChannel();
    QDialog::done(result);
}
