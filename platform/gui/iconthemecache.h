// Whether the desktop's icon theme can have an icon, answered from the icon
// caches the theme folders keep, without reading the themes' descriptions.
#pragma once

class QString;

namespace vlm {

// False only where Qt's theme lookup is sure to find nothing: every theme it
// searches (the desktop's theme, the themes it inherits, the fallback theme
// and hicolor) keeps an icon cache no older than the folders it covers, no
// cache lists the name or a shorter name Qt falls back to ("document-new",
// then "document"), and no fallback folder holds a picture of that name.
// Otherwise true, and QIcon::fromTheme is to be asked. Qt reads the whole
// description of each theme before its first lookup, even where the cache
// says the icon is not there: for hicolor's, a tenth of a program's start.
bool IconThemeMayHave(const QString& name);

} // namespace vlm
