// Qt's own texts (standard buttons, file, colour and font dialogs, text-box menus) in
// Japanese, whatever language the desktop runs in: the program talks Japanese throughout.
#pragma once

class QCoreApplication;

namespace quill {

// Installs Qt's Japanese catalogue on the application and makes Japanese the default
// locale; false (nothing changed) when the catalogue is not installed.
bool installQtJapanese(QCoreApplication &application);

} // namespace quill
