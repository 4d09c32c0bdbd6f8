#include "ladder/model/ladderprogram.h"
#include "platform/core/bytecodec.h"
#include "shell/modelcatalog.h"

#include <algorithm>
#include <cstring>

const int kTitleTextBytes[LAD_TITLE_TEXTS] = {27, 21, 25, 11, 11, 51, 51, 51};

CLadderProgramContext CLadderProgramContext::FromResources()
{
    CLadderProgramContext ctx;
    ctx.EditionWord.LoadString(kIdsLadderEditionWord);
    ctx.ProgramHeader.LoadString(kIdsLadderProgramHeader);
    return ctx;
}

// ---- Model codes -------------------------------------------------------------------

const BYTE* LadderEditionModelList(const CString& editionWord, int* count)
{
    // The ladder editor knows one edition the diagram editor does not, and
    // not the diagram editor's TVN.
    static const BYTE kMoraQv[] = {0, 16};
    if (editionWord == "MORAQV") {
        if (count) *count = int(std::size(kMoraQv));
        return kMoraQv;
    }
    static const char* const kEditions[] = {"KAV", "NILB", "OVK", "MORA", "ZAF", "PERUND", "QXV", "Holvant", "QUIBEL"};
    for (const char* e : kEditions)
        if (editionWord == e) return EditionModelList(editionWord, count);
    if (count) *count = 0;
    return nullptr;
}

int LadderModelIndexOfCode(const CString& editionWord, int code)
{
    int count = 0;
    const BYTE* list = LadderEditionModelList(editionWord, &count);
    for (int i = 0; i < count; ++i)
        if (list[i] == code) return i;
    return -1;
}

BYTE CLadderProgram::ModelIndexToCode(int index) const
{
    int count = 0;
    const BYTE* list = LadderEditionModelList(m_Context.EditionWord, &count);
    if (!list || index < 0 || index >= count) return 0;
    return list[index];
}

// ---- Parameter tables ----------------------------------------------------------------

int BlockParamTables::RecordBytes(ParamTable t)
{
    switch (t) {
    case PT_AS: case PT_MD: case PT_MX: return 20;
    case PT_AR: case PT_PI: return 30;
    case PT_P: return 100;
    default: return 10;
    }
}

int BlockParamTables::Instances(ParamTable t)
{
    switch (t) {
    case PT_P: return 2;
    case PT_MX: case PT_AR: case PT_PI: case PT_MU: return 15;
    case PT_SHIFT: return 1;
    case PT_DR: return 240;
    case PT_AQ: return 4;
    default: return 31;
    }
}

const BYTE* BlockParamTables::Record(ParamTable t, int n) const
{
    if (n < 1 || n > Instances(t)) return nullptr;
    const BYTE* base = nullptr;
    switch (t) {
    case PT_T: base = T; break;
    case PT_C: base = C; break;
    case PT_G: base = G; break;
    case PT_R: base = R; break;
    case PT_H: base = H; break;
    case PT_L: base = L; break;
    case PT_ANALOG: base = Analog; break;
    case PT_P: base = P; break;
    case PT_AS: base = AS; break;
    case PT_MD: base = MD; break;
    case PT_MX: base = MX; break;
    case PT_AR: base = AR; break;
    case PT_PI: base = PI; break;
    case PT_SHIFT: base = Shift; break;
    case PT_DR: base = DR; break;
    case PT_MU: base = MU; break;
    case PT_AQ: return DR + 1 + (250 + n - 1) * 10;
    case PT_COUNT: return nullptr;
    }
    return base + 1 + (n - 1) * RecordBytes(t);
}

BYTE* BlockParamTables::Record(ParamTable t, int n)
{
    return const_cast<BYTE*>(static_cast<const BlockParamTables*>(this)->Record(t, n));
}

const BYTE* BlockParamTables::AnalogOutputValue(int n) const
{
    const BYTE* rec = Record(PT_AQ, n);
    return rec ? rec + 1 : nullptr;
}

BYTE* BlockParamTables::AnalogOutputValue(int n)
{
    return const_cast<BYTE*>(static_cast<const BlockParamTables*>(this)->AnalogOutputValue(n));
}

// ---- Three-byte values ------------------------------------------------------------------

ParamValue DecodeParamEncoding1(const BYTE v[3], int digits)
{
    const int b0 = v[0];
    if (b0 <= 0x9F) {
        int value = BcdToInt(b0) * 100 + BcdToInt(v[1]);
        if (digits > 4) value = value * 100 + BcdToInt(v[2]);
        return {PS_CONSTANT, value};
    }
    if (b0 == 0xA0) {
        static const ParamSource kRegisters[] = {PS_AT, PS_AQ, PS_DR, PS_AS, PS_MD, PS_PI, PS_MX, PS_AR};
        if (v[1] < 1 || v[1] > 8) return {PS_UNKNOWN, 0};
        return {kRegisters[v[1] - 1], v[2]};
    }
    if (b0 <= 0xB0) return {PS_A, b0 & 0x0F};
    if (b0 <= 0xC0) return {PS_T, b0 & 0x0F};
    if (b0 <= 0xD0) return {PS_C, b0 & 0x0F};
    if (b0 <= 0xDF) return {PS_V, b0 & 0x0F};
    if (b0 <= 0xEF) return {PS_T, 0x10 + (b0 & 0x0F)};
    return {PS_C, 0x10 + (b0 & 0x0F)};
}

namespace {
// Encoding 2's operand kinds by high nibble 2 .. 13.
const ParamSource kEncoding2Kinds[] = {PS_V, PS_A, PS_T, PS_C, PS_AT, PS_AQ, PS_DR, PS_AS, PS_MD, PS_PI, PS_MX, PS_AR};
} // namespace

ParamValue DecodeParamEncoding2(const BYTE v[3])
{
    const int kind = v[0] >> 4;
    if (kind <= 1) {
        const int value = (v[0] & 0x0F) * 10000 + BcdToInt(v[1]) * 100 + BcdToInt(v[2]);
        return {kind == 0 ? PS_CONSTANT : PS_NEGATIVE, value};
    }
    if (kind > 13) return {PS_UNKNOWN, 0};
    return {kEncoding2Kinds[kind - 2], v[1]};
}

void EncodeParamEncoding2(const ParamValue& value, BYTE v[3])
{
    if (value.Source == PS_CONSTANT || value.Source == PS_NEGATIVE) {
        const int m = std::clamp(value.Value, 0, 99999);
        v[0] = BYTE((value.Source == PS_NEGATIVE ? 0x10 : 0x00) | (m / 10000));
        v[1] = ToBcd(m / 100);
        v[2] = ToBcd(m);
        return;
    }
    for (int i = 0; i < int(std::size(kEncoding2Kinds)); ++i) {
        if (kEncoding2Kinds[i] == value.Source) {
            v[0] = BYTE((i + 2) << 4);
            v[1] = BYTE(value.Value);
            v[2] = 0;
            return;
        }
    }
    v[0] = v[1] = v[2] = 0;
}

// ---- Construction ---------------------------------------------------------------------

CLadderProgram::CLadderProgram(const CLadderProgramContext& context) : m_Context(context)
{
    EditionFlag = (m_Context.EditionWord == "ZAF" || m_Context.EditionWord == "QUIBEL") ? 1 : 0;
    std::memset(SettingsBlock, 0, sizeof SettingsBlock);
    std::memset(HUsedFlags, 0, sizeof HUsedFlags);
    DisplayedRows = ProgramRows;
    FreeCellCount = ProgramRows * 4;
    m_Notes.m_p = std::make_unique<CElemNote>();
    // The view makes its other owned windows itself.
    BlankUsageStrings();
    ClearProgramContent();
    ResetBlockParameters();
    // The view sets the program-wide pointer to itself (g_pLadderView).
    // The monitor's worker writes a copy of its own and the view takes its
    // results on the user-interface thread, so the operand states need no
    // event between the worker and the input panels.
}

CLadderProgram::~CLadderProgram()
{
    // The view's destructor closes the link port when the view holds it open.
}

CLadderProgram::NoteStore::NoteStore(const NoteStore& other)
    : m_p(other.m_p ? std::make_unique<CElemNote>(*other.m_p) : nullptr)
{
}

CLadderProgram::NoteStore& CLadderProgram::NoteStore::operator=(const NoteStore& other)
{
    // A store that is there takes the other's comments in place, so that the
    // windows that show it keep a valid store.
    if (this == &other)
        return *this;
    if (m_p && other.m_p)
        *m_p = *other.m_p;
    else
        m_p = other.m_p ? std::make_unique<CElemNote>(*other.m_p) : nullptr;
    return *this;
}

void CLadderProgram::SetCurrentHeader()
{
    std::memset(ProgramHeader, 0, sizeof ProgramHeader);
    std::memcpy(ProgramHeader, m_Context.ProgramHeader.GetString(),
                std::min<std::size_t>(sizeof ProgramHeader, std::size_t(m_Context.ProgramHeader.GetLength())));
}

void CLadderProgram::BlankUsageStrings()
{
    for (int i = 0; i < LAD_USAGE_STRINGS; ++i) {
        OperandUsageStrings[i] = CString(' ', kUsageStringLength[i]);
        OperandStateStrings[i] = CString(' ', kUsageStringLength[i]);
    }
    // The edge contacts are counted with the operands in use.
    EdgeContactCount = 0;
}

void CLadderProgram::ClearProgramContent()
{
    std::memset(UserGlyphs, 0, sizeof UserGlyphs);
    SetCurrentHeader();
    // The view rebuilds the front panel's character map from these version digits.

    ModelCode = 0;
    StoredModelByte = 0;
    PasswordSet = 0;
    HeaderByte = 0;
    HeaderCounter = 0;
    std::memset(SettingBytes, 0, sizeof SettingBytes);

    EmptyGrids();
    // The view empties the copy buffer of block copy and paste with this reset.
    ApplyRowLayout();

    std::memset(CursorMatrix, 0, sizeof CursorMatrix);
    CursorMatrix[0] = 1;
    std::memset(RowFlagTable, 0, sizeof RowFlagTable);
    std::memset(LegacyCommentSlots, 0, sizeof LegacyCommentSlots);
    std::memset(RowCommentTable, 0, sizeof RowCommentTable);
    std::memset(TitleTexts, 0, sizeof TitleTexts);
    std::memset(TextScreens, 0, sizeof TextScreens);
    for (int s = 1; s < LAD_TEXT_SCREENS; ++s) std::memset(TextScreens[s], ' ', LAD_TEXT_SCREEN_SAVED);
}

void CLadderProgram::CreateOwnedObjects()
{
    // The ladder view adds its find, replace and comparison windows, its
    // operand table and its simulation tool windows.
    // The view makes its transfer progress window when a transfer first
    // needs it, and its data-link bit panel with its other tool windows.
    m_Notes.m_p = std::make_unique<CElemNote>();
}

void CLadderProgram::ReleaseOwnedObjects()
{
    // The view destroys its tool windows and panels itself (the windows first).
    m_Notes.m_p.reset();
}

void CLadderProgram::ResetForNewProgram()
{
    RowLayout = 0;
    ApplyRowLayout();
    DisplayedRows = ProgramRows;
    FreeCellCount = ProgramRows * 4;
    ReleaseOwnedObjects();
    CreateOwnedObjects();
    Password = 0;
    static const int kDefaults[LAD_SYSTEM_SETTINGS] = {0, 1, 0, 0, 0, 1, 0, 0};
    std::copy(std::begin(kDefaults), std::end(kDefaults), SystemSettings);
    LcdLanguage = 1;
    // The front panel's state, character map and font glyphs are the view's (it resets them after this).
    BlankUsageStrings();
    ClearProgramContent();
    ResetBlockParameters();
    // The view refreshes its scroll sizes from DisplayedRows after this.
}

void CLadderProgram::EmptyGrids()
{
    constexpr int kFourElementRow = 16;
    std::memset(LadderTextGrid, ' ', sizeof LadderTextGrid);
    std::memset(LadderLinkGrid, 0, sizeof LadderLinkGrid);
    for (int r = 0; r < LAD_MAX_PROGRAM_ROWS; ++r)
        for (int k : {3, 7, 11}) LadderTextGrid[r * kFourElementRow + k] = 0;
}

void CLadderProgram::GetDaylightValues(int values[LAD_DAYLIGHT_VALUES]) const
{
    values[0] = DaylightSavingMode;
    for (int set = 0; set < LAD_DAYLIGHT_SETS; ++set)
        for (int k = 0; k < LAD_DAYLIGHT_SET_VALUES; ++k)
            values[1 + LAD_DAYLIGHT_SET_VALUES * set + k] = DaylightSets[set][k];
}

void CLadderProgram::SetDaylightValues(const int values[LAD_DAYLIGHT_VALUES])
{
    DaylightSavingMode = values[0];
    for (int set = 0; set < LAD_DAYLIGHT_SETS; ++set)
        for (int k = 0; k < LAD_DAYLIGHT_SET_VALUES; ++k)
            DaylightSets[set][k] = values[1 + LAD_DAYLIGHT_SET_VALUES * set + k];
}

void CLadderProgram::ApplyRowLayout()
{
    if (RowLayout == 1) {
        CharsPerRow = 24;
        ProgramRows = 200;
    } else {
        CharsPerRow = 16;
        ProgramRows = 300;
    }
    PrintLastRow = ProgramRows;
    ResetCellLiveStates();
}

void CLadderProgram::ResetCellLiveStates()
{
    const int cells = RowLayout == 1 ? 6 : 4;
    for (int r = 0; r < ProgramRows; ++r) {
        for (int k = 0; k < cells; ++k) {
            const int i = r * LAD_CELLS_PER_ROW_MAX + k;
            CellDisplayStates[i] = LadderTextGrid[r * CharsPerRow + 4 * k] == '-' ? 1 : 0;
            CellPowerPairs[i][0] = 1;
            CellPowerPairs[i][1] = 1;
        }
    }
}

void CLadderProgram::ResetBlockParameters()
{
    BlockParamTables& p = Params;
    const bool secondInputs = (ModelCode >= 8 && ModelCode <= 11) || (ModelCode >= 24 && ModelCode <= 27);
    // Writes the first `count` bytes of a record: byte 0 the instance, the
    // rest zero, so that the bytes a table does not set keep their value.
    auto start = [](BYTE* rec, int n, int count) {
        std::memset(rec, 0, std::size_t(count));
        rec[0] = BYTE(n | 0x80);
        return rec;
    };
    std::memset(p.C, 0, sizeof p.C);
    for (int n = 1; n <= 31; ++n) {
        BYTE* t = start(p.Record(PT_T, n), n, 10);
        t[1] = 0x11;
        t[4] = 'L';
        t[5] = 'o';
        BYTE* c = start(p.Record(PT_C, n), n, 10);
        c[1] = 0x10;
        c[4] = 'L'; c[5] = 'o'; c[6] = 'L'; c[7] = 'o';
        BYTE* g = start(p.Record(PT_G, n), n, 10);
        g[1] = 0x12;
        g[4] = secondInputs ? 5 : 1;
        g[5] = secondInputs ? 6 : 2;
        g[6] = g[7] = 0xF3;
        BYTE* r = start(p.Record(PT_R, n), n, 10);
        r[1] = 0x10;
        r[2] = r[3] = 7;
        start(p.Record(PT_H, n), n, 10)[1] = ' ';
        BYTE* l = start(p.Record(PT_L, n), n, 10);
        l[1] = 0x11;
        l[2] = 'I';
        l[3] = l[4] = 1;
        start(p.Record(PT_ANALOG, n), n, 10)[2] = 0x10;
        if (n < 16) {
            BYTE* mu = start(p.Record(PT_MU, n), n, 10);
            mu[1] = 0x10;
            mu[4] = 1;
            mu[5] = 0x80;
            mu[6] = 1;
            mu[9] = 1;
        }
    }
    for (int n = 1; n <= 31; ++n) {
        start(p.Record(PT_AS, n), n, 12);
        BYTE* md = start(p.Record(PT_MD, n), n, 14);
        md[3] = md[6] = md[9] = 1;
    }
    for (int n = 1; n <= 15; ++n) {
        BYTE* mx = start(p.Record(PT_MX, n), n, 18);
        mx[1] = 0x10;
        mx[14] = 'L'; mx[15] = 'o'; mx[16] = 'L'; mx[17] = 'o';
        BYTE* ar = start(p.Record(PT_AR, n), n, 29);
        ar[1] = ar[9] = ar[16] = 0x10;
        ar[18] = 1;
        ar[23] = 'L'; ar[24] = 'o'; ar[25] = 'L'; ar[26] = 'o';
        BYTE* pi = start(p.Record(PT_PI, n), n, 22);
        pi[1] = 0x10;
        pi[10] = pi[13] = pi[16] = pi[19] = 1;
    }
    for (int n = 1; n <= 2; ++n) {
        BYTE* pw = start(p.Record(PT_P, n), n, 57);
        pw[1] = 0x11;
        for (int j = 0; j < 8; ++j) pw[2 + 6 * j + 2] = 1;
        for (int k = 50; k < 56; k += 2) {
            pw[k] = 'L';
            pw[k + 1] = 'o';
        }
        pw[56] = 1;
    }
    BYTE* sh = start(p.Record(PT_SHIFT, 1), 1, 6);
    sh[1] = 1;
    sh[2] = 'Q';
    sh[3] = 1;
    sh[4] = 'L';
    sh[5] = 'o';
    for (int n = 1; n <= 240; ++n) start(p.Record(PT_DR, n), n, 10);
    for (int n = 1; n <= 4; ++n) start(p.Record(PT_AQ, n), n, 10);
}

// ---- What the program holds ------------------------------------------------------------------

namespace {

bool IsBlankByte(BYTE c)
{
    return c == ' ' || c == 0;
}

} // namespace

bool CLadderProgram::HoldsAnything() const
{
    // Every byte of the grids, rows beyond ProgramRows too: a change to a
    // smaller model keeps them.
    if (!std::all_of(std::begin(LadderTextGrid), std::end(LadderTextGrid), IsBlankByte))
        return true;
    // A vertical link marks its row's link bytes (as the empty-row test reads them).
    if (std::any_of(std::begin(LadderLinkGrid), std::end(LadderLinkGrid), [](BYTE b) { return b > 1; }))
        return true;
    if (DisplayedRows > ProgramRows)
        return true;
    if (const CElemNote* notes = Notes())
        for (const CNoteTable* table : notes->m_Tables)
            if (table && !table->m_Entries.empty())
                return true;
    for (int s = 1; s < LAD_TEXT_SCREENS; ++s)
        if (!std::all_of(TextScreens[s], TextScreens[s] + LAD_TEXT_SCREEN_SAVED, IsBlankByte))
            return true;
    return false;
}

// ---- Displayed rows ------------------------------------------------------------------------

int CLadderProgram::ProgramRowOf(int displayedRow) const
{
    if (displayedRow < 0 || displayedRow >= LAD_MAX_DISPLAYED_ROWS || RowFlagTable[displayedRow] == 1) return -1;
    int row = 0;
    for (int d = 0; d < displayedRow; ++d)
        if (RowFlagTable[d] != 1) ++row;
    return row;
}

void CLadderProgram::NormaliseRowFlags()
{
    const int room = LAD_MAX_DISPLAYED_ROWS - ProgramRows;
    int programSeen = 0;
    int comments = 0;
    int d = 0;
    for (; d < LAD_MAX_DISPLAYED_ROWS; ++d) {
        const bool flagged = RowFlagTable[d] == 1;
        if (programSeen == ProgramRows && !(flagged && comments < room)) break; // past the last row
        if (flagged && comments < room) {
            ++comments;
        } else {
            RowFlagTable[d] = 0;
            ++programSeen;
        }
    }
    for (; d < LAD_MAX_DISPLAYED_ROWS; ++d) RowFlagTable[d] = 0;
    DisplayedRows = ProgramRows + comments;
}
