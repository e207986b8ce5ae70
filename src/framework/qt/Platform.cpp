#include "Platform.h"

#include "WaylandShell.h"
#include "X11.h"

#include <QCoreApplication>
#include <QList>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
QtMessageHandler toolkitMessages = nullptr;

// The toolkit's two lines that say it found no buffer integration by the name we gave it, which
// is what we asked for; every other message goes where it went.
void WithoutBufferIntegrationNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && context.category && std::strcmp(context.category, "qt.qpa.wayland") == 0 &&
        (message.startsWith(QLatin1String("Failed to load client buffer integration")) ||
         message.startsWith(QLatin1String("Available client buffer integrations"))))
        return;
    toolkitMessages(type, context, message);
}

// The window is painted in shared memory, as every window of ours is: the toolkit's default
// buffer integration would load the GPU stack (Mesa's EGL, its drivers, LLVM) for nothing, some
// 50 MiB on a machine that renders in software. Naming none that exists keeps it to shared
// memory; the user's own choice stands.
void PaintInSharedMemory()
{
    if (!qEnvironmentVariableIsEmpty("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"))
        return;
    qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
    toolkitMessages = qInstallMessageHandler(&WithoutBufferIntegrationNotice);
}

// A native Wayland window where the compositor offers the layer shell and our plugin loads
// (TIMER_WAYLAND=native skips asking the compositor, TIMER_WAYLAND=xwayland never tries).
bool ChooseLayerShell()
{
    const QByteArray way = qgetenv("TIMER_WAYLAND");
    if (way == "xwayland" || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    if (way != "native" && !CompositorOffersLayerShell())
        return false;
    QString why;
    const QString plugins = LayerShellPluginFolder(why);
    if (plugins.isEmpty()) {
        std::fprintf(stderr, "timer: going through XWayland: %s\n", qPrintable(why));
        return false;
    }
    QCoreApplication::addLibraryPath(plugins);
    qputenv("QT_QPA_PLATFORM", "wayland");
    // Where our shell cannot start (forced on a compositor without the layer shell), the
    // toolkit's own: an ordinary window rather than none.
    qputenv("QT_WAYLAND_SHELL_INTEGRATION", "timer-layer-shell;xdg-shell");
    PaintInSharedMemory();
    return true;
}
} // namespace

QString ChooseDisplayPlatform()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.contains("wayland"))
        return {}; // a platform of the user's choice, such as offscreen
    if (ChooseLayerShell())
        return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("No X display to show the window on: DISPLAY is not set.");
    QByteArray error;
    if (!CanOpenXDisplay(display, error))
        return QString::fromUtf8("No X display to show the window on: " + error + ".");
    qputenv("QT_QPA_PLATFORM", "xcb");
    return {};
}

QByteArray WholeScaleFactor(const QByteArray& factor)
{
    bool ok = false;
    const double value = factor.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return factor;
    return QByteArray::number(std::max(1.0, std::floor(value + 0.5)));
}

QByteArray WholeScreenScaleFactors(const QByteArray& factors)
{
    QList<QByteArray> parts = factors.split(';');
    for (QByteArray& part : parts) {
        const qsizetype equals = part.lastIndexOf('=');
        part = equals < 0 ? WholeScaleFactor(part)
                          : part.left(equals + 1) + WholeScaleFactor(part.mid(equals + 1));
    }
    return parts.join(';');
}

void UseWholeScaleFactors()
{
    if (const QByteArray factor = qgetenv("QT_SCALE_FACTOR"); !factor.isEmpty())
        qputenv("QT_SCALE_FACTOR", WholeScaleFactor(factor));
    if (const QByteArray factors = qgetenv("QT_SCREEN_SCALE_FACTORS"); !factors.isEmpty())
        qputenv("QT_SCREEN_SCALE_FACTORS", WholeScreenScaleFactors(factors));
}
