// Scripted dialogs: see the header.
#include "support/FakeDialogs.h"

#include "core/FileFilter.h"

#include <QFileInfo>

namespace testing {
namespace {

// Stands in for real dialogs by serving scripted answers from one first-in, first-out queue. The
// answer functions append entries; a dialog function records its call in m_calls first and then
// goes through take(), which hands out the front entry when its kind matches and logs an error
// otherwise. A dialog left without an answer acts as cancelled, so the calling code runs on and
// the test finds the trouble in errors(). Answers must be queued in the order the dialogs come up,
// across all kinds.
const char *kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return "message";
    case DialogKind::Input: return "input box";
    case DialogKind::OpenFile: return "open dialog";
    case DialogKind::SaveFile: return "save dialog";
    case DialogKind::Colour: return "colour picker";
    case DialogKind::Font: return "font dialog";
    case DialogKind::Folder: return "folder picker";
    }
    return "dialog";
}

} // namespace

// Both values go into a single arg call, so a %1 inside the title stays as it is instead of being
// replaced by the text.
QString describe(const platform::MessageRequest &request)
{
    return QStringLiteral("[%1] %2").arg(request.title, request.text);
}

void FakeDialogs::answerMessage(platform::MessageAnswer answer)
{
    m_answers.append({DialogKind::Message, answer});
}

// An empty optional plays a cancelled box: the caller gets nullopt, as for an unscripted question,
// but no error is logged.
void FakeDialogs::answerInput(std::optional<QString> text)
{
    m_answers.append({DialogKind::Input, text});
}

void FakeDialogs::answerOpenFile(std::optional<QString> path)
{
    m_answers.append({DialogKind::OpenFile, path});
}

void FakeDialogs::answerSaveFile(std::optional<QString> path, int filterIndex)
{
    m_answers.append({DialogKind::SaveFile, path, filterIndex});
}

// The 0 selects the first filter, whose suffix saveFile may add to the path.
void FakeDialogs::answerSaveFileChoosing(std::optional<QString> path, int choice)
{
    m_answers.append({DialogKind::SaveFile, path, 0, choice});
}

void FakeDialogs::answerColour(std::optional<QColor> colour)
{
    m_answers.append({DialogKind::Colour, colour});
}

void FakeDialogs::answerFont(std::optional<QFont> font)
{
    m_answers.append({DialogKind::Font, font});
}

void FakeDialogs::answerFolder(std::optional<QString> path)
{
    m_answers.append({DialogKind::Folder, path});
}

void FakeDialogs::onNextDialog(std::function<void()> action)
{
    m_nextAction = std::move(action);
}

QList<platform::MessageRequest> FakeDialogs::messages() const
{
    QList<platform::MessageRequest> result;
    for (const DialogCall &call : m_calls) {
        if (call.kind == DialogKind::Message)
            result.append(call.message);
    }
    return result;
}

// Unused answers and an action still waiting go too, so nothing scripted earlier reaches a later
// dialog.
void FakeDialogs::clear()
{
    m_answers.clear();
    m_calls.clear();
    m_errors.clear();
    m_nextAction = nullptr;
}

std::optional<FakeDialogs::Answer> FakeDialogs::take(DialogKind kind, const QString &what, int *filterIndex)
{
    // The action is moved out and the member emptied before it runs, so a dialog opened by the
    // action does not start it again. It runs before the queue is looked at, so it can still queue
    // the answer to this very dialog.
    if (m_nextAction) {
        auto action = std::move(m_nextAction);
        m_nextAction = nullptr;
        action();
    }
    // An entry of the wrong kind stays at the front: it goes on blocking later dialogs of other
    // kinds and still counts in pendingAnswers(). The kind has to be compared because text, file
    // and folder answers share one variant type.
    if (m_answers.isEmpty() || m_answers.first().kind != kind) {
        m_errors.append(QStringLiteral("unexpected %1: %2").arg(QLatin1String(kindName(kind)), what));
        return std::nullopt;
    }
    if (filterIndex)
        *filterIndex = m_answers.first().filterIndex;
    return m_answers.takeFirst().answer;
}

platform::MessageAnswer FakeDialogs::message(QWidget *owner, const platform::MessageRequest &request)
{
    DialogCall call{DialogKind::Message, owner};
    call.message = request;
    m_calls.append(call);
    const auto answer = take(DialogKind::Message, describe(request));
    if (!answer)
        return platform::MessageAnswer::Cancel;
    // The get cannot throw, since Message entries are queued only by answerMessage, which stores
    // this type.
    return std::get<platform::MessageAnswer>(*answer);
}

std::optional<QString> FakeDialogs::input(QWidget *owner, const platform::InputRequest &request)
{
    DialogCall call{DialogKind::Input, owner};
    call.input = request;
    return ask<QString>(call, request.prompt);
}

std::optional<QString> FakeDialogs::openFile(QWidget *owner, const platform::FileRequest &request)
{
    DialogCall call{DialogKind::OpenFile, owner};
    call.file = request;
    return ask<QString>(call, request.filter);
}

std::optional<QString> FakeDialogs::saveFile(QWidget *owner, const platform::FileRequest &request)
{
    DialogCall call{DialogKind::SaveFile, owner};
    call.file = request;
    m_calls.append(call);
    int filterIndex = 0;
    const auto answer = take(DialogKind::SaveFile, request.filter, &filterIndex);
    // Joins two cases into nullopt: no usable entry, and a scripted cancel.
    std::optional<QString> chosen = answer ? std::get<std::optional<QString>>(*answer) : std::nullopt;
    // As QFileDialog does: a name without a dot, not a folder, gets the default suffix.
    const QString suffix = core::filterSuffixes(request.filter).value(filterIndex);
    // With suffix "mus", "song" becomes "song.mus", while "song.txt" and an existing folder stay
    // unchanged.
    if (chosen && request.suffixFromFilter && !suffix.isEmpty() && !QFileInfo(*chosen).isDir()
        && !QFileInfo(*chosen).fileName().contains(QLatin1Char('.')))
        *chosen += QLatin1Char('.') + suffix;
    m_calls.last().chosenFile = chosen;
    // Checked after the suffix is added, so the question concerns the final path.
    m_calls.last().replaceAsked = chosen && request.overwritePrompt && QFileInfo::exists(*chosen);
    return chosen;
}

std::optional<platform::SavedChoice> FakeDialogs::saveFileWithChoice(QWidget *owner,
                                                                     const platform::FileRequest &request,
                                                                     const platform::ChoiceRequest &choice)
{
    // Read before saveFile, which takes the entry off the queue.
    const int chosen = m_answers.isEmpty() ? -1 : m_answers.first().choice;
    const std::optional<QString> path = saveFile(owner, request);
    m_calls.last().choice = choice;
    if (!path)
        return std::nullopt;
    // A queued 2 gives 2; -1 gives the choice the request offered.
    return platform::SavedChoice{*path, chosen < 0 ? choice.initial : chosen};
}

std::optional<QColor> FakeDialogs::chooseColour(QWidget *owner, const QColor &initial)
{
    DialogCall call{DialogKind::Colour, owner};
    call.colour = initial;
    return ask<QColor>(call, initial.name());
}

std::optional<QFont> FakeDialogs::chooseFont(QWidget *owner, const QFont &initial)
{
    DialogCall call{DialogKind::Font, owner};
    call.font = initial;
    return ask<QFont>(call, initial.family());
}

std::optional<QString> FakeDialogs::chooseFolder(QWidget *owner, const platform::FolderRequest &request)
{
    DialogCall call{DialogKind::Folder, owner};
    call.folder = request;
    return ask<QString>(call, request.title);
}

} // namespace testing
