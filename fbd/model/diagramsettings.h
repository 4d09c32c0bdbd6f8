// The settings of a diagram that the program file carries beside the blocks:
// module password and system settings, user LCD characters, the print title
// block, the entry table, program options, the LCD language and the module's
// clock settings. The diagram view holds one (it derives from CDiagramModel
// for the diagram itself); the document reads and writes it with the program
// file. The analog channels' gain and offset, which the file keeps among
// these, live with the diagram (CDiagramModel::Analog()).
#pragma once
#include "platform/core/platform.h"
#include "shell/entryrecord.h"

#include <vector>

struct CDiagramFileSettings {
    enum {
        SYSTEM_SETTINGS = 9,
        USER_GLYPHS = 60, // held in memory
        FILE_GLYPHS = 40, // kept by the program file
        GLYPH_BYTES = 32,
        TITLE_TEXTS = 6,
        TITLE_FIELD = 1000, // bytes of one title text in the file, NUL included
        PROGRAM_OPTIONS = 40,
        MODULE_SETTINGS = 25,
        MAX_ENTRY_RECORDS = 256,
        MENU_HIDE_MASK = 15, // the ProgramOptions entry of the LCD menu mask
    };
    // Print title texts, in file order.
    enum { TITLE = 0, COMPANY, PROGRAMMER, REMARK, VERSION, DATE };

    CDiagramFileSettings();

    // The module's program password: four hexadecimal digits, 0xFFFF none.
    // Kept in the file as the format requires; never shown or logged. The
    // program's one copy: the link's password dialogs, Read and Monitor set
    // it, Write sends it (RelayPassword).
    int ModulePassword = 0;
    int SystemSettings[SYSTEM_SETTINGS] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    BYTE UserGlyphs[USER_GLYPHS][GLYPH_BYTES] = {};
    CString PrintTitleBlock[TITLE_TEXTS];
    std::vector<EntryRecord> EntryRecords;
    int ProgramOptions[PROGRAM_OPTIONS] = {};
    int LcdLanguage = 1;
    int LcdCharMapVersion = 0;
    int ModuleSettings[MODULE_SETTINGS] = {3, 0, 1, 10, 0, 3, 2, 2, 11, 1, 1, 1, 1, 1, 1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};

    // The password as the relay takes it: 0 for none, which the file marks
    // 0xFFFF (a value outside four hexadecimal digits, as only a damaged
    // file holds, is none as well).
    int RelayPassword() const;

    bool operator==(const CDiagramFileSettings& o) const;
};
