// Each copy is asked about on its own, naming the document and when it was copied.
#include "editor/RecoveryOffer.h"

#include "editor/Document.h"
#include "editor/DocumentRecovery.h"
#include "widgets/Messages.h"

namespace {

const QString titlePrefix = QStringLiteral("Quillnote --");

// As the title named it: the path, the archive member, or untitled.
QString shownName(const recovery::Copy &copy)
{
    const QString name = copy.title.startsWith(titlePrefix) ? copy.title.mid(titlePrefix.size()) : copy.name;
    return name.isEmpty() ? Document::untitledName() : name;
}

void tellDamaged(QWidget *owner, RecoveryStore &store, RecoveryStore::LeftCopy &copy)
{
    QString error;
    const QString aside = store.setAside(copy, &error);
    QString text = QStringLiteral("前回の復元用のファイル %1 が壊れているため、読み込みませんでした。\r\n").arg(copy.path)
                   + copy.content.problem;
    if (aside.isEmpty())
        text += QStringLiteral("\r\nファイルを移せなかったため、そのまま残してあります。\r\n") + error;
    else
        text += QStringLiteral("\r\nファイルは %1 として残してあります。").arg(aside);
    messages::tell(owner, text, messages::Icon::Warning);
}

} // namespace

bool offerLeftBehindCopies(Document &document, DocumentRecovery &recovery, QWidget *owner)
{
    RecoveryStore &store = recovery.store();
    std::vector<RecoveryStore::LeftCopy> copies = store.findLeftBehind();
    for (RecoveryStore::LeftCopy &left : copies) {
        if (!left.content.copy)
            tellDamaged(owner, store, left);
    }
    for (RecoveryStore::LeftCopy &left : copies) {
        if (!left.content.copy || !left.lock)
            continue;
        const recovery::Copy &copy = *left.content.copy;
        const QString question =
            QStringLiteral("前回、保存されずに終わった文書があります。復元しますか？\r\n\r\n文書: ") + shownName(copy)
            + QStringLiteral("\r\nコピーした時刻: ")
            + copy.copiedAt.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        if (messages::ask(owner, question, messages::Icon::Question, messages::Buttons::YesNo, messages::Answer::Yes)
            != messages::Answer::Yes) {
            store.discard(left);
            continue;
        }
        document.loadRecovered(copy);
        QString error;
        if (!recovery.takeOver(left, &error)) {
            // The text is safe in the buffer; this run's own copy takes the old one's place.
            recovery.copyNow();
            store.discard(left);
        }
        // The rest wait for the next start: one document at a time.
        return true;
    }
    return false;
}
