// The one way to open a document. Given where the request came from and the file, it runs
// the steps that source takes (OpenSteps), in this order: the check of a recent entry, the
// unsaved-changes guard, the Open dialog when no file was given, the file checks (size
// limit, regular file, readable bytes), the archive picker for an archive, the load, the
// naming and the display colours. Every way of opening a file goes through it.
#pragma once

#include "core/TextEncoding.h"
#include "editor/OpenSteps.h"

#include <QString>
#include <functional>
#include <optional>

class Document;
class EditorText;
class QWidget;

struct OpenRequest {
    OpenSource source = OpenSource::Dialog;
    // The file to open; empty for the dialog, which asks for it.
    QString path = {};
};

class Opening {
public:
    // Archive: the path named an archive, which went to the picker.
    enum class LoadResult { Loaded, NotLoaded, Archive };
    struct Result {
        LoadResult result = LoadResult::NotLoaded;
        QString path; // the file chosen or given; empty when none was
    };
    // Shows the archive picker for an archive, modally; the picker opens the file chosen in
    // it through this operation (OpenSource::ArchiveMember).
    using ArchivePicker = std::function<void(const QString &archivePath)>;

    // Messages and the Open dialog are owned by dialogOwner (may be null).
    Opening(EditorText &text, QWidget *dialogOwner, ArchivePicker picker);

    Result open(const OpenRequest &request);

private:
    struct LoadedText {
        QString text;
        core::encoding::Encoding encoding;
    };

    bool recentEntryCanOpen(const QString &path);
    Result OpenDocument(const QString &path, const OpenSteps &steps);
    Result OpenWithDialog(const OpenSteps &steps);
    Result OpenPath(const QString &path, const OpenSteps &steps);
    LoadResult LoadDocumentFile(const QString &path, const OpenSteps &steps);
    // Reads a file for the buffer, asking about bytes its encoding does not hold; nothing on
    // refusal.
    std::optional<LoadedText> readForBuffer(const QString &path);
    void tellSizeLimit();
    void tellNotOpened(const QString &path, const QString &reason);

    EditorText &m_text;
    Document &m_document;
    QWidget *m_dialogOwner;
    ArchivePicker m_showArchive;
};
