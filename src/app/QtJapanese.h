// Qt's own texts (standard buttons, file, colour and font dialogs, text-box menus) in
// Japanese, whatever language the desktop runs in: the program talks Japanese throughout.
#pragma once

class QCoreApplication;

namespace quill {

// Installs Qt's Japanese catalogue on the application; false when it is not installed.
bool installQtJapanese(QCoreApplication &application);

} // namespace quill
