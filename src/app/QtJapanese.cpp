// Qt's Japanese catalogue: see the header.
#include "app/QtJapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quill {

bool installQtJapanese(QCoreApplication &application)
{
    auto *translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // Dates and sizes in Qt's dialogs follow the default locale, not the desktop's.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    return QCoreApplication::installTranslator(translator);
}

} // namespace quill
