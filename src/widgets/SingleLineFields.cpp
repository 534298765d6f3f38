// Line breaks kept out of single-line fields: see the header.
#include "widgets/SingleLineFields.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

#include <algorithm>

namespace singleLineFields {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// A validator may rewrite the text before the field takes it: the field then shows, signals
// and keeps only the text without line breaks, with the cursor where it was.
class LineBreakDropper : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        pos -= int(std::count_if(input.cbegin(), input.cbegin() + qBound(0, pos, int(input.size())), isLineBreak));
        input = withoutLineBreaks(input);
        return Acceptable;
    }
};

// Every widget is polished once before it is first shown or measured: the moment to give a
// new field the validator, whoever made it.
class FieldWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            auto *field = qobject_cast<QLineEdit *>(watched);
            if (field && !field->validator())
                field->setValidator(new LineBreakDropper(field));
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void install()
{
    static QPointer<FieldWatcher> watcher;
    if (watcher || !qApp)
        return;
    watcher = new FieldWatcher(qApp);
    qApp->installEventFilter(watcher);
}

QString withoutLineBreaks(QString text)
{
    text.removeIf(isLineBreak);
    return text;
}

} // namespace singleLineFields
