// CLadderDocument: what a ladder program's document holds of the relay model
// the program is written for, the part the view works with: the model
// catalogue, the current model record, the model index and code, the station
// ID and whether the program has a file yet; and the two things the view asks
// of it, Save and the model choice of Change Model. The program's document
// class adds the file and the save, open, new and close flows.
#pragma once
#include "shell/modelcatalog.h"
#include "platform/core/platform.h"
#include "platform/gui/doc.h"

#include <memory>
#include <vector>

class CWnd;

// What the model choice is given and answers: the entry to select and then the
// chosen one, its text, the extension choice and the catalogue family (0 first,
// 1 second = small program); when FamilyChoiceAllowed is 0 the family stays.
struct LadModelChoice {
    int ModelIndex = 0;
    CString ModelName;
    int Extension = 0;
    int Family = MODEL_FAMILY_FIRST;
    int FamilyChoiceAllowed = 1;
};

class CLadderDocument : public CDocument {
public:
    CLadderDocument() = default;

    // Makes `model` (owned from here) current; returns a copy of the previous
    // current record (the caller owns it).
    CModelType* SetModel(CModelType* model);

    // Save: TRUE when the program was written.
    virtual BOOL SaveProgram() = 0;
    // Asks the user for the program's relay model (Select Model, owned by
    // `owner`); FALSE when cancelled (`choice` then as it came).
    virtual BOOL AskModel(CWnd* owner, LadModelChoice& choice) = 0;

    std::vector<CModelType> m_pModelCatalogue;
    std::unique_ptr<CModelType> m_pCurrentModel;
    int m_nModelIndex = 0;
    int m_nStationId = 1;
    int m_nModelCode = 8;
    int m_bUntitled = 1;
};
