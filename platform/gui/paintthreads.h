// Qt's paint helpers run their pieces of work on the GUI thread itself when
// it asks for them (paintthreads.cpp); other threads share a pool of one.
#pragma once

namespace vlm {
// Sets the pool up; the application calls it once, before its first window.
void SetUpPaintThreads();
} // namespace vlm
