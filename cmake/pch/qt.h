// Precompiled for the platform layer's windowing half, which stands on Qt.
#pragma once
#include "cmake/pch/gui.h"
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#endif
