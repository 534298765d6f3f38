// Where a request to open a file comes from, and the steps each of these sources takes: the
// one table that says which ones ask the unsaved-changes question, hand archives to the
// picker, how the loaded text is named and whether the display colours follow.
#pragma once

#include "editor/Document.h"

enum class OpenSource {
    Dialog,        // Open from the menu, the toolbar or Ctrl+O: the dialog asks for the file
    Drop,          // a file dropped on the file-name box or the edit buffer
    CommandLine,   // the file named when the program started
    Recent,        // an entry of the recently used files
    Browser,       // "本格的に編集" of the file browser
    ArchiveMember, // "開く" of the archive picker: a file unpacked from an archive
};

struct OpenSteps {
    // An entry that can never open (gone, a folder, a pipe, a device) is reported and taken
    // off the list before anything else.
    bool checksRecentEntry;
    // The unsaved-changes guard, which may stop the open.
    bool guards;
    // A path ending in ".lzh" goes to the archive picker; otherwise every file loads as text.
    bool unpacksArchives;
    Document::Naming naming;
    // The display colours follow, whether a file was loaded or not.
    bool colours;
};

OpenSteps openSteps(OpenSource source);
