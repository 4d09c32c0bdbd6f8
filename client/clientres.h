// Resource and command ids of the launcher "VLM Client".
#pragma once
#include "platform/gui/platform_gui.h"

// Frame, menu, tool bar, accelerators, icon and document string.
constexpr UINT IDR_MAINFRAME = 128;
// The About box.
constexpr UINT IDD_ABOUTBOX = 100;
// The launcher's own background picture (never taken from VLMDll).
constexpr UINT IDB_BACKGROUND = 138;

// The four picture buttons of the view.
constexpr UINT IDC_NEW_LAD_BUTTON = 140;
constexpr UINT IDC_NEW_DUD_BUTTON = 141;
constexpr UINT IDC_OPEN_LAD_BUTTON = 142;
constexpr UINT IDC_OPEN_DUD_BUTTON = 143;

// Commands.
constexpr UINT ID_HELP_HOWTO = 32771;
constexpr UINT ID_FILE_NEW_DUD = 32772;
constexpr UINT ID_FILE_NEW_LAD = 32773;

// The second parameter of a posted Open command: which kind of file.
constexpr LPARAM OPEN_LADDER_FILE = 1;
constexpr LPARAM OPEN_DIAGRAM_FILE = 2;
