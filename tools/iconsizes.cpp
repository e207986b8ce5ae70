// iconsizes PICTURE FOLDER: writes FOLDER/N.png for each icon size, made from PICTURE the way
// the program makes its tray icon, for the icon theme of an installation.
#include "Icons.h"
#include "graphics/Bmp.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: iconsizes PICTURE FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const std::unique_ptr<TBitmap> picture =
        ReadBmp({reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
    if (!picture) {
        std::fprintf(stderr, "iconsizes: %s is not a BMP picture\n", argv[1]);
        return 1;
    }
    const QIcon icon = IconInAllSizes(*picture);
    for (const int side : IconSizes) {
        const QString file = QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(argv[2])).arg(side);
        if (!icon.pixmap(QSize(side, side)).save(file)) {
            std::fprintf(stderr, "iconsizes: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
