// The program-wide notifier: see the header.
#include "platform/AppValuesNotifier.h"

AppValuesNotifier &appValuesNotifier()
{
    static AppValuesNotifier notifier;
    return notifier;
}
