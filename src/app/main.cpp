// Quillnote's entry point: the whole command line after the program name is one file path.
#include "app/Form1.h"
#include "app/ProgramIcon.h"
#include "app/QtJapanese.h"
#include "app/StartProgram.h"
#include "widgets/ToolWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // No application display name: the platform would append it to every window title, and
    // the main window's title must read exactly "Quillnote --" and the document name.
    QApplication application(argc, argv);
    application.setWindowIcon(quill::programIcon());
    quill::installQtJapanese(application);
    toolWindow::keepFramesCloseOnly(application);

    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    std::unique_ptr<Form1> window = StartProgram(commandLine);
    if (!window)
        return 0;
    // Ending the program closes every other window at once.
    QObject::connect(window.get(), &Form1::programEnded, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    return application.exec();
}
