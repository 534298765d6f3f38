// The wizard's signature page: see the header.
#include "aids/frmSGSD.h"

#include "aids/SignatureFile.h"
#include "aids/frmSGSD2.h"
#include "core/Cp932.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "platform/AppValues.h"
#include "platform/Platform.h"
#include "widgets/Messages.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using toolControls::button;

namespace {

// Titled by the button that asked.
platform::FileRequest signatureFileRequest(const QString &title)
{
    // The part shared by the save and the open dialog; saveSignatureFile adds its overwrite prompt
    // to the returned request.
    platform::FileRequest request;
    request.title = title;
    request.filter = SignatureFile::filter();
    request.startFolder = fileDialogFolder();
    return request;
}

} // namespace

void frmSGSD::StartWizard(QWidget *mainWindow, Document &document, EditBuffer &buffer,
                          QPlainTextEdit &scratch)
{
    // Asked before the page is constructed, because the constructor already empties the edit
    // buffer.
    if (!document.StartWizard())
        return;
    // The page lives on the stack for the whole wizard: next() runs the parts page from inside
    // this exec(), which therefore returns only after the parts page has closed too.
    frmSGSD page(buffer, scratch, mainWindow);
    toolWindow::centreOnScreen(&page);
    page.exec();
}

frmSGSD::frmSGSD(EditBuffer &buffer, QPlainTextEdit &scratch, QWidget *parent)
    : QDialog(parent, toolWindow::flags())
    , m_buffer(buffer)
    , m_scratch(scratch)
{
    setObjectName(QStringLiteral("frmSGSD"));
    setWindowTitle(QStringLiteral("Songseedへようこそ！！"));
    buildControls();
    setFixedSize(sizeHint());
    // Emptied on construction and not on "次へ", so a page closed without going on leaves an empty
    // buffer behind.
    m_buffer.setText(QString());
    showFields(SignatureFile::defaults().read());
}

void frmSGSD::buildControls()
{
    auto *heading = new QLabel(QStringLiteral("Songseedへようこそ！！"));
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont headingFont = heading->font();
    // Multiplies before dividing, since 3 / 2 alone is 1 in integers. A 9 point font becomes 27 /
    // 2 = 13 points.
    headingFont.setPointSize(headingFont.pointSize() * 3 / 2);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto *intro = new QLabel(QStringLiteral("このツールは、初心者でも手軽にMUSEﾌｧｲﾙが作れる、\n"
                                            "とても簡単なウイザードです。"));
    intro->setObjectName(QStringLiteral("lblIntro"));

    auto *frame = new QGroupBox(
        QStringLiteral("これから作るMuseファイルの署名（Museファイルの先頭に挿入されます）"));
    frame->setObjectName(QStringLiteral("fraSignature"));
    auto *form = new QFormLayout;
    // The index i ties everything together: row i of the table describes m_fields[i], and fields()
    // and showFields() pair that box with values[i]. A reordered table therefore needs the values
    // in the same order.
    for (int i = 0; i < signatureFieldCount; ++i) {
        const SignatureFieldInfo &info = signatureFieldTable()[i];
        m_fields[i] = toolControls::lineBox(QStringLiteral("txt") + info.key);
        form->addRow(toolControls::label(info.label, m_fields[i]), m_fields[i]);
    }
    m_save = button(QStringLiteral("署名ファイルの保存"), "cmdSaveSignature");
    m_open = button(QStringLiteral("署名ファイルを開く"), "cmdOpenSignature");
    auto *fileButtons = new QHBoxLayout;
    fileButtons->addWidget(m_save);
    fileButtons->addWidget(m_open);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(form);
    frameLayout->addLayout(fileButtons);

    m_next = button(QStringLiteral("次へ"), "cmdNext");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(intro);
    layout->addWidget(frame);
    layout->addWidget(m_next);
    // Room for about 40 average characters; it has to be set before the constructor fixes the
    // window at its size hint.
    m_fields[0]->setMinimumWidth(m_fields[0]->fontMetrics().averageCharWidth() * 40);

    connect(m_save, &QPushButton::clicked, this, &frmSGSD::saveSignatureFile);
    connect(m_open, &QPushButton::clicked, this, &frmSGSD::openSignatureFile);
    connect(m_next, &QPushButton::clicked, this, &frmSGSD::next);
}

// Returns the text exactly as typed, empty fields included; fallbacks are applied by next() alone.
SignatureFields frmSGSD::fields() const
{
    SignatureFields fields;
    for (int i = 0; i < signatureFieldCount; ++i)
        fields.values[i] = m_fields[i]->text();
    return fields;
}

void frmSGSD::showFields(const SignatureFields &fields)
{
    for (int i = 0; i < signatureFieldCount; ++i)
        m_fields[i]->setText(fields.values[i]);
}

void frmSGSD::saveSignatureFile()
{
    platform::FileRequest request = signatureFileRequest(m_save->text());
    request.overwritePrompt = true;
    const std::optional<QString> path = platform::dialogs().saveFile(this, request);
    if (!path)
        return;
    // Remembered as soon as a file is chosen, even if the write below is refused or fails.
    rememberFileFolder(*path);
    QString error;
    // The order of the two tests matters: shiftJisHolds shows its own warning, and when it returns
    // false the write is skipped and no second message appears. The error text is filled by the
    // write and shown after it.
    if (shiftJisHolds(fields()) && !SignatureFile(*path).write(fields(), &error)) {
        messages::tell(this, QStringLiteral("署名ファイル ") + *path + QStringLiteral(" に保存できませんでした。\r\n") + error,
                       messages::Icon::Stop);
    }
}

// The settings layer refuses a key CP932 cannot hold and the keys after it stay as they
// were, which would leave a file half old, half new without a word: warn and write none.
bool frmSGSD::shiftJisHolds(const SignatureFields &fields)
{
    // All fields are joined and tested in one go, so a single message lists the lost characters of
    // the whole signature.
    QString text;
    for (const QString &value : fields.values)
        text += value;
    const QString lost = core::cp932::unencodable(text);
    if (lost.isEmpty())
        return true;
    messages::tell(this, QStringLiteral("次の文字は Shift-JIS で保存できないため、署名ファイルを保存しませんでした。\r\n") + lost,
                   messages::Icon::Warning);
    return false;
}

void frmSGSD::openSignatureFile()
{
    const std::optional<QString> path = platform::dialogs().openFile(this, signatureFileRequest(m_open->text()));
    if (!path)
        return;
    rememberFileFolder(*path);
    // Overwrites every field on the page; nothing typed before is merged with what the file gives.
    showFields(SignatureFile(*path).read());
}

void frmSGSD::next()
{
    // The defaults are only a convenience: the wizard goes on without them.
    QString error;
    const SignatureFile defaults = SignatureFile::defaults();
    // Stores the fields as typed, before the fallbacks are filled in below, so a field left empty
    // is not remembered with its fallback text. Unencodable characters only cause the warning and
    // skip the write; the wizard still goes on.
    if (shiftJisHolds(fields()) && !defaults.write(fields(), &error)) {
        messages::tell(this,
                       QStringLiteral("署名の入力内容を ") + defaults.path()
                           + QStringLiteral(" に保存できませんでした。次のテンプレートでは前の内容が出ます。\r\n") + error,
                       messages::Icon::Warning);
    }
    const SignatureFields filled = fields().withFallbacks();
    showFields(filled);
    // Replaces the whole buffer. It must happen before the parts page runs, because that page
    // appends its text to whatever the buffer holds.
    m_buffer.setText(BuildSignatureBlock(filled));
    hide();
    // Its parent is the main window and not this page, which is hidden by now. Title and artist
    // are the filled values, the same ones the signature block was built from.
    frmSGSD2 parts(m_buffer, m_scratch, filled[SignatureField::Title],
                   filled[SignatureField::Artist], parentWidget());
    // The parts page takes over: this page is done, the wizard goes on in the parts page.
    accept();
    toolWindow::centreOnScreen(&parts);
    // Still runs inside this slot: accept() has only asked the page's own event loop to end, so
    // the page, and with it the references it holds, stays alive until the parts page is closed.
    parts.exec();
}
