// The launcher's background picture (bitmap 138 of the launcher itself, not of
// its resource library): a dark picture with the program's name, a version
// label and four framed button faces, each lying exactly under its picture
// button (see kPictureButtons in clientview.h).
#pragma once
#include "client/clientres.h"

constexpr int kBackgroundWidth = 338;
constexpr int kBackgroundHeight = 184;
// The colour around the picture when the view is larger than it.
constexpr COLORREF kBackgroundEdgeColour = RGB(18, 24, 34);

// Makes the picture in `bitmap` (a colour bitmap of the size above).
BOOL LoadBackgroundPicture(CBitmap& bitmap);
