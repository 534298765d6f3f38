// The start-up question about documents that earlier runs ended without saving.
#pragma once

class Document;
class DocumentRecovery;
class QWidget;

// Copies left behind by runs that have ended: a damaged one is told and moved aside, never
// read half; the others are offered newest first until one is taken, which is loaded as the
// unsaved document it was and becomes this run's copy; one declined is deleted. True when a
// document was put back.
bool offerLeftBehindCopies(Document &document, DocumentRecovery &recovery, QWidget *owner);
