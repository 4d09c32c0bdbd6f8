// The kept display choice of the ladder rows, in the application's profile.
#include "ladder/editors/operanddisplay.h"

#include "platform/gui/app.h"

namespace {
constexpr const char* kSection = "Ladder View";
constexpr const char* kNamesEntry = "OperandNames";
constexpr const char* kCommentsEntry = "OperandComments";
} // namespace

OperandDisplayChoice StoredOperandDisplay()
{
    OperandDisplayChoice choice;
    CWinApp* app = AfxGetApp();
    if (!app)
        return choice;
    choice.Names = app->GetProfileInt(kSection, kNamesEntry, choice.Names) ? 1 : 0;
    choice.Comments = app->GetProfileInt(kSection, kCommentsEntry, choice.Comments) ? 1 : 0;
    // A hand-edited setting that shows nothing at all shows both again.
    if (!choice.Names && !choice.Comments)
        choice = OperandDisplayChoice();
    return choice;
}

void StoreOperandDisplay(const OperandDisplayChoice& choice)
{
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileInt(kSection, kNamesEntry, choice.Names ? 1 : 0);
        app->WriteProfileInt(kSection, kCommentsEntry, choice.Comments ? 1 : 0);
    }
}
