// The barest Qt 6 Widgets program: one empty 256 x 106 window, shown. The floor that any
// program with a Qt window stands on, for comparison.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(256, 106);
    window.show();
    return QApplication::exec();
}
