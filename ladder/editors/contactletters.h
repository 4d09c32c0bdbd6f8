// Contact letters and operand digits: the places of the contact letters of
// the current relay model, and one digit of a number written in text.
#pragma once

// The contact letters of models with N markers and of the small variant;
// upper case a normally open contact, lower case the negated one.
extern const char kContactLettersFull[];  // "IXZQYMNTCRGixzqymntcrg"
extern const char kContactLettersSmall[]; // "IXZQYMTCRGixzqymtcrg"

// The 1-based place of a letter in the active view's model's letter set,
// 0 for any other character; 'N' gives 7 and 'n' 18 whatever the model.
int ContactLetterIndex(char letter);
// The letter at a 1-based place of that set; ' ' outside it.
char ContactLetterAt(int place);
