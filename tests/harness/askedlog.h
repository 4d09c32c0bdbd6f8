// What a program asked of the user while a test ran: the shell fixtures of
// both editors answer every modal request and log it here, and the tests take
// the texts they expect out of the log.
#pragma once
#include "platform/gui/modal.h"

#include <vector>

namespace askedlog {

// One question the program asked.
struct Asked {
    vlm::ModalRequest::Kind kind;
    UINT dialogId = 0; // 0 for message boxes and file dialogs
    CString text;
    CString caption;
    UINT type = 0; // the message box's buttons and icon
};

// The texts of the questions logged since the last take, then forgotten: the
// message boxes alone, or everything but the file dialogs and the dialog
// `leftOut` (Select Model, which every new document asks).
inline std::vector<CString> TakeMessageBoxes(std::vector<Asked>& asked)
{
    std::vector<CString> boxes;
    for (const Asked& a : asked)
        if (a.kind == vlm::ModalRequest::MessageBox)
            boxes.push_back(a.text);
    asked.clear();
    return boxes;
}

inline std::vector<CString> TakeTexts(std::vector<Asked>& asked, UINT leftOut)
{
    std::vector<CString> texts;
    for (const Asked& a : asked)
        if (a.kind != vlm::ModalRequest::FileDialog && a.dialogId != leftOut)
            texts.push_back(a.text);
    asked.clear();
    return texts;
}

} // namespace askedlog
