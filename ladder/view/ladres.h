// Resource ids of the ladder editor's shell (RngLib): templates, bars,
// strings and the commands the shell handles or names.
#pragma once
#include "platform/core/platform.h"

// Templates, menus, tool bars.
constexpr UINT IDD_LAD_ABOUTBOX = 100;
constexpr UINT IDR_LAD_MAINFRAME = 128;   // main menu, accelerators, icon, main tool bar
constexpr UINT IDR_LAD_DOCTYPE = 129;     // document template: strings and the program's menu
constexpr UINT IDR_LAD_CONTACTBAR = 130;  // element tool bar: contacts
constexpr UINT IDD_LAD_SELECT_MODEL = 132;
constexpr UINT IDR_LAD_COILBAR = 154;     // element tool bar: coils, links and rows
constexpr UINT IDR_LAD_BLOCKBAR = 156;    // element tool bar: function blocks
constexpr UINT IDD_LAD_MESSAGE = 158;
constexpr UINT IDD_LAD_CONFIRM = 775;

// Controls of Select Model.
constexpr UINT IDC_LAD_MODEL_LIST = 1001;
constexpr UINT IDC_LAD_DESCRIPTION = 1003;
constexpr UINT IDC_LAD_EXTENSION = 1209;
constexpr UINT IDC_LAD_PICTURE_SHOWN = 1269;
constexpr UINT IDC_LAD_PICTURE_1 = 1292;
constexpr UINT IDC_LAD_PICTURE_2 = 1293;
constexpr UINT IDC_LAD_EXTENSION_RANGE = 1303;
constexpr UINT IDC_LAD_FAMILY = 1310;
constexpr UINT IDC_LAD_FAMILY_SECOND = 1311;

// Strings.
constexpr UINT IDS_LAD_UNTITLED_NAME = 61443;
constexpr UINT IDS_LAD_FILE_FILTER = 61455;
constexpr UINT IDS_LAD_MESSAGE_CAPTION = 61456;
constexpr UINT IDS_LAD_NOT_LADDER_MODE = 61603; // the relay edits diagram programs
constexpr UINT IDS_LAD_WRONG_KIND = 61457;
constexpr UINT IDS_LAD_OPEN_DAMAGED = 64960;    // "%1" is damaged or not a ladder program
constexpr UINT IDS_LAD_OPEN_UNREADABLE = 64961; // "%1" cannot be opened
constexpr UINT IDS_LAD_OPEN_DIAGRAM = 64963;    // "%1" is a diagram, which the diagram editor opens
constexpr UINT IDS_LAD_MODEL_LIST_BASE = 61501;  // "VORLO": + ".spe" after a separator
constexpr UINT IDS_LAD_MISSING_FILES = 61502;
constexpr UINT IDS_LAD_CAPACITY_BASE = 61503;    // "\VORLO": + ".typ" or "2.typ"
constexpr UINT IDS_LAD_EDITION_WORD = 61504;
constexpr UINT IDS_LAD_PANE_VERSION = 61520;
constexpr UINT IDS_LAD_PANE_RUN = 61521;
constexpr UINT IDS_LAD_PANE_MODEL = 61522;
constexpr UINT IDS_LAD_PANE_STATION = 61523;
constexpr UINT IDS_LAD_NEW_PROGRAM_NAME = 61524; // pane 0 and the name of a new program
constexpr UINT IDS_LAD_OFFLINE = 61525;          // pane 3 while the link is closed
constexpr UINT IDS_LAD_LINKED = 61587;           // pane 3 while the link is open
constexpr UINT IDS_LAD_READ_FIRST = 61616;      // read the relay's program before monitoring?
constexpr UINT IDS_LAD_RUNNING = 61617;
constexpr UINT IDS_LAD_STOPPED = 61618;
constexpr UINT IDS_LAD_CHAIN_TOO_DEEP = 61684;   // %1 element name, %2 its number
constexpr UINT IDS_LAD_SAVE_QUESTION = 61622;
constexpr UINT IDS_LAD_HELP_NAME = 61623;
constexpr UINT IDS_LAD_STOP_MONITOR = 61630;
constexpr UINT IDS_LAD_STOP_SIMULATION = 61631;
constexpr UINT IDS_LAD_LINK_CLOSED = 61632;
constexpr UINT IDS_LAD_SAVE_CHANGES = 61699;     // "Save changes to %1?"
constexpr UINT IDS_LAD_EDITION_CHAR = 61737;

// Commands.
constexpr UINT ID_LAD_MONITOR = 32775;
constexpr UINT ID_LAD_RUN = 32779;
constexpr UINT ID_LAD_STOP = 32781;
constexpr UINT ID_LAD_LEAVE_ONLINE = 32783;
constexpr UINT ID_LAD_SET_CLOCK = 32814;
constexpr UINT ID_LAD_ANALOG_CHANNELS = 32815;
constexpr UINT ID_LAD_PASSWORD = 32816;
constexpr UINT ID_LAD_MODULE_SETTINGS = 32817;
constexpr UINT ID_LAD_SYSTEM_SETTINGS = 32818;
constexpr UINT ID_LAD_SIMULATOR = 32777;
constexpr UINT ID_LAD_SIMULATOR_PAUSE = 32861;
constexpr UINT ID_LAD_PANEL_MODE = 32771;  // the relay's front panel
constexpr UINT ID_LAD_LADDER_MODE = 32772; // back to the ladder grid
constexpr UINT ID_LAD_SIMULATOR_STOP = 32863;
constexpr UINT ID_LAD_LINK_COM_PORT = 32801;
constexpr UINT ID_LAD_CONTEXT_HELP = 32811;
constexpr UINT ID_LAD_NEW_WITH_LINK = 32856;
constexpr UINT ID_LAD_HELP_FILE = 32857;
constexpr UINT ID_LAD_ENTRY_TABLE = 32859;
