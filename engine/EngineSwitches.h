#pragma once

#include <QStringList>

// Adds the switches the program needs to the web engine's own, keeping the user's (the
// program's `arguments`, or the engine's environment variable when that is set). Takes effect
// only before the engine starts, that is before the first web profile is made.
void addEngineSwitches(const QStringList& arguments);
