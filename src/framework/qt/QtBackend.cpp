#include "QtBackend.h"

#include "Icons.h"
#include "graphics/Bmp.h"

#include "Desktop.h"
#include "Forms.h"
#include "Menus.h"
#include "OwnFaces.h"
#include "Platform.h"
#include "QtAccessibility.h"
#include "QtMenu.h"
#include "QtTimer.h"
#include "QtTray.h"
#include "QtWindow.h"
#include "Resources.h"
#include "X11.h"
#include "X11Pointer.h"

#include <QFile>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPalette>
#include <QStyleHints>
#include <QTimer>

#include <langinfo.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace
{
// Tahoma comes with Wine's fonts, outside fontconfig's folders. Where the desktop has no
// Tahoma of its own, the file is registered for this program alone: other programs' fonts
// stay as they are. Without Tahoma, DejaVu Sans stands in. Reading the font list takes some
// milliseconds, so it is done once the loop runs, after the window is on screen and before
// anything is painted.
void RegisterFonts()
{
    const QString tahoma = QStringLiteral("Tahoma");
    const QString file = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (!QFontDatabase::hasFamily(tahoma) && QFile::exists(file))
        QFontDatabase::addApplicationFont(file);
    QFont::insertSubstitution(tahoma, QStringLiteral("DejaVu Sans"));
}

// The toolkit needs a UTF-8 locale for its text. Where the environment's is the bare "C" of a
// service or a container, Qt 6.8 takes C.UTF-8 for the characters itself, with a warning at
// every start; the program takes it first, quietly. (A LC_ALL the user set is left alone.)
void UseUtf8Characters()
{
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0 && !std::getenv("LC_ALL"))
        setenv("LC_CTYPE", "C.UTF-8", 1);
}
} // namespace

std::unique_ptr<TBackend> CreatePlatformBackend()
{
    if (const QString fault = ChooseDisplayPlatform(); !fault.isEmpty())
        throw Exception(fault.toStdString());
    return std::make_unique<TQtBackend>();
}

TQtBackend::TQtBackend()
{
    // A display or bus that goes away mid-write must not kill the program with SIGPIPE: the
    // write fails, the toolkit sees the connection broken and the program ends in its own way.
    std::signal(SIGPIPE, SIG_IGN);
    // Whole-number scaling keeps the clock's pixels crisp: the factors the user set, and
    // the one the toolkit works out from the screen's resolution. A Wayland compositor's
    // fractional scale is taken as it is: the program draws at it itself (TScale), which the
    // toolkit's own scaling on X11 cannot do crisply.
    UseWholeScaleFactors();
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        qgetenv("QT_QPA_PLATFORM") == "wayland" ? Qt::HighDpiScaleFactorRoundingPolicy::PassThrough
                                                : Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // The command line is not read: the toolkit sees the program's name alone.
    static int argc = 1;
    static char name[] = "timer";
    static char* argv[] = {name, nullptr};
    UseUtf8Characters();
    ListOnlyTheProgramsFaces();
    app_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The program's main icon, where it carries one, its ground see-through as the tray's.
    if (const auto icon = ProgramResource("MAINICON"))
        if (const std::unique_ptr<TBitmap> picture = ReadBmp(*icon))
            QApplication::setWindowIcon(IconInAllSizes(*picture));
    InstallAccessibility();
    QTimer::singleShot(0, &RegisterFonts);
}

TQtBackend::~TQtBackend() = default;

std::unique_ptr<TWindowPeer> TQtBackend::CreateWindowPeer(TForm& Form)
{
    return std::make_unique<TQtWindow>(Form);
}

std::unique_ptr<TTimerPeer> TQtBackend::CreateTimerPeer(std::function<void()> Fired)
{
    return std::make_unique<TQtTimer>(std::move(Fired));
}

std::unique_ptr<TTrayPeer> TQtBackend::CreateTrayPeer(TTrayIcon& Tray)
{
    return std::make_unique<TQtTray>(Tray);
}

std::unique_ptr<TMenuPeer> TQtBackend::CreateMenuPeer(TPopupMenu& Menu, TWindowPeer* Over)
{
    return std::make_unique<TQtMenu>(Menu, dynamic_cast<QWidget*>(Over));
}

std::vector<TMonitor> TQtBackend::Monitors()
{
    // Read once and kept until something changes: snapping asks at every step of a move.
    if (!monitors_)
        monitors_ = ReadMonitors();
    return *monitors_;
}

std::optional<bool> TQtBackend::PointerButtonsHeld()
{
    return ::PointerButtonsHeld();
}

int TQtBackend::DragDistance()
{
    return QApplication::startDragDistance();
}

TColor TQtBackend::SystemColor(TColor Color)
{
    // The one system colour the program names; any other is the window's ground.
    const QColor c =
        QGuiApplication::palette().color(Color == clBtnFace ? QPalette::Button : QPalette::Window);
    return RGB(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
}

void TQtBackend::SetTitle(const std::string& Title)
{
    QApplication::setApplicationDisplayName(QString::fromStdString(Title));
}

void TQtBackend::Run()
{
    FlushDisplay();
    QApplication::exec();
}

void TQtBackend::Quit()
{
    QCoreApplication::quit();
}

void TQtBackend::ShowMessage(const std::string& Title, const std::string& Text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title), QString::fromStdString(Text),
                    QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}
