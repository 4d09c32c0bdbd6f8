// Fixed geometry of the relay pictures, shared by the panel's layout and by
// the build-time tool that draws the pictures (plain data, no dependencies).
#pragma once

// Key pad variants: keys on the module or on the separate key panel (model
// bit 0x02), each in the plain and the live picture.
enum { PANEL_VARIANT_MODULE, PANEL_VARIANT_MODULE_LIVE, PANEL_VARIANT_KEYPANEL, PANEL_VARIANT_KEYPANEL_LIVE,
       PANEL_VARIANTS };

struct PanelKeyShape {
    int count;        // 3 for the corner triangles, 4 for the arrows
    int points[4][2]; // offsets from the module picture's corner
};

// Key regions per variant, keys 0 to 7 (top-left, top-right, bottom-left,
// bottom-right, up, down, left, right).
inline constexpr PanelKeyShape kPanelKeyShapes[PANEL_VARIANTS][8] = {
    {{3, {{155, 134}, {183, 134}, {155, 162}}},
     {3, {{215, 134}, {243, 134}, {243, 162}}},
     {3, {{155, 198}, {155, 225}, {185, 225}}},
     {3, {{215, 225}, {245, 225}, {245, 196}}},
     {4, {{200, 139}, {181, 158}, {200, 169}, {218, 158}}},
     {4, {{200, 192}, {181, 204}, {200, 222}, {219, 204}}},
     {4, {{176, 161}, {158, 180}, {176, 200}, {188, 180}}},
     {4, {{224, 162}, {211, 180}, {224, 199}, {241, 189}}}},
    {{3, {{155, 143}, {155, 170}, {186, 143}}},
     {3, {{214, 143}, {245, 143}, {245, 170}}},
     {3, {{155, 206}, {155, 234}, {186, 234}}},
     {3, {{215, 234}, {245, 206}, {245, 234}}},
     {4, {{201, 140}, {188, 166}, {201, 174}, {215, 166}}},
     {4, {{202, 203}, {188, 210}, {202, 235}, {215, 210}}},
     {4, {{178, 174}, {155, 188}, {178, 203}, {186, 188}}},
     {4, {{225, 174}, {217, 188}, {225, 203}, {248, 188}}}},
    {{3, {{17, 115}, {47, 115}, {17, 143}}},
     {3, {{77, 115}, {107, 115}, {107, 142}}},
     {3, {{18, 180}, {18, 208}, {48, 208}}},
     {3, {{77, 208}, {106, 180}, {106, 208}}},
     {4, {{62, 120}, {43, 138}, {62, 151}, {80, 138}}},
     {4, {{62, 173}, {43, 185}, {62, 203}, {82, 186}}},
     {4, {{37, 142}, {20, 162}, {38, 180}, {50, 161}}},
     {4, {{86, 142}, {73, 162}, {86, 180}, {103, 162}}}},
    {{3, {{18, 124}, {18, 152}, {47, 124}}},
     {3, {{76, 124}, {106, 124}, {106, 151}}},
     {3, {{18, 189}, {18, 217}, {47, 217}}},
     {3, {{106, 188}, {77, 217}, {106, 217}}},
     {4, {{62, 129}, {43, 146}, {62, 159}, {79, 146}}},
     {4, {{61, 182}, {43, 195}, {62, 211}, {80, 195}}},
     {4, {{38, 151}, {20, 171}, {38, 190}, {51, 171}}},
     {4, {{86, 151}, {74, 170}, {86, 189}, {103, 170}}}},
};

// Top-left corner of each key's pressed picture per variant.
inline constexpr int kPanelKeyImagePos[PANEL_VARIANTS][8][2] = {
    {{154, 132}, {214, 132}, {154, 197}, {214, 197}, {179, 137}, {179, 189}, {157, 159}, {209, 159}},
    {{154, 141}, {214, 141}, {154, 206}, {214, 206}, {179, 146}, {179, 198}, {157, 168}, {209, 168}},
    {{18, 114}, {78, 114}, {18, 179}, {78, 179}, {43, 119}, {43, 171}, {21, 141}, {73, 141}},
    {{18, 123}, {78, 123}, {18, 188}, {78, 188}, {43, 128}, {43, 180}, {21, 150}, {73, 150}},
};

// Pressed-key pictures of keys 0 to 7 and their sizes.
inline constexpr unsigned kPanelPressedKeyIds[8] = {689, 705, 707, 709, 719, 713, 715, 717};
inline constexpr int kPanelPressedKeySize[8][2] = {{32, 30}, {32, 30}, {32, 31}, {32, 31},
                                                   {42, 34}, {42, 34}, {42, 34}, {42, 34}};

// Analog channels of the live pictures: top of the value display and of the
// buttons, offsets from the picture's corner.
inline constexpr int kPanelNarrowDigitY[2] = {72, 182}, kPanelNarrowButtonY[2] = {108, 220};
inline constexpr int kPanelWideDigitY[4] = {66, 154, 242, 330}, kPanelWideButtonY[4] = {96, 184, 272, 360};

// Module pictures by model code: the plain picture and the live one.
struct PanelModulePicture {
    int code;
    unsigned plain;
    unsigned live;
};
inline constexpr PanelModulePicture kPanelModulePictures[] = {
    {0, 645, 646},   {2, 647, 648},   {3, 892, 904},   {4, 720, 721},   {6, 724, 725},   {7, 893, 905},
    {8, 722, 723},   {10, 726, 727},  {11, 891, 903},  {16, 728, 729},  {18, 739, 740},  {19, 898, 910},
    {20, 649, 650},  {22, 651, 652},  {23, 899, 911},  {24, 730, 731},  {26, 736, 737},  {27, 897, 909},
    {48, 732, 733},  {52, 734, 735},  {64, 847, 848},  {66, 852, 851},  {67, 850, 849},  {72, 959, 960},
    {74, 957, 958},  {80, 842, 843},  {82, 856, 855},  {83, 854, 853},  {88, 961, 962},  {90, 963, 964},
    {112, 967, 968},
};
