// File names of the MIDI and MUSE conversions.
#pragma once

#include <QString>

namespace conversion {

// The MIDI file's full path without its ".mid"; the converter writes this plus ".mus".
QString midiBaseName(const QString &midiPath);
QString converterOutputPath(const QString &midiPath);

} // namespace conversion
