// The relay's own menus on the emulated LCD: the main menu (stopped and
// running), the RUN/STOP, CLEAR PROG., PASSWORD, LANGUAGE, INITIAL, SET and
// ANALOG SET pages and the daylight-saving page, every word written glyph
// by glyph in the LCD language.
//
// Words are written in a small notation: ASCII characters stand for their
// glyphs, {n} for glyph n in one cell, [n] for the two cells of font glyph n.
#include "ladder/panel/ladderpanel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The main menu's fourteen lines while the relay is stopped, per language.
const char* const kMenuWords[14][10] = {
    {"LADDER", "{391}CHELLE", "ESCALA", "LADDER", "LEITER", "LADDER", "[16][17][18]", "DIAGRAM", "LADDER", "LADDER"},
    {"FUN.BLOCK", "FUN.BLOC", "FUN.BLOQUE", "FUN.BLOCCO", "FUN.BLOCK", "BLOCK FUN.", "[19][20][21]", "BLOK FUNKCY.",
     "{685}{684}{678}{675}{687}.{665}{676}{679}{675}", "FONK.BLOK"},
    {"PARAMETER", "PARAM{475}TRE", "PAR{470}METRO", "PARAMETRO", "PARAMETER", "PAR{473}METRO", "[79][80]", "PARAMETR",
     "{680}{664}{681}{664}{677}{669}{683}{681}R", "PARAMETRE"},
    {"RUN", "RUN", "RUN", "RUN", "RUN", "RUN", "[22][23]", "RUN", "{680}{684}{682}{675}", "RUN"},
    {"DATA REGISTER", "DATA REGISTER", "DATA REGISTER", "DATA REGISTER", "DATA REGISTER", "DATA REGISTER",
     "DR[89][75][77]", "DATA REGISTER", "{668}{664}{678}{678}{692}{669} {681}{669}{667}{673}{682}.", "VERI REGISTER"},
    {"CLEAR PROG.", "EFFAC.PROG.", "BORR.PROG.", "CANC.PROG.", "L{397}ESC.PROG.", "LIMPAR PROG", "[26][27][28][29]",
     "WYCZY{420}{415} PROG.", "{684}{668}{664}{676}{673}{683}{691} {680}{681}{679}{667}{681}", "PROG TEM{713}ZLE"},
    {"WRITE", "{391}CRIRE", "ESCRIBIR", "SCRIVERE", "SCHREIBEN", "ESCREVER", "[81][31][32][33][34]", "PISZ",
     "{672}{664}{680}{673}{682}{664}{683}{691}", "YAZ"},
    {"READ", "LIRE", "LEER", "LEGGERE", "LESEN", "LER", "[30][78][32][33][34]", "WCZYTAJ",
     "{682}{688}{673}{683}{664}{683}{691}", "OKU"},
    {"SET", "ENSEMBLE", "FIJE", "SET", "SATZ", "CONFIG.", "[82][83][35][55]", "USTAW",
     "{678}{664}{682}{683}{681}{679}{674}{675}{673}", "AYARLA"},
    {"RTC SET", "RTC ENS.", "RTC FIJE", "RTC SET", "RTC SAT.", "CONFIG.RTC", "[37][59][35][55]", "USTAW RTC",
     "{678}{664}{682}{683}{681}{679}{674}{675}{664} RTC", "RTC AYARLA"},
    {"ANALOG SET", "ANALOG ENS.", "AN{470}LOG FIJE", "ANALOG SET", "ANALOG SAT.", "CONF.AN{470}LOG",
     "[71][72][73][35][55]", "USTAW ANALOG", "{664}{678}{664}{680}.{678}{664}{682}{683}{681}-{675}{673}", "ANALOGU SET"},
    {"PASSWORD", "MOT PASSE", "CONTRASE{392}A", "PASSWORD", "KENNWORT", "SENHA", "[39][40][35][55]", "HAS{417}O",
     "{680}{664}{681}{679}{676}{691}", "{724}{713}FRE"},
    {"LANGUAGE", "LANGUE", "IDIOMA", "LINGUA", "SPRACHE", "IDIOMA", "[41][42][43][44]", "J{416}ZYK",
     "{696}{672}{692}{675}", "D{713}L"},
    {"INITIAL", "INITIALE", "INICIAL", "INIZIALE", "INITIALE", "EDICAO", "[28][29][43][35][55]", "INICJUJ",
     "{666}{692}{665}{679}{681}", "BA{724}LANGI{705}"},
};

// The lines of the running relay's menu: the stopped menu's line that each shows.
const int kRunningLines[9] = {0, 1, 2, 3, 4, 6, 9, 11, 12};

const char* const kYesWords[10] = {"YES", "OUI", "SI", "SI", "JA", "SIM", "[51]", "TAK", "{668}{664}", "EVET"};
const char* const kNoWords[10] = {"NO", "NON", "NO", "NO", "NEIN", "N{471}O", "[52]", "NIE", "{678}{669}{683}",
                                  "HAYIR"};

const char* const kLanguageNames[10] = {"ENGLISH",  "FRAN{503}AIS", "ESPA{392}OL", "ITALIANO",
                                        "DEUTSCH",  "PORTUGUES",    "[49][50][36][46]", "POLSKI",
                                        "{683}{684}{682}{682}{675}{673}{674}", "T{727}RK{705}E"};

// The SET page's labels: rows 0 to 3 of pages 1 and 2, rows 0 to 2 of page 3.
// A label that begins with "@4" starts in column 4.
const char* const kSetupLabels[10][11] = {
    {"ID SET", "REMOTE I/O", "BACKLIGHT", "M KEEP", "I/O NUMBER", "I/O ALARM", "C KEEP", "Z SET", "RS485 SET",
     "DR SET", "COIL REC."},
    {"ID ENS", "REMOTE I/O", "CONTRE-jour", "M MAINTENEZ", "I/O NUMBER", "I/O ALARM", "C MAINTENEZ", "Z ENS",
     "RS485 SET", "DR SET", "COIL REC."},
    {"ID FIJE", "ALEJADO IO", "@4CONTRALUZ", "M CONSERVE", "I/O NUMBER", "I/O ALARM", "C CONSERVE", "Z FIJE",
     "RS485 SET", "DR SET", "COIL REC."},
    {"ID SET", "REMOTE I/O", "@4LAMPADINA", "M RITENTIVA", "I/O NUMBER", "I/O ALARM", "C RITENTIVA", "Z SET",
     "RS485 SET", "DR SET", "COIL REC."},
    {"ID SAT.", "REMOTE I/O", "LICHT", "M UNTERHALT", "I/O NUMBER", "I/O ALARM", "C UNTERHALT", "Z SAT.",
     "RS485 SET", "DR SET", "COIL REC."},
    {"CONFIG.ID", "E/S REMOTE", "BACKLIGHT", "M RETENTIVO", "I/O NUMBER", "ALARME I/O", "C RETENTIVO", "CONFIG.Z",
     "RS485 SET", "DR SET", "COIL REC."},
    {"ID [35][55]", "[1][2] I/O", "[47][48]", "M [56][57]", "I/O[71][21]", "I/O[88][87]", "C[56][57]", "Z [35][55]",
     "RS485 [35][55]", "DR SET", "COIL REC."},
    {"USTAW ID", "ZDALNE I/O", "POD{420}WIETL.", "M TRZYMAJ", "I/O NUMBER", "ALARM I/O", "C TRZYMAJ", "USTAW Z",
     "USTAW RS485", "USTAW DR.", "COIL REC."},
    {"{672}{664}{668}{664}{678}{673}{669} ID", "{684}{668}{664}{680}{669}{678}{678}{692}{674} I/O",
     "{680}{679}{668}{682}{666}{669}{683}{675}{664}", "{677} {682}{679}{686}{681}{664}{678}{673}{683}{691}",
     "{678}{679}{677}{669}{681} I/O", "{679}{689}{673}{665}{675}{664} I/O",
     "C {682}{679}{686}{681}{664}{678}{673}{683}{691}", "Z {678}{664}{682}{683}{681}-{675}{673}", "RS485 SET",
     "DR SET", "COIL REC."},
    {"ID AYARLA", "UZAK I/O", "ARKA I{724}IK", "M SAKLA", "I/O NUMARASI", "I/O ALARMI", "C SAKLA", "EkranGiris",
     "RS485 SET", "DR AYARLA", "COIL REC."},
};

// The ANALOG SET page's gain and offset labels (the offset's first column).
struct GainLabels {
    const char* gain;
    const char* offset;
    const char* offset2; // row 3 when it differs
    int offsetColumn;
};
const GainLabels kGainLabels[10] = {
    {"GAIN", "OFFSET", nullptr, 4},
    {"GAIN", "EXCENT", nullptr, 4},
    {"AUME", "COMPEN", nullptr, 4},
    {"GUAD", "OFFSET", nullptr, 4},
    {"GEWI", "VERSATZ", nullptr, 3},
    {"GANHO", "OFFSET", nullptr, 4},
    {"[62][63]", "[54][0]", nullptr, 4},
    {"WZMOCN", "OFFSET", nullptr, 4},
    {"{677}{678}{679}{671}{673}.", "{682}{677}{669}{690}{669}{678}{673}{669}", "{682}{677}{668}{690}{668}{678}{673}{669}",
     2},
    {"KAZAN{705}", "E{724}{713}K", nullptr, 4},
};

const char* const kSummerModes[4] = {"NO", "EUROPE", "USA", "OTHER"};
// The cells of a daylight-saving rule's five values, in the rule's order.
const int kSummerCells[5] = {41, 46, 30, 57, 62};

} // namespace

int CLadderPanel::PutLcdWord(int cell, const char* word)
{
    while (word && *word && cell >= 0 && cell < LCD_CELLS) {
        if (*word == '{' || *word == '[') {
            char* end = nullptr;
            const long n = std::strtol(word + 1, &end, 10);
            if (!end || (*end != '}' && *end != ']'))
                break;
            if (*word == '[') {
                LcdCells[cell++] = LCD_GLYPH_FONT16;
                if (cell < LCD_CELLS)
                    LcdCells[cell++] = int(n);
            } else {
                LcdCells[cell++] = int(n);
            }
            word = end + 1;
            continue;
        }
        LcdCells[cell++] = AsciiGlyph(*word++);
    }
    return cell;
}

int CLadderPanel::MenuLanguage() const
{
    const int lang = m_Program.LcdLanguage;
    return lang >= 1 && lang <= 10 ? lang : 1;
}

const char* CLadderPanel::MenuWord(int line) const
{
    return line >= 0 && line < 14 ? kMenuWords[line][MenuLanguage() - 1] : "";
}

void CLadderPanel::BlankCells(int count)
{
    std::fill(LcdCells, LcdCells + std::min(count, int(LCD_CELLS)), LCD_GLYPH_BLANK);
}

void CLadderPanel::BuildMainMenu()
{
    BlankCells(224);
    const int lang = MenuLanguage();
    if (PanelRunState == 1) {
        for (int n = 0; n < 9; ++n) {
            const int line = kRunningLines[n];
            const char* word = MenuWord(line);
            if (line == 3)
                word = lang == 7 ? "[24][25]" : lang == 9 ? "{682}{683}{679}{680}" : "STOP";
            PutLcdWord(16 * n + 1, word);
        }
    } else {
        for (int n = 0; n < 14; ++n)
            PutLcdWord(16 * n + 1, MenuWord(n));
    }
    m_Host.PanelRedraw();
}

void CLadderPanel::PutLcdYesWord()
{
    PutLcdWord(33, kYesWords[MenuLanguage() - 1]);
}

void CLadderPanel::PutLcdNoWord()
{
    PutLcdWord(49, kNoWords[MenuLanguage() - 1]);
}

void CLadderPanel::BuildRunStopScreen()
{
    BlankCells(144);
    if (MenuLanguage() == 7)
        PutLcdWord(0, PanelRunState == 1 ? "[24][25][35][55]" : "[22][23][35][55]");
    else
        PutLcdWord(0, PanelRunState == 1 ? "STOP PROG." : "RUN PROG.");
    PutLcdYesWord();
    PutLcdNoWord();
    if (LcdCursorCell >= 0 && LcdCursorCell < LCD_CELLS)
        LcdCells[LcdCursorCell] = LcdBlinkPhase ? int(LCD_GLYPH_CURSOR) : int(LCD_GLYPH_SELECT);
}

void CLadderPanel::BuildClearProgScreen()
{
    BlankCells(192);
    PutLcdWord(0, MenuWord(5));
    PutLcdYesWord();
    PutLcdNoWord();
}

int CLadderPanel::HexDigitGlyph(int v)
{
    if (v >= 0 && v <= 9)
        return LCD_GLYPH_DIGIT0 + v;
    if (v >= 10 && v <= 15)
        return LCD_GLYPH_LETTER_A + v - 10;
    return v + 48 + 247;
}

void CLadderPanel::BuildPasswordScreen()
{
    BlankCells(192);
    PutLcdWord(0, MenuWord(11));
    const int password = m_Program.Password;
    LcdCells[11] = password < 1 ? LCD_MARK_NONE : LCD_MARK_CHOSEN;
    for (int i = 0; i < 4; ++i) {
        if (LcdMenuState == 10)
            LcdCells[36 + i] = HexDigitGlyph(LcdEditValues[4 + i]);
        else
            LcdCells[36 + i] = AsciiGlyph(password < 1 ? '0' : '*');
    }
}

void CLadderPanel::BuildLanguageList()
{
    BlankCells(169);
    for (int k = 0; k < 10; ++k)
        PutLcdWord(16 * k + 1, kLanguageNames[k]);
}

void CLadderPanel::PutSetupLabels()
{
    const int lang = MenuLanguage();
    const int first = SetMenuPage == 1 ? 0 : SetMenuPage == 2 ? 4 : 8;
    const int rows = SetMenuPage == 3 ? 3 : 4;
    for (int r = 0; r < rows; ++r) {
        const char* label = kSetupLabels[lang - 1][first + r];
        int cell = 16 * r;
        if (label[0] == '@') {
            cell += label[1] - '0';
            label += 2;
        }
        PutLcdWord(cell, label);
    }
}

int CLadderPanel::SetupValue(int cell) const
{
    if (LcdMenuState == 10)
        return LcdEditValues[cell];
    const int station = m_Host.PanelStationId();
    switch (SetMenuPage) {
    case 1:
        switch (cell) {
        case 13: return station / 10 % 10;
        case 14: return station % 10;
        case 30: return RemoteIo;
        case 46: return Backlight;
        case 62: return MKeep;
        }
        break;
    case 2:
        switch (cell) {
        case 14: return m_Program.SystemSettings[6];
        case 30: return IoAlarm;
        case 46: return CKeep;
        case 62: return m_Program.SystemSettings[0];
        }
        break;
    case 3:
        switch (cell) {
        case 13: return Rs485SetA;
        case 14: return Rs485SetB;
        case 30: return m_Program.SignedData;
        case 46: return CoilRec;
        }
        break;
    }
    return 0;
}

void CLadderPanel::BuildSetupScreen()
{
    BlankCells(192);
    PutSetupLabels();
    auto digit = [this](int cell) { LcdCells[cell] = LCD_GLYPH_DIGIT0 + std::clamp(SetupValue(cell), 0, 9); };
    auto mark = [this](int cell, bool chosen) { LcdCells[cell] = chosen ? LCD_MARK_CHOSEN_SET : LCD_MARK_NONE; };
    switch (SetMenuPage) {
    case 1: {
        digit(13);
        digit(14);
        const int remote = SetupValue(30);
        LcdCells[30] = AsciiGlyph(remote == 1 ? 'N' : remote == 2 ? 'M' : remote == 3 ? 'S' : ' ');
        mark(46, SetupValue(46) != 0);
        mark(62, SetupValue(62) == 0);
        break;
    }
    case 2:
        digit(14);
        mark(30, SetupValue(30) == 0);
        mark(46, SetupValue(46) == 1);
        mark(62, SetupValue(62) == 1);
        break;
    default:
        digit(13);
        digit(14);
        LcdCells[30] = AsciiGlyph(SetupValue(30) == 0 ? 'U' : 'S');
        digit(46);
        break;
    }
}

int CLadderPanel::AnalogSetPairIndex() const
{
    return AnalogSetPair34 ? 2 : AnalogSetPair56 ? 4 : AnalogSetPair78 ? 6 : 0;
}

void CLadderPanel::BuildAnalogSetScreen()
{
    BlankCells(192);
    const GainLabels& l = kGainLabels[MenuLanguage() - 1];
    for (int row = 0; row < 4; ++row) {
        if (row % 2 == 0) {
            LcdCells[16 * row] = AsciiGlyph('A');
            LcdCells[16 * row + 3] = LCD_GLYPH_EQUALS;
            PutLcdWord(16 * row + 4, l.gain);
        } else {
            PutLcdWord(16 * row + l.offsetColumn, row == 3 && l.offset2 ? l.offset2 : l.offset);
        }
        LcdCells[16 * row + 10] = LCD_GLYPH_COLON;
    }
    const int p = AnalogSetPairIndex();
    for (int k = 0; k < 2; ++k) {
        const int base = 32 * k;
        const int channel = p + k + 1;
        LcdCells[base + 1] = LCD_GLYPH_DIGIT0 + channel / 10;
        LcdCells[base + 2] = LCD_GLYPH_DIGIT0 + channel % 10;
        int g[3], sign, o[2];
        if (LcdMenuState == 10) {
            g[0] = LcdEditValues[base + 11], g[1] = LcdEditValues[base + 12], g[2] = LcdEditValues[base + 13];
            sign = LcdEditValues[base + 27] != 0 ? 0 : 1;
            o[0] = LcdEditValues[base + 28], o[1] = LcdEditValues[base + 29];
        } else {
            const BYTE* rec = m_Program.Params.Record(PT_ANALOG, channel);
            // Byte 0 of a record is its header; the gain, sign and offset follow.
            const BYTE zero[5] = {};
            if (!rec)
                rec = zero;
            g[0] = rec[1] & 15, g[1] = rec[2] >> 4, g[2] = rec[2] & 15;
            sign = rec[3] >> 4;
            o[0] = rec[4] >> 4, o[1] = rec[4] & 15;
        }
        for (int i = 0; i < 3; ++i)
            LcdCells[base + 11 + i] = LCD_GLYPH_DIGIT0 + std::clamp(g[i], 0, 9);
        LcdCells[base + 27] = sign == 0 ? AsciiGlyph('+') : LCD_GLYPH_MINUS;
        LcdCells[base + 28] = LCD_GLYPH_DIGIT0 + std::clamp(o[0], 0, 9);
        LcdCells[base + 29] = LCD_GLYPH_DIGIT0 + std::clamp(o[1], 0, 9);
    }
}

void CLadderPanel::BuildInitialScreen()
{
    BlankCells(64);
    const int lang = MenuLanguage();
    PutLcdWord(1, MenuWord(13));
    PutLcdWord(33, MenuWord(0));
    PutLcdWord(49, lang == 8 ? "FDB" : lang == 7 ? "[19][20][84][21][18]" : "DUD");
    LcdCells[InitialProgramType == 1 ? 43 : 59] = LCD_MARK_CHOSEN;
    LcdCursorCell = InitialProgramType == 1 ? 32 : 48;
    LcdCursorGlyph = LCD_GLYPH_SELECT;
}

void CLadderPanel::BuildSummerTimeScreen()
{
    BlankCells(182);
    PutLcdText(0, "SUM/WIN SET");
    PutLcdText(28, "H:");
    PutLcdText(32, "SUM");
    PutLcdText(39, "M:");
    PutLcdText(44, "D:");
    PutLcdText(48, "WINTER");
    PutLcdText(55, "M:");
    PutLcdText(60, "D:");
    const int mode = LcdMenuState == 10 ? DaylightSavingMode : m_Program.DaylightSavingMode;
    if (mode < 0 || mode > 3)
        return;
    PutLcdText(20, kSummerModes[mode]);
    if (mode == 0)
        return;
    // Summer month and day, the hour, winter month and day.
    for (int i = 0; i < 5; ++i) {
        const int cell = kSummerCells[i];
        const int value = LcdMenuState == 10 ? 10 * LcdEditValues[cell] + LcdEditValues[cell + 1]
                                             : m_Program.DaylightSets[mode - 1][i];
        PutTwoDigits(cell, value);
    }
}
