#include "platform/widgets/ProgramStyle.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QStyleOption>

namespace {

struct StylePngs {
    QStyle::StandardPixmap which;
    const char* path; // in Qt's own resources, "%1" the size
    std::initializer_list<int> sizes;
};

const char* const kCommon = ":/qt-project.org/styles/commonstyle/images/";

// The arrow of a tool bar too narrow for its buttons; the title bar buttons and the window icon of
// an MDI child window's system menu.
const StylePngs kPngs[] = {
    {QStyle::SP_ToolBarHorizontalExtensionButton, "toolbar-ext-h-%1.png", {8, 16, 32}},
    {QStyle::SP_ToolBarVerticalExtensionButton, "toolbar-ext-v-%1.png", {5, 10, 20}},
    {QStyle::SP_TitleBarMinButton, "titlebar-min-%1.png", {16, 32, 48}},
    {QStyle::SP_TitleBarMaxButton, "titlebar-max-%1.png", {16, 32, 48}},
    {QStyle::SP_TitleBarShadeButton, "titlebar-shade-%1.png", {16, 32, 48}},
    {QStyle::SP_TitleBarUnshadeButton, "titlebar-unshade-%1.png", {16, 32, 48}},
    {QStyle::SP_TitleBarContextHelpButton, "titlebar-contexthelp-%1.png", {16, 32, 48}},
    {QStyle::SP_TitleBarMenuButton, ":/qt-project.org/qmessagebox/images/qtlogo-%1.png", {64}},
};

QIcon iconFromPngs(const StylePngs& pngs) {
    QString path = QString::fromLatin1(pngs.path);
    if (!path.startsWith(QLatin1Char(':'))) path.prepend(QLatin1String(kCommon));
    QIcon icon;
    for (const int size : pngs.sizes) {
        QImageReader reader(path.arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    QIcon icon;
    if (direction == Qt::LeftToRight)
        for (const StylePngs& pngs : kPngs)
            if (pngs.which == which) icon = iconFromPngs(pngs);
    // Another Qt that keeps them elsewhere, and right-to-left arrows, come from the style itself.
    return icon.isNull() ? QProxyStyle::standardIcon(which, option, widget) : icon;
}

void InstallProgramStyle() {
    QApplication::setStyle(new ProgramStyle);
}
