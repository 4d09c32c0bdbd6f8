// Contact letters of the current model, and text digits.
#include "ladder/editors/contactletters.h"

#include "ladder/editors/elementpage.h"
#include "ladder/editors/ladderpagehost.h"

#include <cstring>

const char kContactLettersFull[] = "IXZQYMNTCRGixzqymntcrg";
const char kContactLettersSmall[] = "IXZQYMTCRGixzqymtcrg";

namespace {
bool SmallModel()
{
    const CLadderPageHost* view = ActiveLadderHost();
    return view && view->ModelVariant() == 1;
}
} // namespace

int ContactLetterIndex(char letter)
{
    if (letter == 'N')
        return 7;
    if (letter == 'n')
        return 18;
    // strchr also finds the terminator, so without this test a zero character would get place 23
    // in the full set instead of 0.
    if (letter == '\0')
        return 0;
    const char* set = SmallModel() ? kContactLettersSmall : kContactLettersFull;
    const char* at = std::strchr(set, letter);
    return at ? int(at - set) + 1 : 0;
}

// Places run from 1, upper case first: in the full set 1 is 'I' and 12 is 'i'. The counts 20 and
// 22 must follow the string lengths.
char ContactLetterAt(int place)
{
    const bool small = SmallModel();
    const char* set = small ? kContactLettersSmall : kContactLettersFull;
    const int count = small ? 20 : 22;
    return place >= 1 && place <= count ? set[place - 1] : ' ';
}
