#pragma once
// The program's file selector. (So far only the status list of its filters
// and its settings; the dialog comes with the file dialog.)

#include "files/FileSelectorSettings.h"
