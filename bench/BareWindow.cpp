// The yardstick of bench_startup: a bare Qt main window of the same size, built with the same Qt.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("bare"));
    w.resize(640, 525);
    w.show();
    return app.exec();
}
