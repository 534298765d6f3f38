// The commands of the main window and the one table of how each is offered: its menu entry,
// shortcuts, toolbar button with picture, and pop-up caption.
#pragma once

#include <QStyle>
#include <array>
#include <cstddef>
#include <optional>

class QString;

enum class Command {
    New,
    Wizard, // the menu's template entry: the wizard alone
    Open,
    MuseBrowzer,
    Save,
    SaveAs,
    MusePlay,
    MuseReload,
    MusePlayFromCaret,
    MuseReloadFromCaret,
    MuseParts,
    MuseExport,
    MuseOption,
    MidiToMuse,
    End,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    FindReplace,
    Option,
    Colour,
    ColourTags,
    TopMost,
    TagCopy,
    TabGuitar,
    TagHelp,
    Neiro,
    Drum,
    Search,
    NextSearch,
    Replace,
    Fing,
    Font,
    ZoomIn,
    ZoomOut,
    ZoomReset, // back to the chosen font size
    Outline,   // the side panel 目次
    SearchHEAD,
    JumpLine,
    ResetSize,
    Help,
    Readme,
    Version,
    TempNew, // the toolbar's template button: the wizard, then the display colours
};

// Keep after the last command above.
constexpr std::size_t commandCount = std::size_t(Command::TempNew) + 1;

// Which actions of a command its enabled state reaches; the others stay enabled.
enum class EnabledIn { Everywhere, Menu, Toolbar };

struct CommandMenuEntry {
    const char *name = nullptr; // objectName; none: not in the menus
    const char *caption = nullptr;
    const char *shortcuts = nullptr; // portable key text, several separated by "; "
};

struct CommandButton {
    const char *key = nullptr; // objectName and what the toolbar dispatches by; none: no button
    const char *tooltip = nullptr;
    const char *sign = nullptr; // drawn where the style has no standard picture
    std::optional<QStyle::StandardPixmap> picture = std::nullopt;
};

struct CommandRow {
    Command command;
    CommandMenuEntry menu = {};
    CommandButton button = {};
    const char *popupCaption = nullptr; // none: the menu caption
    EnabledIn enabledIn = EnabledIn::Everywhere;
    bool toggle = false; // shows a check mark
};

const std::array<CommandRow, commandCount> &commandTable();
const CommandRow &commandRow(Command command);
std::optional<Command> commandForToolbarKey(const QString &key);
