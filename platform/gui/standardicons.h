// The style's standard icons, decoded when they are first needed.
#pragma once

namespace vlm {

// Makes the application's style hand out its standard icons (the bars'
// overflow arrows, the document windows' menu and title bar pictures, the
// message boxes' signs) undecoded: each one is decoded by the style beneath
// when it is first drawn or measured. Qt reads several of them from picture
// files whose format it finds by asking every picture format plug-in it
// has, which loads all of them and their libraries, a tenth of a program's
// start, for arrows that only show when a bar overflows.
void DeferStandardIcons();

} // namespace vlm
