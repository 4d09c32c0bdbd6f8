/*
 * Clones the current model before reset() destroys it; null without one.
 */
#include "ladder/view/ladderdocument.h"

CModelType* CLadderDocument::SetModel(CModelType* model)
{
    CModelType* copy = m_pCurrentModel ? m_pCurrentModel->Clone() : nullptr;
    m_pCurrentModel.reset(model);
    return copy;
}
