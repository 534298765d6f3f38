// The entry functions behind the fuzz targets, shared with the test that replays stored
// inputs. Each one runs one input through a part of the program and checks the properties
// that must hold for every input; it returns what went wrong, or the empty text.
#pragma once

#include <QByteArray>
#include <QString>

namespace fuzzentry {

// The settings-file reader and writer. The input is "section NUL key NUL value NUL other-key
// NUL file bytes"; missing parts take fixed names. workFolder must exist and be writable.
QString iniFile(const QByteArray &input, const QString &workFolder);

// CP932 decoding of the input as bytes, and encoding of the input read as UTF-16 text.
QString cp932(const QByteArray &input);

// The colouring span search on the input read as Latin-1 text, against a literal walk of the
// one-by-one selection.
QString tagSpans(const QByteArray &input);

// LHA unpacking of the input as an archive into a fresh folder below workFolder, which must
// exist and be writable. Nothing may appear outside that folder.
QString lhaArchive(const QByteArray &input, const QString &workFolder);

} // namespace fuzzentry
