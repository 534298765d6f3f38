// Signature files: see the header.
#include "aids/SignatureFile.h"

#include "platform/IniFile.h"
#include "platform/Platform.h"

// Loads and saves the six signature fields as keys of one profile section, leaving the file format
// to platform::IniFile. Reading and writing both take the keys from signatureFieldTable by index,
// so a field returns to the place it came from.
SignatureFile::SignatureFile(QString path)
    : m_path(std::move(path))
{
}

SignatureFile SignatureFile::defaults()
{
    // The name is appended without a separator, so the settings folder path has to end with one.
    return SignatureFile(platform::paths().settingsFolder() + QStringLiteral("default_sgsd.ini"));
}

QString SignatureFile::section()
{
    return QStringLiteral("QUILL署名");
}

QString SignatureFile::filter()
{
    return QStringLiteral("QUILL署名ファイル(*.qsg)|*.qsg");
}

SignatureFields SignatureFile::read() const
{
    const platform::IniFile file(m_path);
    SignatureFields fields;
    for (int i = 0; i < signatureFieldCount; ++i)
        fields.values[i] = file.read(section(), signatureFieldTable()[i].key);
    return fields;
}

bool SignatureFile::write(const SignatureFields &fields, QString *error) const
{
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < signatureFieldCount; ++i)
        values.append({signatureFieldTable()[i].key, fields.values[i]});
    // error must not be null. It is cleared first so that, after a failure, an empty text means
    // IniFile gave no reason of its own.
    error->clear();
    if (platform::IniFile(m_path).write(section(), values, error))
        return true;
    // The file refuses only text that would not read back as written.
    if (error->isEmpty())
        *error = QStringLiteral("ファイルに書けない文字が含まれています。");
    return false;
}
