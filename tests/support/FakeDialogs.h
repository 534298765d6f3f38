// Scripted dialogs for tests: answers come from a queue, every question is recorded with
// its exact texts, and a question nobody scripted is recorded as an error.
#pragma once

#include "platform/UserDialogs.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <variant>

namespace testing {

enum class DialogKind { Message, Input, OpenFile, SaveFile, Colour, Font, Folder };

struct DialogCall {
    DialogKind kind;
    QWidget *owner = nullptr;
    platform::MessageRequest message;
    platform::InputRequest input;
    platform::FileRequest file;
    platform::ChoiceRequest choice; // the extra choice of a Save dialog that has one
    platform::FolderRequest folder;
    QColor colour;
    QFont font;
    // What a save dialog returned, the path its overwrite question is about.
    std::optional<QString> chosenFile;
    // The dialog's own overwrite question came up (it is on and the file exists); the fake
    // answers it Yes, as a user who accepts the proposed name twice does.
    bool replaceAsked = false;
};

class FakeDialogs : public platform::UserDialogs {
public:
    using Answer = std::variant<platform::MessageAnswer, std::optional<QString>,
                                std::optional<QColor>, std::optional<QFont>>;

    // Queue the answer of the next dialog of that kind, in order of asking.
    void answerMessage(platform::MessageAnswer answer);
    void answerInput(std::optional<QString> text);
    void answerOpenFile(std::optional<QString> path);
    // path as typed with the filter at filterIndex chosen; a request with suffixFromFilter
    // gets that filter's extension added as the Qt dialog adds it.
    // A Save dialog with an extra choice keeps the offered choice unless one is given here.
    void answerSaveFile(std::optional<QString> path, int filterIndex = 0);
    void answerSaveFileChoosing(std::optional<QString> path, int choice);
    void answerColour(std::optional<QColor> colour);
    void answerFont(std::optional<QFont> font);
    void answerFolder(std::optional<QString> path);
    // Runs while the next dialog is open (before it answers), e.g. to look at the window.
    void onNextDialog(std::function<void()> action);

    const QList<DialogCall> &calls() const { return m_calls; }
    QList<platform::MessageRequest> messages() const;
    // Questions asked with no answer queued, or answered with the wrong kind.
    const QStringList &errors() const { return m_errors; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

    platform::MessageAnswer message(QWidget *owner, const platform::MessageRequest &request) override;
    std::optional<QString> input(QWidget *owner, const platform::InputRequest &request) override;
    std::optional<QString> openFile(QWidget *owner, const platform::FileRequest &request) override;
    std::optional<QString> saveFile(QWidget *owner, const platform::FileRequest &request) override;
    std::optional<platform::SavedChoice> saveFileWithChoice(QWidget *owner, const platform::FileRequest &request,
                                                            const platform::ChoiceRequest &choice) override;
    std::optional<QColor> chooseColour(QWidget *owner, const QColor &initial) override;
    std::optional<QFont> chooseFont(QWidget *owner, const QFont &initial) override;
    std::optional<QString> chooseFolder(QWidget *owner, const platform::FolderRequest &request) override;

private:
    struct Queued {
        DialogKind kind;
        Answer answer;
        int filterIndex = 0;
        int choice = -1; // -1: the choice as offered
    };
    std::optional<Answer> take(DialogKind kind, const QString &what, int *filterIndex = nullptr);
    // Records the call and answers it with the next queued answer of its kind.
    template <typename Result>
    std::optional<Result> ask(const DialogCall &call, const QString &what)
    {
        m_calls.append(call);
        const auto answer = take(call.kind, what);
        return answer ? std::get<std::optional<Result>>(*answer) : std::nullopt;
    }

    QList<Queued> m_answers;
    QList<DialogCall> m_calls;
    QStringList m_errors;
    std::function<void()> m_nextAction;
};

QString describe(const platform::MessageRequest &request);

} // namespace testing
