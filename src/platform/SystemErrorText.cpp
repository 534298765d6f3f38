// The errors a file write meets have their own texts; the rest are rare enough to show raw.
#include "platform/SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace platform {

// Turns an errno value into Japanese text with a single switch that keeps no state; codes whose
// difference would not help the user share one text.
QString systemErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("ディスクの空き容量が足りません");
    case EDQUOT:
        return QStringLiteral("ディスクの使用量が割り当ての上限に達しています");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが拒否されました（権限がありません）");
    case EROFS:
        return QStringLiteral("読み取り専用の場所のため書き込めません");
    case ENOENT:
        return QStringLiteral("ファイルまたはフォルダが見つかりません");
    case ENOTDIR:
        return QStringLiteral("パスの途中にフォルダではないものがあります");
    case EISDIR:
        return QStringLiteral("フォルダです");
    case EIO:
        return QStringLiteral("ディスクの読み書きに失敗しました（入出力エラー）");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます");
    case ELOOP:
        return QStringLiteral("シンボリックリンクが多すぎるか、循環しています");
    // EMFILE is this process's own limit and ENFILE the whole system's; closing files helps with
    // either.
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます");
    case ENOMEM:
        return QStringLiteral("メモリが足りません");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("ファイルが使用中です");
    default:
        // The number goes in first, because each arg() fills the lowest marker left: %1, then %2.
        // strerror answers in the locale's encoding, hence fromLocal8Bit, which also copies the
        // text before a later strerror call can overwrite it.
        return QStringLiteral("システムのエラー %1（%2）")
            .arg(errorNumber)
            .arg(QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
}

} // namespace platform
