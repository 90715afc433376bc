/*
 * Keeps the help handler in a function-local static, made on first use, and forwards context
 * numbers to it.
 */
#include "platform/HelpContext.h"

#include <utility>

namespace {
HelpContextHandler& Handler() {
    static HelpContextHandler handler;
    return handler;
}
} // namespace

HelpContextHandler SetHelpContextHandler(HelpContextHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

void QuorHelpContext(unsigned context) {
    if (Handler()) Handler()(context);
}
