// An ordinary window for tests on a Wayland desktop: an xdg-shell toplevel filled with one
// colour (pure red), which a tiling compositor spreads over the whole workspace.
#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "wayland");
    QApplication app(argc, argv);
    QWidget window;
    QPalette red = window.palette();
    red.setColor(QPalette::Window, Qt::red);
    window.setPalette(red);
    window.setAutoFillBackground(true);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
