// The song's signature as the wizard's first page collects it, and the framed block that
// opens the generated song: title and artist with today's date, then reference, data maker,
// home page and mail address.
#pragma once

#include <QDate>
#include <QString>

#include <array>

// The six fields in the order the page shows them and the files store them.
enum class SignatureField { Title, Artist, Reference, DataMaker, HomePage, Mail };

struct SignatureFieldInfo {
    QString label;
    QString key;      // in the signature section of defaults and signature files
    QString fallback; // written into the song when the field is empty
};

inline constexpr int signatureFieldCount = 6;

const std::array<SignatureFieldInfo, signatureFieldCount> &signatureFieldTable();

struct SignatureFields {
    std::array<QString, signatureFieldCount> values;

    QString &operator[](SignatureField field) { return values[std::size_t(field)]; }
    const QString &operator[](SignatureField field) const { return values[std::size_t(field)]; }

    // Every field holding no character at all takes its fallback; blanks count as text.
    SignatureFields withFallbacks() const;
};

// "yy/mm/dd", each part with a leading zero.
QString signatureDate(const QDate &date);
// The eight lines of the block, each ended by CR LF, dated today by the platform clock.
QString BuildSignatureBlock(const SignatureFields &fields);
