// Finding a window's controls by objectName in tests; a missing one stops the test at once.
#pragma once

#include <QString>
#include <QWidget>

namespace testing {

template <typename Widget>
Widget *control(const QWidget &window, const QString &name)
{
    auto *widget = window.findChild<Widget *>(name);
    if (!widget)
        qFatal("%s has no control %s", qPrintable(window.objectName()), qPrintable(name));
    return widget;
}

} // namespace testing
