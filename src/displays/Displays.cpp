/*
 * Hooks the shot picture, its options dialog and context help into callbacks that other layers
 * call; InstallDisplays only stores them, and the windows are created when they run.
 */
#include "displays/Displays.h"

#include "competition/DocumentWindows.h"
#include "displays/COptionsSchussbild.h"
#include "displays/CSchussbild.h"
#include "matchsheet/LiveShotPicture.h"
#include "platform/HelpContext.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WidgetDialogs.h"
#include "platform/widgets/WinApp.h"
#include "resources/CommandIds.h"

#include <QApplication>

void InstallDisplays() {
    TheLiveShotPictureFactory() = [](QWidget* parent) -> ILiveShotPicture* {
        auto* picture = new CSchussbild;
        // A picture whose Create fails is deleted here, so the caller gets either a created one or
        // null.
        if (!picture->Create(parent)) {
            delete picture;
            return nullptr;
        }
        return picture;
    };
    TheDocumentWindows().shotPictureSettings = [](CZudDoc*) {
        CWinApp* app = AfxGetApp();
        // While there is no main window, ModalParent() supplies the owner.
        QWidget* owner = app && app->m_pMainWnd ? static_cast<QWidget*>(app->m_pMainWnd) : ModalParent();
        COptionsSchussbild dlg(owner);
        dlg.exec();
    };
    // The help has no topics of its own per window here: every context opens the help.
    SetHelpContextHandler([](unsigned) {
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) app->m_pMainWnd->OnCommand(ID_HELP);
    });
}
