// Which of the simulation's input panels a relay model has, and where the
// panels open: beside each other, where they cover the least of the program.
#pragma once
#include "platform/core/platform.h"

#include <vector>

// The panels a model code calls for (the input switches every model has).
struct SimPanelSet {
    bool analogInputs = false;   // A01..A04 and the inputs I09..I0C they drive
    bool extensionInputs = false; // A05..A08 and the temperatures AT01..AT04
};
SimPanelSet SimPanelsOfModel(int modelCode);

// Moves the windows (screen coordinates, their own sizes) side by side: into
// the first strip of `screen` beside `program` (right, below, left) that
// holds them all, else into the corner of `inside` (the editor's own window)
// where they cover the least of `avoid` (what the editor shows there; bottom
// right first): row by row from that corner's edges.
void PlaceSideBySide(const std::vector<CWnd*>& windows, const CRect& screen, const CRect& program, const CRect& inside,
                     const CRect& avoid);

// The same for the shown ones of an editor's panels, beside the program's
// main window on the screen or inside the editor's window `editor`. With no
// `avoid` given the panels leave the upper left quarter of the editor in
// sight (where a program starts).
void PlaceBesideEditor(const std::vector<CWnd*>& panels, CWnd* editor, const CRect* avoid = nullptr);
