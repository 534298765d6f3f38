// Signature files: see the header.
#include "aids/SignatureFile.h"

#include "platform/IniFile.h"
#include "platform/Platform.h"

SignatureFile::SignatureFile(QString path)
    : m_path(std::move(path))
{
}

SignatureFile SignatureFile::defaults()
{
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

bool SignatureFile::write(const SignatureFields &fields) const
{
    const platform::IniFile file(m_path);
    for (int i = 0; i < signatureFieldCount; ++i) {
        if (!file.write(section(), signatureFieldTable()[i].key, fields.values[i]))
            return false;
    }
    return true;
}
