// The smallest Qt 6 program with the stopwatch's window, for comparison: frameless, on top,
// 256 x 106 in the bottom-right corner of the work area, a caption line of text, a tray icon,
// and a one-second timer that repaints a 256 x 82 image.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

class MinimalWindow : public QWidget
{
  public:
    MinimalWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        image_.fill(Qt::yellow);
        resize(256, 106);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            image_.fill(++ticks_ % 2 ? Qt::yellow : Qt::white);
            update(0, 24, 256, 82);
        });
        timer_.start(1000);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(QRect(0, 0, 256, 24), Qt::AlignCenter, QStringLiteral("Таймер"));
        painter.drawImage(0, 24, image_);
    }

  private:
    QImage image_{256, 82, QImage::Format_RGB32};
    QTimer timer_;
    int ticks_ = 0;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MinimalWindow window;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    window.move(area.right() + 1 - 256, area.bottom() + 1 - 106);
    QPixmap icon(24, 24);
    icon.fill(Qt::blue);
    QSystemTrayIcon tray{QIcon(icon)};
    tray.show();
    window.show();
    return QApplication::exec();
}
