// Shared pieces of the program file tests: a catalogue of generous models for
// each family, the context the reader is given, and loading and saving
// through real files in the test's scratch folder.
#pragma once
#include "fbd/model/diagrammodel.h"
#include "fbd/model/programfile.h"
#include "tests/harness/testenv.h"
#include "platform/core/archive.h"
#include "tests/harness/bytesfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "fbd/model/blocks.h"

namespace filetest {

// Gives 21 models with equal limits, differing only in name and index, so a test may pick any
// index. Family 0 with i = 5 is named "RQ7-05", any other family "RQ7S-05".
inline CModelCatalogue MakeCatalogue(int family)
{
    CModelCatalogue cat;
    cat.Family = family;
    for (int i = 0; i < 21; ++i) {
        CModelType m;
        m.Mode.Format(family == 0 ? "RQ7-%02d" : "RQ7S-%02d", i);
        // Twelve inputs make I0C, hexadecimal 12, the last one; the damaged file tests load a
        // block of that name as valid.
        m.Input = 12;
        m.AnalogInput = 4;
        m.Output = 8;
        m.X = 12;
        m.Y = 8;
        m.Z = 4;
        m.L = 8;
        m.H = 16;
        m.Marker = 32;
        m.NMarker = 16;
        m.Pwm = 2;
        m.Shift = 4;
        m.Rtc = 8;
        m.Timer = 32;
        m.Counter = 16;
        m.ComparatorAnalog = 8;
        m.As = 4;
        m.Md = 4;
        m.HsInput = 2;
        m.Index = i;
        m.Pid = 2;
        m.Mx = 2;
        m.Mu = 4;
        m.Ar = 2;
        m.At = 2;
        m.Aq = 2;
        m.Dr = 8;
        cat.Records.push_back(m);
    }
    return cat;
}

// Passing false makes the catalogue of family 1 missing, while other families are still served.
inline CProgramFileContext Context(bool secondFamilyAvailable = true)
{
    CProgramFileContext ctx;
    ctx.EditionWord = "KAV";
    ctx.SaveHeader = "KAV Ver:3.6";
    ctx.OldHeader = "KAV Ver:0.1";
    // The flag is captured by value because the function object outlives this call. When the
    // catalogue is missing, out is left untouched.
    ctx.LoadCatalogue = [secondFamilyAvailable](int family, CModelCatalogue& out) {
        if (family == 1 && !secondFamilyAvailable) return CATALOGUE_MISSING;
        out = MakeCatalogue(family);
        return CATALOGUE_OK;
    };
    return ctx;
}

// A document as a fresh view and document hold it.
struct Doc {
    CDiagramModel model;
    CDiagramFileSettings settings;
    CProgramDocInfo info;
    // The family 0 catalogue is in place before any load or save.
    Doc() { info.Catalogue = MakeCatalogue(0); }
};

inline std::string Path(const char* name)
{
    return testenv::ScratchDir() + "/" + name;
}

using vlmtest::CBytesFile;

inline CProgramFileResult LoadBytes(const std::string& bytes, Doc& d,
                                    const CProgramFileContext& ctx = Context())
{
    // The archive is declared after the file it reads, so it is destroyed first.
    CBytesFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return ReadProgramFile(ar, d.model, d.settings, d.info, ctx);
}

inline std::string SaveBytes(Doc& d, const CProgramFileContext& ctx = Context())
{
    CBytesFile file;
    {
        CArchive ar(&file, CArchive::store);
        WriteProgramFile(ar, d.model, d.settings, d.info, ctx);
        // The archive buffers its output, and Close writes the rest to the file. Data must be read
        // after that or the end of the bytes could be lacking.
        ar.Close();
    }
    return file.Data();
}

// Gives null when the block is of another type than T, so a test should check the result before
// using it.
template <class T>
T* BlockAs(Doc& d, const char* name)
{
    CItemBase* b = d.model.GetBlock(name);
    return dynamic_cast<T*>(b);
}

// Everything the file keeps, as comparable text.
inline std::string Describe(Doc& d)
{
    // Items are added in list order, so two documents with the same items in another order give
    // different texts.
    std::string out;
    auto add = [&](const CString& s) {
        // The bar ends each entry, so neighbouring values cannot run together and match by chance.
        out += s.GetString();
        out += '|';
    };
    CString line;
    line.Format("hdr %s model %d station %d family %d pages %d x %d", d.info.Header.GetString(), d.info.ModelIndex,
                d.info.StationId, d.info.Family, d.model.PageLayout().m_nPagesDown,
                d.model.PageLayout().m_nPagesAcross);
    add(line);
    for (const CTextLabel& l : d.model.m_LabelList.m_List) {
        line.Format("label %d %d %s %d %d %d %d %d %d %d %g", l.m_nX, l.m_nY, l.m_strText.GetString(),
                    int(l.m_rcDrawn.left), int(l.m_rcDrawn.top), int(l.m_rcDrawn.right), int(l.m_rcDrawn.bottom),
                    l.m_nReserved1, l.m_nReserved2, l.m_nPage, double(l.m_fDrawnZoom));
        add(line);
    }
    for (CItemBase* b : d.model.m_BlockList.m_List) {
        // %g keeps six significant digits, here and for the float slots below, so smaller
        // differences do not show.
        line.Format("block %d %d %d %g %d %d %s %s", b->m_nPage, b->m_nType, b->m_nPinCount, double(b->m_fScale),
                    b->m_nX, b->m_nY, b->m_strName.GetString(), b->m_strLabel.GetString());
        add(line);
        int n = 0;
        // The table for the block's type lists its parameters, which spares a case for each block
        // class. n stays 0 if the type has none.
        const BlockSlot* slots = BlockSlotTable(b->m_nType, &n);
        for (int i = 0; i < n; ++i) {
            // Ref returns an untyped pointer into the block, and Kind decides the cast, so the two
            // must agree. An integer slot 3 holding 50 becomes "P3=50".
            void* ref = slots[i].Ref(b);
            if (slots[i].Kind == SLOT_INT) line.Format("P%d=%d", slots[i].Slot, *static_cast<int*>(ref));
            else if (slots[i].Kind == SLOT_FLOAT) line.Format("P%d=%g", slots[i].Slot, double(*static_cast<float*>(ref)));
            else line.Format("P%d=%s", slots[i].Slot, static_cast<CString*>(ref)->GetString());
            add(line);
        }
        if (CHMI* h = dynamic_cast<CHMI*>(b)) {
            // The cells are taken by count, so the text needs no terminator.
            add(CString(h->m_achText, CHMI::CELLS));
            for (int g : h->m_anGlyph) out += std::to_string(g) + ",";
        }
    }
    for (const CWire& w : d.model.m_WireList.m_List) {
        line.Format("wire %s %d %s %d", w.m_strTarget.GetString(), w.m_nTargetPin, w.m_strSource.GetString(),
                    w.m_nSourcePin);
        add(line);
        // Bends at (10, 20) and (30, 20) become "10,20;30,20;", so a changed route shows even when
        // both ends stay.
        for (const POINT& p : w.m_Bends) out += std::to_string(p.x) + "," + std::to_string(p.y) + ";";
    }
    for (const CPin& p : d.model.m_PinList.m_List) {
        line.Format("pin %d %s %s %s %d %d %d %d %d %d", p.m_nDir, p.m_strOwner.GetString(),
                    p.m_strPinNumber.GetString(), p.m_strSource.GetString(), p.m_bConnected, p.m_nId, p.m_nX, p.m_nY,
                    p.m_nFanOut, p.m_nSourcePin);
        add(line);
    }
    return out;
}

} // namespace filetest
