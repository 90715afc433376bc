#pragma once

#include <QProxyStyle>

// The desktop's widget style, with the tool bar's "more buttons" arrow and the title bar buttons of
// the windows' system menus read straight from their PNGs: the style's own way of reading them asks
// every image plugin of Qt whether it reads PNG, which loads them all (and the JPEG library), the
// arrow before the main window can show.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() = default;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes ProgramStyle the application's style.
void InstallProgramStyle();
