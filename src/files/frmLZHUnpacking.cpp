// The worker shares two atomics with the window: the bytes of the archive read, which a
// timer shows, and the stop wish of "やめる". Until the progress window shows, user input
// waits, so nothing else can start while the picker is still being prepared.
#include "files/frmLZHUnpacking.h"

#include "widgets/ToolControls.h"

#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

namespace {

// The progress window: the archive's name, the bytes of it read so far, and "やめる".
class ProgressWindow : public QDialog {
public:
    ProgressWindow(QWidget *owner, const QString &archivePath, qint64 archiveSize)
        : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
        , m_bar(new QProgressBar(this))
        , m_archiveSize(archiveSize)
    {
        setObjectName(QStringLiteral("frmLZHProgress"));
        setWindowTitle(QStringLiteral("解凍"));
        setWindowModality(Qt::ApplicationModal);
        QLabel *label = toolControls::label(QFileInfo(archivePath).fileName() + QStringLiteral(" を解凍しています。"), m_bar);
        // A pipe has no size: the bar then only shows that work goes on.
        m_bar->setRange(0, archiveSize > 0 ? 1000 : 0);
        auto *stop = new QPushButton(QStringLiteral("やめる"), this);
        stop->setObjectName(QStringLiteral("cmdStop"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(m_bar);
        layout->addWidget(stop, 0, Qt::AlignRight);
        connect(stop, &QPushButton::clicked, this, &QDialog::reject);
    }

    void showRead(qint64 read)
    {
        if (m_archiveSize > 0)
            m_bar->setValue(int(qMin<qint64>(1000, read * 1000 / m_archiveSize)));
    }

private:
    QProgressBar *m_bar;
    qint64 m_archiveSize;
};

} // namespace

frmLZHUnpacking::frmLZHUnpacking(QWidget *owner, const QString &archivePath, const QString &folder)
    : m_owner(owner), m_archivePath(archivePath), m_folder(folder)
{
}

quint32 frmLZHUnpacking::run(LhaUnpacker::Outcome *outcome)
{
    std::atomic<qint64> read{0};
    std::atomic<bool> stop{false};
    quint32 code = LhaUnpacker::Success;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        code = LhaUnpacker::unpack(
            m_archivePath, m_folder,
            [&](qint64 archiveRead, qint64) {
                read = archiveRead;
                return !stop;
            },
            outcome);
    }));

    QEventLoop loop;
    bool finished = false;
    QObject::connect(worker.get(), &QThread::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(progressDelayMs, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!finished) {
        ProgressWindow progress(m_owner, m_archivePath, QFileInfo(m_archivePath).size());
        // Closing the window or Escape stop it as "やめる" does.
        QObject::connect(&progress, &QDialog::rejected, &loop, [&] { stop = true; });
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &progress, [&] { progress.showRead(read); });
        tick.start(100);
        progress.show();
        loop.exec();
    }
    worker->wait();
    return code;
}
