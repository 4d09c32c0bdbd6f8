// Command, dialog and string ids of the diagram view's commands: clipboard,
// alignment and layout, zoom and page, find, the dialogs the view opens and
// the model change.
#pragma once
#include "platform/core/platform.h"
#include "fbd/dialogs/fbdres.h"    // ID_PAGE_FORMAT, ID_SELECT_MODEL
#include "fbd/dialogs/listdlgres.h" // ID_PARAMETERS_LIST, ID_SYMBOL

constexpr UINT ID_GRID_DOT = 32804;
constexpr UINT ID_ALIGN_AUTO = 32805;
constexpr UINT ID_ALIGN_UP = 32808;
constexpr UINT ID_ALIGN_DOWN = 32809;
constexpr UINT ID_ALIGN_LEFT = 32810;
constexpr UINT ID_ALIGN_RIGHT = 32811;
constexpr UINT ID_ZOOM_BACK = 32917;

constexpr UINT IDD_FIND_BLOCK = 258;
constexpr UINT IDC_FIND_NAME = 1003;
constexpr UINT IDC_FIND_LABEL = 1008;
constexpr UINT IDC_FIND_BY_NAME = 1111;
constexpr UINT IDC_FIND_BY_LABEL = 1013;
constexpr UINT IDC_FIND_UP = 1014;
constexpr UINT IDC_FIND_DOWN = 1015;
constexpr UINT IDC_FIND_NEXT = 1113;

constexpr UINT IDS_BLOCK_OVER_RANGE = 61564;
constexpr UINT IDS_SEARCH_FINISHED = 62134;
constexpr UINT IDS_TOO_MANY_TO_ALIGN = 62246;
constexpr UINT IDS_MESSAGE_CAPTION_TEXT = 62244;
constexpr UINT IDD_MESSAGE_WINDOW = 776;
