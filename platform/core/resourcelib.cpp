#include "cstring.h"

// Placeholder until the resource library loader lands.
bool vlm::LoadResourceString(UINT, std::string&)
{
    return false;
}
