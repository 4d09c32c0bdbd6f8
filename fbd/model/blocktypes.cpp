/*
 * Answers what the editor asks about a type code: whether it exists, its name prefix, pin count
 * and pictures. These answers come from one table through Find, and an unknown code gets a plain
 * default (FALSE, "B" or 0) instead of an error. IsOperandBlockType works from code ranges
 * instead, so it needs its own change when an operand code is added.
 */
#include "fbd/model/blocktypes.h"

namespace {
struct TypeInfo {
    int type;
    int pins;
    const char* prefix;
    BlockPictures pictures; // all 0 when the class draws itself
};

// A row with {} has picture ids of 0, which GetBlockPictures reports as no picture.
const TypeInfo kTypes[] = {
    {BT_INPUT, 1, "I", {205, 534, 601}},
    {BT_AINPUT, 1, "Ai", {}},
    {BT_HSINPUT, 1, "HS-I", {}},
    {BT_OUTPUT, 2, "Q", {207, 210, 618}},
    {BT_X, 1, "X", {219, 552, 628}},
    {BT_Y, 2, "Y", {221, 222, 629}},
    {BT_MARKER, 2, "M", {212, 214, 612}},
    {BT_N, 2, "N", {743, 745, 744}},
    {BT_HMI, 1, "H", {225, 532, 610}},
    {BT_PWM, 4, "P", {}},
    {BT_SHIFT, 2, "S", {781, 782, 783}},
    {BT_LINK, 1, "L", {577, 535, 611}},
    {BT_HIGH, 1, "High", {630, 631, 632}},
    {BT_LOW, 1, "Low", {633, 633, 633}},
    {BT_PULSE, 2, "B", {195, 544, 620}},
    {BT_RS, 3, "B", {597, 598, 621}},
    {BT_DIF, 2, "B", {198, 531, 609}},
    {BT_DDIF, 2, "B", {199, 530, 608}},
    {BT_TIMER, 2, "B", {}},
    {BT_COUNTER, 4, "B", {}},
    {BT_RTC, 2, "B", {}},
    {BT_COMPARE, 4, "B", {}},
    {BT_AND, 4, "B", {231, 526, 604}},
    {BT_ANDEDGE, 4, "B", {188, 527, 605}},
    {BT_NAND, 4, "B", {189, 537, 614}},
    {BT_NANDEDGE, 4, "B", {190, 538, 613}},
    {BT_OR, 4, "B", {191, 541, 617}},
    {BT_NOR, 4, "B", {192, 539, 615}},
    {BT_XOR, 3, "B", {193, 553, 627}},
    {BT_NOT, 2, "B", {194, 540, 616}},
    {BT_Z, 1, "Z", {227, 251, 252}},
    {BT_V, 1, "V", {}},
    {BT_SPLIT, 1, "1", {}},
    {BT_AT, 1, "AT", {}},
    {BT_AQ, 2, "AQ", {}},
    {BT_DR, 4, "B", {}},
    {BT_AS, 6, "B", {}},
    {BT_MD, 6, "B", {}},
    {BT_PID, 9, "B", {}},
    {BT_MX, 9, "B", {}},
    {BT_AR, 12, "B", {}},
    {BT_MU, 2, "B", {}},
    {BT_BL, 5, "B", {937, 939, 938}},
};

const TypeInfo* Find(int type)
{
    // The codes have gaps, such as 34, 35 and 40 to 49, so a code cannot serve as an index.
    for (const TypeInfo& t : kTypes)
        if (t.type == type) return &t;
    return nullptr;
}
} // namespace

BOOL IsBlockType(int type)
{
    return Find(type) != nullptr;
}

CString GetItemPrefix(int type)
{
    const TypeInfo* t = Find(type);
    // Split points are named by numbers; the view asks with the prefix "1".
    if (!t || type == BT_SPLIT) return "B";
    return t->prefix;
}

BOOL IsOperandBlockType(int type)
{
    // The range takes in codes 2 to 13. Together with 32, 33, 37 and 38 these are the sixteen
    // codes that the factory table marks NAMING_OPERAND, and the two must agree.
    return (type >= BT_INPUT && type <= BT_LINK) || type == BT_Z || type == BT_V || type == BT_AT || type == BT_AQ;
}

int DefaultPinCount(int type)
{
    const TypeInfo* t = Find(type);
    return t ? t->pins : 0;
}

BOOL GetBlockPictures(int type, BlockPictures& out)
{
    const TypeInfo* t = Find(type);
    // out is not touched on FALSE, so the caller must check the result.
    if (!t || t->pictures.normal == 0) return FALSE;
    out = t->pictures;
    return TRUE;
}
