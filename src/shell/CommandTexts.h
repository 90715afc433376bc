#pragma once

#include <QString>

// A command's string is its status-bar prompt, then a line break and its tool tip.
QString CommandPrompt(unsigned command); // before the line break; the whole string without one
QString CommandTip(unsigned command);    // after the line break; empty without one
