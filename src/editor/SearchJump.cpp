// Search and jump commands over the edit buffer. Text searches take 1-based positions and
// the buffer 0-based offsets, so every found position p becomes the offset p - 1.
#include "editor/SearchJump.h"

#include "editor/CrLfPositions.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/SearchRules.h"
#include "platform/Platform.h"
#include "widgets/Messages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

using messages::Icon;

namespace {

const QString notFoundSuffix = QStringLiteral(" はありません。");
const QString headTag = QStringLiteral("*HEAD\"");
// The title is looked for within this many characters after the opening quote.
constexpr int titleWindow = 100;

} // namespace

SearchJump::SearchJump(EditorText &text, QWidget *dialogOwner)
    : m_buffer(text.buffer())
    , m_dialogOwner(dialogOwner)
    , m_bufferText(text)
{
}

void SearchJump::SearchText()
{
    const std::optional<QString> answer = platform::dialogs().input(
        m_dialogOwner, {QStringLiteral("検索する文字列を入力してください。"),
                        QStringLiteral("文字列の検索"), QGuiApplication::clipboard()->text()});
    if (m_buffer.length() == 0) {
        messages::tell(m_dialogOwner, QStringLiteral("検索対象文字列がありません。"), Icon::Stop);
        m_buffer.setFocus();
        return;
    }
    const QString word = answer.value_or(QString());
    if (word.isEmpty())
        return;
    if (m_buffer.selStart() == 0)
        m_buffer.setSelStart(1);
    // From the character just before the caret, so a match ending at the caret is found.
    if (!selectNext(qMax(1, m_buffer.selStart()), word))
        messages::tell(m_dialogOwner, word + notFoundSuffix, Icon::Information);
    m_instrString = word;
}

void SearchJump::SearchNext()
{
    if (m_instrString.isEmpty()) {
        SearchText();
        return;
    }
    m_distance = searchrules::distanceFor(m_instrString);
    if (!selectNext(m_distance.toInt() + m_buffer.selStart(), m_instrString))
        messages::tell(m_dialogOwner, m_instrString + notFoundSuffix, Icon::Information);
}

void SearchJump::JumpToHead()
{
    if (m_buffer.selStart() == 0)
        m_buffer.setSelStart(1);
    // The first tag of the text, wherever the caret is.
    const int found = m_bufferText.inStr(1, headTag);
    if (found == 0) {
        messages::tell(m_dialogOwner, QStringLiteral("HEADはありません。"), Icon::Information);
        return;
    }
    m_buffer.setFocus();
    m_buffer.setSelStart(found + 5);
    m_buffer.setSelLength(titleWindow);
    m_buffer.setSelLength(searchrules::titleLength(m_buffer.selText()));
}

void SearchJump::JumpToLine()
{
    m_buffer.setSelStart(0);
    const std::optional<QString> answer = platform::dialogs().input(
        m_dialogOwner, {QStringLiteral("ジャンプしたい行数を入力してください。"),
                        QStringLiteral("ジャンプ"), QString()});
    m_buffer.setSelStart(m_buffer.length());
    const int lineCount = m_buffer.caretLine() + 1;
    const QString text = answer.value_or(QString());
    if (text.isEmpty())
        return;
    const std::optional<int> line = searchrules::lineNumber(text);
    if (!line || lineCount < *line) {
        messages::tell(m_dialogOwner, text + QStringLiteral("行目はありません。"), Icon::Stop);
        return;
    }
    const QTextDocument &document = *m_buffer.document();
    const QTextBlock block = document.findBlockByNumber(qMax(0, *line - 1));
    m_buffer.setFocus();
    m_buffer.setSelStart(crlf::toOffset(document, block.position()));
}

bool SearchJump::selectNext(int start, const QString &word)
{
    const int found = m_bufferText.inStr(start, word);
    if (found == 0)
        return false;
    m_buffer.setFocus();
    m_buffer.setSelStart(found - 1);
    m_buffer.setSelLength(int(word.size()));
    return true;
}
