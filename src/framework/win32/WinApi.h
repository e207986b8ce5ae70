#pragma once
// The window functions the program calls: on Windows, the system's own.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
