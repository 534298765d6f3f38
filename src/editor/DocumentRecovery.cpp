// The copy is taken on the window thread as the document's raw text, one copy of it; line
// ends, encoding, checksum and the write happen on the worker, in the order asked, so a
// deletion asked after a write always comes after it.
#include "editor/DocumentRecovery.h"

#include "editor/CrLfPositions.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "platform/Platform.h"
#include "widgets/Messages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextDocument>
#include <QThread>

namespace {

// A file named relative to the folder this run started in (the command line's) is kept by
// its full path: the run that puts the copy back may start elsewhere, and a Save there by
// the name alone would leave the song's own file without the changes.
void keepFullPath(recovery::Copy &copy)
{
    const QString name = copy.name;
    if (name.isEmpty() || name == Document::untitledName() || name == Document::archiveName()
        || !QFileInfo(name).isRelative())
        return;
    copy.name = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
    if (copy.title.endsWith(name))
        copy.title = copy.title.chopped(name.size()) + copy.name;
}

} // namespace

DocumentRecovery::DocumentRecovery(EditorText &text, QWidget *dialogOwner, const QString &folder)
    : m_document(text.document())
    , m_dialogOwner(dialogOwner)
    , m_store(folder)
{
    m_store.open(&m_openError);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DocumentRecovery::copyNow);
    // Heard once the document has followed the change, so its unsaved state is current.
    connect(&text, &EditorText::edited, this, &DocumentRecovery::schedule);
    Document &document = text.document();
    connect(&document, &Document::nameChanged, this, &DocumentRecovery::schedule);
    connect(&document, &Document::titleChanged, this, &DocumentRecovery::schedule);
    connect(&document, &Document::encodingChanged, this, &DocumentRecovery::schedule);
    connect(&document, &Document::unsavedChangesChanged, this, [this](bool unsaved) {
        if (unsaved)
            schedule();
        else
            dropCopy();
    });
    connect(&document, &Document::changesDiscarded, this, &DocumentRecovery::dropCopy);
}

DocumentRecovery::~DocumentRecovery()
{
    m_timer.stop();
    if (m_worker) {
        // Work still queued is given up: the copy goes below in any case.
        m_worker->quit();
        m_worker->wait();
        m_workerContext.reset();
    }
    m_store.close();
}

bool DocumentRecovery::takeOver(RecoveryStore::LeftCopy &copy, QString *error)
{
    // The copy taken over already holds the document as it is now.
    m_timer.stop();
    m_schedule.reset();
    if (!m_store.takeOver(copy, error))
        return false;
    m_copyMayExist = true;
    return true;
}

void DocumentRecovery::schedule()
{
    if (m_document.hasUnsavedChanges())
        m_timer.start(m_schedule.changed(platform::clock().tickCount()));
}

void DocumentRecovery::copyNow()
{
    m_timer.stop();
    m_schedule.reset();
    if (!m_document.hasUnsavedChanges())
        return;
    if (!m_store.isOpen()) {
        onWritten(false, m_openError);
        return;
    }
    // Every text handed over is the worker's alone (no data shared with the window's
    // strings), so neither thread ever touches what the other still uses.
    recovery::Copy copy;
    copy.name = m_document.name();
    copy.name.detach();
    copy.title = m_document.title();
    copy.title.detach();
    keepFullPath(copy);
    copy.encoding = m_document.encoding();
    copy.copiedAt = QDateTime::currentDateTimeUtc();
    QString rawText = m_document.buffer().document()->toRawText();
    const RecoveryStore *store = &m_store;
    post([this, store, copy = std::move(copy), rawText = std::move(rawText)]() mutable {
        copy.text = crlf::fromDocumentText(rawText);
        QString error;
        const bool written = store->writeCopy(recovery::encode(copy), &error);
        QMetaObject::invokeMethod(
            this, [this, written, error = std::move(error)] { onWritten(written, error); }, Qt::QueuedConnection);
    });
    m_copyMayExist = true;
}

void DocumentRecovery::dropCopy()
{
    m_timer.stop();
    m_schedule.reset();
    if (!m_copyMayExist)
        return;
    m_copyMayExist = false;
    const RecoveryStore *store = &m_store;
    post([store] { store->removeCopy(); });
}

void DocumentRecovery::post(std::function<void()> work)
{
    if (!m_worker) {
        m_worker = std::make_unique<QThread>();
        m_worker->setObjectName(QStringLiteral("recovery"));
        m_workerContext = std::make_unique<QObject>();
        m_workerContext->moveToThread(m_worker.get());
        m_worker->start();
    }
    QMetaObject::invokeMethod(m_workerContext.get(), std::move(work), Qt::QueuedConnection);
}

void DocumentRecovery::onWritten(bool written, const QString &error)
{
    emit copyWritten(written);
    if (written) {
        m_failureTold = false;
        return;
    }
    // Once until a copy goes out again: a message at every pause in typing would bury the user.
    if (m_failureTold)
        return;
    m_failureTold = true;
    messages::tell(m_dialogOwner,
                   QStringLiteral("復元用のコピーを %1 に書き込めませんでした。\r\n").arg(m_store.folder()) + error
                       + QStringLiteral("\r\nこのまま異常終了すると、保存していない変更は失われます。"),
                   messages::Icon::Warning);
}
