#include "platform/widgets/ProgramStyle.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QStyleOption>

namespace {

QIcon iconFromPngs(const char* name, std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int size : sizes) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                .arg(QLatin1String(name))
                                .arg(size),
                            "png");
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
    if (which == SP_ToolBarHorizontalExtensionButton)
        icon = iconFromPngs(direction == Qt::RightToLeft ? "toolbar-ext-h-rtl" : "toolbar-ext-h", {8, 16, 32});
    else if (which == SP_ToolBarVerticalExtensionButton)
        icon = iconFromPngs("toolbar-ext-v", {5, 10, 20});
    // Another Qt that keeps its arrows elsewhere gets its style's own.
    return icon.isNull() ? QProxyStyle::standardIcon(which, option, widget) : icon;
}

void InstallProgramStyle() {
    QApplication::setStyle(new ProgramStyle);
}
