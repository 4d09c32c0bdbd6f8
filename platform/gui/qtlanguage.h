// Qt's own texts (the file and print dialogs, the standard buttons of message
// boxes, the text fields' menus) in the language the program shows.
#pragma once

namespace vlm {

// Loads Qt's translations for `locale` (a name such as "zh_CN" or "zh_TW")
// from Qt's translation folder, in place of any loaded before; an empty name
// gives Qt's own English back. False when no translation of Qt is installed
// for it: Qt's windows then stay in English.
bool UseQtLanguage(const char* locale);

} // namespace vlm
