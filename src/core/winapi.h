#pragma once
// The Windows API, without the min and max macros that would hide std::min
// and std::max. Included only by the Windows forms of the system layers.

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
