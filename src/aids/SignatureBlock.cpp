// The signature fields and block: see the header.
#include "aids/SignatureBlock.h"

#include "platform/Platform.h"

namespace {

// Supplies the labels, keys and fallbacks of the signature fields and lays the fields out as the
// text block that opens a song. Table rows and stored values are both indexed by SignatureField,
// so the two orders must match. BuildSignatureBlock inserts the fields as they are; a caller that
// wants fallbacks in the block calls withFallbacks first.
const QString lineEnd = QStringLiteral("\r\n");

} // namespace

// The keys are what signature files are read and written by, so renaming one makes the field come
// back empty from files already saved.
const std::array<SignatureFieldInfo, signatureFieldCount> &signatureFieldTable()
{
    static const std::array<SignatureFieldInfo, signatureFieldCount> table = {{
        {QStringLiteral("タイトル"), QStringLiteral("Title"), QStringLiteral("Non-title")},
        {QStringLiteral("アーティスト名"), QStringLiteral("Artist"), QStringLiteral("?????")},
        {QStringLiteral("参考文献"), QStringLiteral("Sanko"), QStringLiteral("Nothing")},
        {QStringLiteral("データ入力者"), QStringLiteral("DataMaker"), QStringLiteral("?????")},
        {QStringLiteral("ＨＰアドレス"), QStringLiteral("HPAddress"), QStringLiteral("Nothing")},
        {QStringLiteral("メールアドレス"), QStringLiteral("MailAddress"), QStringLiteral("Nothing")},
    }};
    return table;
}

// Works on a copy, so the caller's fields stay empty where they were.
SignatureFields SignatureFields::withFallbacks() const
{
    SignatureFields filled = *this;
    for (int i = 0; i < signatureFieldCount; ++i) {
        if (filled.values[i].isEmpty())
            filled.values[i] = signatureFieldTable()[i].fallback;
    }
    return filled;
}

// 9 March 2005 gives "05/03/09": the year is cut to 2005 % 100 = 5 and then padded.
QString signatureDate(const QDate &date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(date.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString BuildSignatureBlock(const SignatureFields &fields)
{
    const QString underscores(54, QLatin1Char('_'));
    const QString date = signatureDate(platform::clock().today());
    // The exclamation marks stand only at the very start and after the closing underscores, so the
    // pair encloses the whole block.
    return QLatin1Char('!') + underscores + lineEnd
         + QLatin1Char(' ') + fields[SignatureField::Title] + QStringLiteral(" / ")
               + fields[SignatureField::Artist] + QStringLiteral(" (") + date + QLatin1Char(')') + lineEnd
         + lineEnd
         + QStringLiteral(" 参考: ") + fields[SignatureField::Reference] + lineEnd
         + QStringLiteral(" Data: ") + fields[SignatureField::DataMaker] + lineEnd
         + QStringLiteral("  Hp : ") + fields[SignatureField::HomePage] + lineEnd
         + QStringLiteral(" Mail: ") + fields[SignatureField::Mail] + lineEnd
         + underscores + QLatin1Char('!') + lineEnd;
}
