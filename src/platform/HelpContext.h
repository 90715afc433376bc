#pragma once

#include <functional>

// Context help: a window asks for the help topic of its context number (the resource help base
// 0x20000 plus its template number). The application installs the handler that opens its help;
// without one the request is dropped.
using HelpContextHandler = std::function<void(unsigned context)>;
// Installs a handler and returns the one it replaces.
HelpContextHandler SetHelpContextHandler(HelpContextHandler handler);
void QuorHelpContext(unsigned context);
