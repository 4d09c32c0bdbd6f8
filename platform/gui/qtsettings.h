// Where Qt keeps what its own windows remember (the file dialog's folders
// and view): in the programs' settings folder, beside everything else the
// programs keep, instead of a file of Qt's own in ~/.config; and, like
// everything there, as the user's alone.
#pragma once

namespace vlm {

// Points Qt's user settings at the settings folder (~/.config/VLM): the file
// dialog's history then lives in ~/.config/VLM/QtProject.conf. Called once at
// start-up, before any Qt window remembers anything.
void KeepQtSettingsInSettingsFolder();

// Held around a Qt window that writes what it remembers (the file dialog
// does as it closes). Qt writes its file with the umask's mode, but keeps the
// mode of a file that is there: before, the settings folder is made (closed
// to others) and the file made with the settings files' mode when missing;
// after, the file is given that mode again.
class QtSettingsKeptPrivate {
public:
    QtSettingsKeptPrivate();
    ~QtSettingsKeptPrivate();
    QtSettingsKeptPrivate(const QtSettingsKeptPrivate&) = delete;
    QtSettingsKeptPrivate& operator=(const QtSettingsKeptPrivate&) = delete;
};

} // namespace vlm
