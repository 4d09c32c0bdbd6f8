/*
 * Keeps a document's chosen relay model and the operand table built for it in step, and points the
 * first view's diagram at that table. The document owns both; the diagram holds a plain pointer,
 * so a replaced table has to be handed out again at once. For a change of model, SwapModelType
 * comes first, and the old model it returns is what ResizeOperandTable expects.
 */
#include "fbd/model/diagramdocument.h"

#include "fbd/model/diagramholder.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/modelcapacities.h"

#include <algorithm>

CDiagramModel* CDiagramDocument::FirstDiagram() const
{
    POSITION pos = GetFirstViewPosition();
    auto* holder = pos ? dynamic_cast<CDiagramHolder*>(GetNextView(pos)) : nullptr;
    return holder ? &holder->Diagram() : nullptr;
}

void CDiagramDocument::ShareOperandTable()
{
    if (CDiagramModel* diagram = FirstDiagram())
        diagram->m_pOperands = OperandTable.get();
}

void CDiagramDocument::SetCurrentModel(CModelType* model)
{
    CurrentModel.reset(model);
    OperandTable = std::make_unique<COperandTable>(OperandCapacitiesOf(*CurrentModel));
    ShareOperandTable();
}

CModelType* CDiagramDocument::SwapModelType(CModelType* newModel)
{
    // The clone is taken before reset destroys the current model, and it belongs to the caller.
    CModelType* old = CurrentModel->Clone();
    CurrentModel.reset(newModel);
    return old;
}

void CDiagramDocument::ResizeOperandTable(const CModelType* oldModel)
{
    COperandTable copy(OperandCapacitiesOf(*oldModel));
    for (int k = 0; k < OK_COUNT; ++k) {
        int o = copy.Capacity(k);
        for (int n = 0; n < o && n < OperandTable->m_Used[k].GetSize(); ++n)
            copy.m_Used[k][n] = OperandTable->m_Used[k][n];
        copy.m_nFree[k] = OperandTable->m_nFree[k];
    }
    auto table = std::make_unique<COperandTable>(OperandCapacitiesOf(*CurrentModel));
    for (int k = 0; k < OK_COUNT; ++k) {
        int o = copy.Capacity(k), n = table->Capacity(k), f = copy.m_nFree[k];
        for (int i = 0; i < std::min(o, n); ++i)
            if (i < table->m_Used[k].GetSize() && i < copy.m_Used[k].GetSize())
                table->m_Used[k][i] = copy.m_Used[k][i];
        // The number in use carries over: 15 operands with 11 free means 4 used, so a new capacity
        // of 10 leaves 6 free.
        table->m_nFree[k] = n - (o - f);
        if (k == OK_G && n < 1)
            table->m_nFree[k] = 0;
    }
    OperandTable = std::move(table);
    ShareOperandTable();
}

void CDiagramDocument::ClearOperandUsage()
{
    if (OperandTable)
        OperandTable->ClearUsage();
}
