// The 128 General MIDI instruments under their Japanese names, "001:グランドピアノ" …
// "128:銃声"; the position in the list (from 0) is the MIDI program number.
#pragma once

#include <QString>
#include <QStringList>

const QStringList &InstrumentNames();
// The name part of an entry (after "NNN:"), as the wizard writes it as a comment; empty
// for a program outside 0–127.
QString instrumentName(int program);
