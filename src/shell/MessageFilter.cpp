// The application's message filter: the score dialog's shot grid reads its keys before the dialog.
#include "competition/DocumentWindows.h"
#include "shell/CZudApp.h"
#include "platform/KeyTranslation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

class MessageFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        return CZudApp::ProcessMessageFilter(watched, event);
    }
};

} // namespace

bool CZudApp::ProcessMessageFilter(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !g_pErgDialog) return false;
    IScoreDialog* keys = g_pErgDialog;
    QWidget* grid = keys->GridWindow();
    if (!grid || receiver != grid || QApplication::focusWidget() != grid) return false;
    const auto& e = *static_cast<QKeyEvent*>(event);
    // With Alt held the keys are system keys (menus, mnemonics), not the grid's.
    if (e.modifiers() & Qt::AltModifier) return false;
    const unsigned repeat = KeyTranslation::RepeatCount(e);
    const unsigned flags = KeyTranslation::Flags(e);
    if (const unsigned vk = KeyTranslation::VirtualKey(e); vk != 0 && keys->HandleKeyDown(vk, repeat, flags))
        return true;
    // A key the grid did not take as a key may type a character.
    const int ch = KeyTranslation::Character(e);
    return ch >= 0 && keys->HandleChar(unsigned(ch), repeat, flags);
}

void CZudApp::InstallMessageFilter() {
    static MessageFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new MessageFilter(qApp);
    qApp->installEventFilter(filter);
}
