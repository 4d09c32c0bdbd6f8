// CDiagramDocument: what a diagram's document holds of the relay model the
// diagram is written for, the part the view and its dialogs work with: the
// catalogue of the model family, the chosen model, the operand table built
// from it, the model index and code, the station number, the high-speed
// counter setting and the file header text. The program's document class
// adds the file, the save questions and the model selection on New.
#pragma once
#include "shell/modelcatalog.h"
#include "fbd/model/operandtable.h"
#include "platform/core/platform.h"
#include "platform/gui/doc.h"

#include <memory>

class CDiagramModel;

class CDiagramDocument : public CDocument {
public:
    CDiagramDocument() = default;

    // The diagram of the document's first view, null without one.
    CDiagramModel* FirstDiagram() const;
    // Hands out a copy of the current model and takes `newModel` as current.
    CModelType* SwapModelType(CModelType* newModel);
    // A new operand table for the current model that keeps the usage recorded
    // under `oldModel`.
    void ResizeOperandTable(const CModelType* oldModel);
    // Every free count back to the capacity, every used flag cleared.
    void ClearOperandUsage();
    // After a transfer with a relay of firmware 2.5 and older: every block
    // label "B" and two digits in the diagram becomes "B0" and the two digits.
    virtual void WidenLabels() = 0;
    // Makes catalogue record `index` the current model with that station
    // number. An index outside the catalogue is refused with string 62110 and
    // changes nothing.
    virtual BOOL SelectModel(int index, int stationNumber) = 0;
    // Re-reads the catalogue of the document's family; FALSE (string 62104
    // shown, nothing changed) when a file is missing.
    virtual BOOL LoadModelCatalogue() = 0;
    // Save: TRUE when the document was written.
    virtual BOOL DoSaveDiagram(BOOL always) = 0;
    // The three-button question of a modified diagram (string 62148): the
    // choice dialog's result (first button: save, second: go on without).
    virtual int AskSaveModified() = 0;

    int Family = MODEL_FAMILY_FIRST;
    int FamilyValue = MODEL_FAMILY_FIRST; // the family value of the program file
    int StationNumber = 1;
    int HighSpeedCounters = 0;
    std::unique_ptr<CModelType> CurrentModel;
    std::unique_ptr<COperandTable> OperandTable;
    CModelCatalogue Catalogue;
    int ModelCount = 0;
    int ModelIndex = 0;
    int ModelCode = 8;
    CString HeaderText;

    // Points the first view's diagram at the current operand table.
    void ShareOperandTable();

protected:
    // Makes `model` (a clone, owned from here) current with a fresh table.
    void SetCurrentModel(CModelType* model);
};
