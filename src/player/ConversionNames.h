// File names and command lines of the MIDI and MUSE conversions.
#pragma once

#include <QString>

namespace conversion {

// The MIDI file's full path without its ".mid"; the converter writes this plus ".mus".
QString midiBaseName(const QString &midiPath);
QString converterOutputPath(const QString &midiPath);
// The converter path, a blank and the quoted MIDI file.
QString converterCommandLine(const QString &converterPath, const QString &midiPath);
// The player path, a blank, the quoted MUSE file, a blank and the export switch "*o".
QString exportCommandLine(const QString &playerPath, const QString &musePath);

} // namespace conversion
