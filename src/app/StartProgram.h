// The start routine: single-instance rule, splash window, first-run actions, main window.
#pragma once

#include <QString>
#include <memory>

class Form1;

// The shown main window, or nothing when the program ends at once (another copy runs).
std::unique_ptr<Form1> StartProgram(const QString &commandLine);
