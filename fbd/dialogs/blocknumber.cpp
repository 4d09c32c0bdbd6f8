#include "fbd/dialogs/blocknumber.h"

CString BlockNumberText(int number)
{
    CString text;
    text.Format("%.2X", number);
    return text;
}

int BlockNumberFromText(const CString& text)
{
    int value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        value = value * 16 + ((c >= '0' && c <= '9') ? c - '0' : c - 55);
    }
    return value;
}
