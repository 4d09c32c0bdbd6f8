// Everything of the platform layer that works without windows.
#pragma once
#include "vlmtypes.h"
#include "cstring.h"
#include "geometry.h"
#include "cobject.h"
#include "collections.h"
#include "resourcelib.h"
#include "threads.h"
#include "exceptions.h"
#include "file.h"
#include "archive.h"
#include "timeutil.h"
#include "localeinfo.h"
