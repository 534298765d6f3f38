// Keeps a recovery copy of the document while it has unsaved changes, so a crash or a power
// cut loses at most the last moments of typing: copied a quiet moment after the last change
// and at least every half minute while changes go on, deleted once nothing is unsaved and at
// a normal end. The window thread only takes the text; a worker thread writes it.
#pragma once

#include "editor/RecoverySchedule.h"
#include "editor/RecoveryStore.h"

#include <QObject>
#include <QTimer>
#include <memory>

class Document;
class EditorText;
class QThread;
class QWidget;

class DocumentRecovery : public QObject {
    Q_OBJECT

public:
    // Copies lie in folder; a copy that cannot be written is told once, owned by dialogOwner.
    DocumentRecovery(EditorText &text, QWidget *dialogOwner,
                     const QString &folder = RecoveryStore::defaultFolder());
    // The end of the run: the copy goes with the lock.
    ~DocumentRecovery() override;

    RecoveryStore &store() { return m_store; }
    // A copy left behind by another run, just loaded into the document, becomes this run's
    // copy; false with the reason when it cannot be moved.
    bool takeOver(RecoveryStore::LeftCopy &copy, QString *error);
    // Takes the copy at once instead of when it is due.
    void copyNow();

signals:
    // A copy went out or failed (tests wait on it).
    void copyWritten(bool written);

private:
    void schedule();
    void dropCopy();
    void post(std::function<void()> work);
    void onWritten(bool written, const QString &error);

    Document &m_document;
    QWidget *m_dialogOwner;
    RecoveryStore m_store;
    QString m_openError;
    RecoverySchedule m_schedule;
    QTimer m_timer;
    // Made at the first copy: most runs never need it.
    std::unique_ptr<QThread> m_worker;
    std::unique_ptr<QObject> m_workerContext;
    bool m_copyMayExist = false;
    bool m_failureTold = false;
};
