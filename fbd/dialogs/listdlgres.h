// Resource ids of the diagram editor's list dialogs: the Parameters List,
// the Symbol window and the simulation's entry table, and the view commands
// that open them.
#pragma once
#include "platform/core/platform.h"

// Commands
constexpr UINT ID_PARAMETERS_LIST = 32831;
constexpr UINT ID_SYMBOL = 32783;

// Templates and the icon strip of the Parameters List
constexpr UINT IDD_PARAM_LIST = 518;
constexpr UINT IDB_PARAM_ICONS = 570;
constexpr UINT IDD_SYMBOL = 259;
constexpr UINT IDD_ENTRY_TABLE = 225;
constexpr UINT IDD_ENTRY_PAGE = 5761;

// Strings
constexpr UINT IDS_SYMBOL_COLUMN = 62234;    // header of the symbol column
constexpr UINT IDS_NAME_COLUMN = 62235;      // header of the name column
constexpr UINT IDS_SYMBOL_CHANGED = 62241;   // apply question on closing
constexpr UINT IDS_ENTRY_WORD = 62328;       // "Entry" + number
constexpr UINT IDS_ENTRY_LIMIT = 62329;      // refusal of a further entry
constexpr UINT IDS_ENTRY_ROOT = 62330;       // the tree's root item
constexpr UINT IDS_ENTRY_HEADING = 62331;    // word after the number in the page heading
constexpr UINT IDS_ENTRY_STATE_ON = 63460;   // the entry page's state lists
constexpr UINT IDS_ENTRY_STATE_OFF = 63461;
