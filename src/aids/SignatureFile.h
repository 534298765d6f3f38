// A file holding one signature: the wizard's defaults file "default_sgsd.ini" and the
// signature files (".qsg") the user saves and opens. Both are profile files with the six
// keys in the section "QUILL署名".
#pragma once

#include "aids/SignatureBlock.h"

#include <QString>

class SignatureFile {
public:
    explicit SignatureFile(QString path);

    // "default_sgsd.ini" in the settings folder, where the last confirmed signature stays.
    static SignatureFile defaults();
    static QString section();
    // The file-dialog filter of signature files.
    static QString filter();

    const QString &path() const { return m_path; }
    // Each missing key (or a missing file) gives an empty field.
    SignatureFields read() const;
    // The fields exactly as given, in table order, all in one rewrite of the file: false
    // with the reason when they could not all be written, and then none is.
    bool write(const SignatureFields &fields, QString *error) const;

private:
    QString m_path;
};
