// What printing a diagram keeps between runs: the choices of the print
// dialogs, the print job that lays the pages out and prints them, and the
// modeless Page Format window.
#pragma once
#include "fbd/print/diagramprint.h"
#include "fbd/print/printdlgs.h"

class CViewPrinting {
public:
    CDiagramPrintSettings& Settings() { return m_settings; }
    const CDiagramPrintSettings& Settings() const { return m_settings; }
    CDiagramPrintJob& Job() { return m_job; }
    CPageFormatDlg& PageFormatWindow() { return m_pageFormat; }
    // The paper size chosen in the Page Format window (its list's index).
    int& PageSizeChoice() { return m_pageSizeChoice; }

private:
    CDiagramPrintSettings m_settings;
    CDiagramPrintJob m_job;
    CPageFormatDlg m_pageFormat;
    int m_pageSizeChoice = 1;
};
