// Select Model of an open diagram: the diagram stays as it is, so the command
// offers only the models whose capacities hold every block, name and number
// it uses, and the other family only when the diagram fits it too. After the
// choice the document takes the model, its catalogue and operand table, and
// the undo history starts again from the present diagram.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "fbd/view/diagramframe.h"
#include "fbd/model/operandcode.h"
#include "fbd/dialogs/selectmodel.h"
#include "fbd/view/viewcmdres.h"
#include "fbd/model/programdata.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/view/vorlopcview.h"

#include <algorithm>
#include <memory>

namespace {

// Counts and highest numbers of the diagram, by kind.
struct DiagramNeeds {
    int I = 0, Ai = 0, HSI = 0, Q = 0, X = 0, Y = 0, PWM = 0, L = 0, T = 0, C = 0, R = 0, G = 0, Z = 0, AT = 0,
        AQ = 0, DR = 0, AS = 0, MD = 0, PID = 0, MX = 0, AR = 0, MU = 0, BL = 0;
    int maxI = 0, maxAi = 0, maxHSI = 0, maxQ = 0, maxM = 0, maxH = 0, maxPWM = 0, maxL = 0, maxT = 0, maxC = 0,
        maxR = 0, maxG = 0, maxAT = 0;
    bool second = true;  // fits the second family
    bool fastCounter = false;
    int pwmMode = 0, compareMode = 0;
};

// The number in a name: its last two characters read as hexadecimal.
int NameNumber(const CString& name)
{
    return name.GetLength() >= 2 ? ParseHexText(name.Right(2)) : 0;
}

void Raise(int& highest, int n)
{
    highest = std::max(highest, n);
}

DiagramNeeds CountDiagram(const CBlockList& blocks)
{
    DiagramNeeds d;
    for (const CItemBase* b : blocks.m_List) {
        const int n = NameNumber(b->m_strName);
        switch (b->m_nType) {
        case BT_INPUT: ++d.I; Raise(d.maxI, n); break;
        case BT_AINPUT: ++d.Ai; Raise(d.maxAi, n); break;
        case BT_HSINPUT: ++d.HSI; Raise(d.maxHSI, n); break;
        case BT_OUTPUT: ++d.Q; Raise(d.maxQ, n); break;
        case BT_X: ++d.X; break;
        case BT_Y: ++d.Y; break;
        case BT_MARKER: case BT_N: Raise(d.maxM, n); break;
        case BT_HMI: Raise(d.maxH, n); break;
        case BT_PWM:
            if (auto* p = dynamic_cast<const CPWM*>(b)) {
                ++d.PWM;
                Raise(d.maxPWM, p->m_nReserved);
                d.pwmMode = p->m_nMode;
                for (int k = 0; k < 8; ++k)
                    if (p->m_nWidth[k] != 0 || p->m_nPeriodKind[k] != 0)
                        d.second = false;
            }
            break;
        case BT_SHIFT:
            if (auto* s = dynamic_cast<const CShift*>(b); s && (s->m_nTarget > 1 || s->m_nStart > 1))
                d.second = false;
            break;
        case BT_LINK:
            ++d.L;
            Raise(d.maxL, n);
            if (auto* l = dynamic_cast<const CLink*>(b); l && l->m_nMemStart + l->m_nBits > 15)
                d.second = false;
            break;
        case BT_TIMER:
            if (auto* t = dynamic_cast<const CTimer*>(b)) {
                ++d.T;
                Raise(d.maxT, t->m_nNumber1);
                Raise(d.maxT, t->m_nNumber2);
            }
            break;
        case BT_COUNTER:
            if (auto* c = dynamic_cast<const CCounter*>(b)) {
                ++d.C;
                Raise(d.maxC, c->m_nNumber);
                d.fastCounter = d.fastCounter || c->m_nMode == 6 || c->m_nMode == 7;
            }
            break;
        case BT_RTC:
            if (auto* r = dynamic_cast<const CRTC*>(b)) {
                ++d.R;
                Raise(d.maxR, r->m_nNumber);
            }
            break;
        case BT_COMPARE:
            if (auto* g = dynamic_cast<const CAnalogCompare*>(b)) {
                ++d.G;
                Raise(d.maxG, g->m_nNumber);
                d.compareMode = g->m_nMode;
                if (g->m_fAxConst != 0.0f || g->m_fAyConst != 0.0f)
                    d.second = false;
            }
            break;
        case BT_Z: ++d.Z; Raise(d.maxI, n); break; // key numbers count as inputs
        case BT_AT: ++d.AT; Raise(d.maxAT, n); break;
        case BT_AQ: ++d.AQ; break;
        case BT_DR: ++d.DR; break;
        case BT_AS: ++d.AS; break;
        case BT_MD: ++d.MD; break;
        case BT_PID: ++d.PID; break;
        case BT_MX: ++d.MX; break;
        case BT_AR: ++d.AR; break;
        case BT_MU: ++d.MU; break;
        case BT_BL: ++d.BL; break;
        }
    }
    // Inputs 09 and 0A are the two upper inputs of an eight-input model.
    if (d.maxI == 9 || d.maxI == 10)
        d.maxI = 8;
    return d;
}

bool ModelHolds(const CModelType& r, const DiagramNeeds& d)
{
    auto atLeast = [](int capacity, int count, int highest) { return capacity >= count && capacity >= highest; };
    return atLeast(r.AnalogInput, d.Ai, d.maxAi) && atLeast(r.At, d.AT, d.maxAT) && r.Aq >= d.AQ && r.Dr >= d.DR &&
           atLeast(r.Input, d.I, d.maxI) && atLeast(r.L, d.L, d.maxL) && atLeast(r.Output, d.Q, d.maxQ) &&
           atLeast(r.Pwm, d.PWM, d.maxPWM) && atLeast(r.HsInput, d.HSI, d.maxHSI) && r.Counter >= d.C &&
           r.ComparatorAnalog >= d.G && r.As >= d.AS && r.Md >= d.MD && r.Pid >= d.PID && r.Mx >= d.MX &&
           r.Ar >= d.AR && r.Rtc >= d.R && r.Timer >= d.T && r.X >= d.X && r.Y >= d.Y && r.Z >= d.Z &&
           r.Mu >= d.MU;
}

} // namespace

BOOL CVorloPCView::FindFittingModels(const CModelCatalogue& catalogue, std::deque<int>& fitting) const
{
    const DiagramNeeds d = CountDiagram(m_BlockList);
    for (int i = 0; i < catalogue.ModelCount(); ++i) {
        if (!ModelHolds(catalogue.Records[std::size_t(i)], d))
            continue;
        if (d.fastCounter && (ModelIndexToCode(i) & 0x08))
            continue;
        fitting.push_back(i);
    }
    const bool advancedBlocks = d.AT || d.AQ || d.DR || d.AS || d.MD || d.PID || d.MX || d.AR || d.MU || d.BL;
    return d.second && CountFunctionBlocks() <= 99 && !advancedBlocks && d.maxM <= 15 && d.maxH <= 15 &&
           d.maxT <= 15 && d.maxR <= 15 && d.maxG <= 15 && d.maxC <= 15 && d.maxPWM <= 1 && d.pwmMode <= 1 &&
           d.compareMode <= 5;
}

void CVorloPCView::OnSelectModel()
{
    CDiagramDocument* D = GetDocument();
    if (!D)
        return;
    std::deque<int> fitting;
    const BOOL f = FindFittingModels(D->Catalogue, fitting);
    fbd::CSelectModelDlg dlg;
    dlg.Restricted = 1;
    dlg.AllowedModels = fitting;
    dlg.FamilyEnabled = f ? 1 : 0;
    dlg.ChosenIndex = D->ModelIndex;
    dlg.ChosenModel = D->CurrentModel.get();
    dlg.Family = D->Family;
    dlg.Catalogue = D->Catalogue;
    dlg.ModelCount = D->ModelCount;
    // A change of family inside the dialog asks again which models fit.
    dlg.FittingModels = [this](const CModelCatalogue& cat) {
        std::deque<int> fits;
        FindFittingModels(cat, fits);
        return fits;
    };
    g_pCurrentView = this;
    if (dlg.DoModal() != IDOK)
        return;
    if (dlg.ChosenIndex == D->ModelIndex && dlg.Family == D->Family)
        return;
    if (!dlg.Catalogue.IsValidIndex(dlg.ChosenIndex))
        return;
    D->ModelIndex = dlg.ChosenIndex;
    D->ModelCode = ModelIndexToCode(dlg.ChosenIndex) & 0xFF;
    D->Family = dlg.Family;
    D->Catalogue = dlg.Catalogue;
    D->ModelCount = dlg.Catalogue.ModelCount();
    CModelType* chosen = dlg.Catalogue.Records[std::size_t(dlg.ChosenIndex)].Clone();
    chosen->Index = dlg.ChosenIndex;
    std::unique_ptr<CModelType> old(D->SwapModelType(chosen));
    D->ResizeOperandTable(old.get());
    m_pOperands = D->OperandTable.get();
    ApplyFamilyBlockLimit(D->Family);
    if (D->CurrentModel && D->CurrentModel->X == 0) {
        Settings.SystemSettings[5] = 0;
        Link().SetExpansionUnits(0); // the link's copy, which a save keeps
        Panel().Settings().SetExpansions(0);
    }
    if (CDiagramFrame* frame = DiagramFrame())
        frame->SetStatusText(4, D->CurrentModel ? D->CurrentModel->Mode : CString());
    // The family sets the block limit, and with it the count still free.
    ShowFreeBlockCount();
    // The front panel is laid out for the new model; the tool windows forget
    // where they were shown.
    Panel().LayoutPanel();
    ToolWindows().ForgetPlaces();
    ResetUndoHistory();
    Invalidate(TRUE);
    D->SetModifiedFlag(TRUE);
}

