// The display colour dialog: see the header.
#include "settings/frmColor.h"

#include "editor/ColourValue.h"
#include "editor/EditBuffer.h"
#include "platform/Platform.h"
#include "platform/SettingsKeys.h"
#include "settings/ColourPreview.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Row captions, top to bottom, beside the keys in the order OK writes them.
const char *const captions[settings::keys::colourCount] = {
    "テキストボックスの背景", "テキストボックスの文字", "*HEADの文字", "*TEXTの文字", "*STOPの文字",
    "*MARKの文字", "*WAVEの文字", "*DRUMの文字", "*FINGの文字",
};

// In milliseconds. A colour picked with a button reaches the preview at the next tick, since
// setSwatch does not repaint it.
constexpr int previewInterval = 500;

// A key that is not configured shows its first-run colour.
QColor storedColour(int row)
{
    const settings::ColourKey &key = settings::keys::colours[row];
    // The argument of value_or is worked out even when the stored colour converts, so each
    // firstRunValue in the key table must be a text that toColour accepts. A stored text that does
    // not convert also ends up with the first-run colour.
    return colourvalue::toColour(settings::colour(QLatin1String(key.name)))
        .value_or(*colourvalue::toColour(QLatin1String(key.firstRunValue)));
}

// Room for every preview line; the Japanese glyphs may come from a taller fallback font.
int previewHeight(const QPlainTextEdit &box)
{
    const QFontMetrics metrics = box.fontMetrics();
    const int lineHeight = qMax(metrics.lineSpacing(), metrics.boundingRect(QStringLiteral("普通の文字")).height());
    // The last line has no line end, hence the one added: seven line feeds make eight lines.
    const int lines = int(ColourPreview::text().count(QLatin1Char('\n'))) + 1;
    return lineHeight * lines + int(2 * box.document()->documentMargin()) + 2 * box.frameWidth() + 2;
}

// Hands the same pointer back with its own type, so a widget can be created, named and stored in
// one expression.
template <typename Widget>
Widget *named(Widget *widget, const QString &objectName)
{
    widget->setObjectName(objectName);
    return widget;
}

} // namespace

// The order matters: buildControls makes the swatches and the preview box, the text must be in
// place before spans are painted on it, and every swatch needs its colour before refreshPreview
// reads them. The timer is only created here; showEvent starts it.
frmColor::frmColor(QWidget *parent)
    : QDialog(parent, toolWindow::flags())
{
    setObjectName(QStringLiteral("frmColor"));
    setWindowTitle(QStringLiteral("表示色"));
    setModal(true);
    buildControls();
    m_preview->setText(ColourPreview::text());
    for (int index = 0; index < rowCount; ++index)
        setSwatch(index, storedColour(index));
    // Painted once now so the preview never shows uncoloured until the first tick.
    refreshPreview();
    setFixedSize(sizeHint());

    m_previewTimer = named(new QTimer(this), QStringLiteral("tmrPreview"));
    m_previewTimer->setInterval(previewInterval);
    connect(m_previewTimer, &QTimer::timeout, this, &frmColor::refreshPreview);
}

// The widgets are created without a parent; the layout installed on the dialog takes them in as
// its children, so they are deleted with it.
void frmColor::buildControls()
{
    auto *grid = new QGridLayout;
    for (int index = 0; index < rowCount; ++index) {
        const QString number = QString::number(index);
        const QString caption = QString::fromUtf8(captions[index]);
        auto *swatch = named(new QFrame, QStringLiteral("picSwatch") + number);
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        swatch->setAutoFillBackground(true);
        swatch->setFixedSize(48, 20);
        swatch->setAccessibleName(caption);
        m_swatches[index] = swatch;
        QPushButton *change = toolControls::button(QStringLiteral("変更"), QStringLiteral("cmdChange") + number);
        change->setAccessibleName(caption);
        grid->addWidget(toolControls::label(caption, QStringLiteral("lblCaption") + number, change), index, 0);
        grid->addWidget(swatch, index, 1);
        grid->addWidget(change, index, 2);
        // The row number is captured by value, so each button keeps its own row after the loop has
        // moved on.
        connect(change, &QPushButton::clicked, this, [this, index] { changeSwatch(index); });
    }

    auto *previewBox = named(new QPlainTextEdit, QStringLiteral("rtbPreview"));
    // The preview is recoloured and its caret reset twice a second, so typing into it is pointless.
    previewBox->setReadOnly(true);
    previewBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    previewBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is worked out from ColourPreview::text(), not from the box, which is still empty
    // at this point.
    previewBox->setFixedHeight(previewHeight(*previewBox));
    m_preview = new EditBuffer(previewBox);

    auto *ok = named(new QPushButton(QStringLiteral("OK")), QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton *cancel = toolControls::button(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(previewBox);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &frmColor::saveAndClose);
    connect(cancel, &QPushButton::clicked, this, &frmColor::reject);
}

// Keeps the colour in m_colours, which the preview and OK read, in step with the one shown in the
// frame. The frame shows it because auto-fill paints the Window role.
void frmColor::setSwatch(int index, const QColor &colour)
{
    m_colours[index] = colour;
    QPalette palette = m_swatches[index]->palette();
    palette.setColor(QPalette::Window, colour);
    m_swatches[index]->setPalette(palette);
}

// When the colour dialog returns nothing, the swatch keeps its colour. Nothing is stored before
// OK.
void frmColor::changeSwatch(int index)
{
    if (const auto chosen = platform::dialogs().chooseColour(this, m_colours[index]))
        setSwatch(index, *chosen);
}

// Row 0 is the background; the spans use rows 1 to 8. The plain line has 5 characters, so its span
// starts at 0 with length 6 in row 1; the HEAD line starts at 7, after CR LF, with length 15 in
// row 2.
void frmColor::refreshPreview()
{
    m_preview->setBackColour(m_colours[0]);
    for (const PreviewSpan &span : ColourPreview::spans()) {
        m_preview->setSelStart(span.start);
        m_preview->setSelLength(span.length);
        m_preview->setSelColour(m_colours[span.swatch]);
    }
    // The loop ends on the last tag line; this takes the selection start back to the top.
    m_preview->setSelStart(0);
}

// The signal goes out after the keys are written and before the dialog closes, so a receiver can
// already read the new colours from the settings.
void frmColor::saveAndClose()
{
    for (int index = 0; index < rowCount; ++index)
        settings::setColour(QLatin1String(settings::keys::colours[index].name), colourvalue::toText(m_colours[index]));
    emit coloursApplied();
    accept();
}

void frmColor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres the dialog on the part of the screen that panels leave free. With 1920x1080 free
    // from the origin and a 400x300 dialog, (959, 539) minus (199, 149) puts it at (760, 390).
    if (const QScreen *display = screen())
        move(display->availableGeometry().center() - rect().center());
    m_previewTimer->start();
}

// OK and Cancel both hide the dialog, so the repainting stops here whichever way it is closed.
void frmColor::hideEvent(QHideEvent *event)
{
    m_previewTimer->stop();
    QDialog::hideEvent(event);
}
