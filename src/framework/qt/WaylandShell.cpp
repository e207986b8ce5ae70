/*
 * Decides whether native layer-shell windows are possible, in two separate checks. The compositor
 * check opens a short-lived connection of its own, lets a registry listener set flags for the
 * globals it hears of, and keeps the reduced result for the life of the process. The plugin check
 * tests for files first and loads the plugin last, and each way it can fail leaves a reason in the
 * caller's string.
 */
#include "WaylandShell.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include <dlfcn.h>
#include <wayland-client.h>

#include <cstring>

namespace
{
struct TGlobals {
    bool layerShell = false;
    bool xdgShell = false;
    bool plasmaShell = false;
};

void Announced(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    auto* globals = static_cast<TGlobals*>(data);
    if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0)
        globals->layerShell = true;
    else if (std::strcmp(interface, "xdg_wm_base") == 0)
        globals->xdgShell = true;
    else if (std::strcmp(interface, "org_kde_plasma_shell") == 0)
        globals->plasmaShell = true;
}

void Removed(void*, wl_registry*, uint32_t) {}

const wl_registry_listener RegistryListener = {&Announced, &Removed};

// Loads a library as the toolkit will, and keeps it: a failure names what is missing.
bool Loads(const QString& path, QString& why)
{
    // RTLD_NOW resolves the plugin's symbols here, so one that does not fit the installed
    // libraries fails with a message rather than at a later call.
    if (dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
        return true;
    // dlerror forgets its message once read, so it is read a single time, straight after the
    // failed load.
    why = QString::fromLocal8Bit(dlerror());
    return false;
}

std::optional<TCompositorOffers> AskCompositor()
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return std::nullopt;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return std::nullopt;
    TGlobals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &globals);
    // The roundtrip returns after the server has handled the registry request, so Announced has
    // run for the globals by then; a negative result is a broken connection. The listener writes
    // into a local, so the registry must go before this function returns.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered)
        return std::nullopt;
    return TCompositorOffers{globals.layerShell && globals.xdgShell, globals.plasmaShell};
}
} // namespace

const std::optional<TCompositorOffers>& CompositorOffers()
{
    // A failed attempt is kept as well: a compositor that starts later is not noticed.
    static const std::optional<TCompositorOffers> offers = AskCompositor();
    return offers;
}

bool CompositorOffersLayerShell()
{
    return CompositorOffers() && CompositorOffers()->layerShell;
}

QString LayerShellPluginFolder(QString& Why)
{
    const QString platform =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqwayland-generic.so");
    if (!QFileInfo::exists(platform)) {
        Why =
            QStringLiteral("the toolkit's Wayland platform is not installed (") + platform + QLatin1Char(')');
        return {};
    }
    // Beside the program in the build, under the library folder where it is installed.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QDir bin = QFileInfo(program).absoluteDir();
    for (const QString& folder :
         {bin.filePath(QStringLiteral("plugins")), bin.filePath(QStringLiteral(TIMER_PLUGIN_FOLDER))}) {
        const QString plugin = folder + QStringLiteral("/wayland-shell-integration/libtimer-layer-shell.so");
        if (!QFileInfo::exists(plugin))
            continue;
        // The first folder that has the file decides: if that plugin does not load, the second
        // folder is not tried.
        if (!Loads(plugin, Why))
            return {};
        return QDir::cleanPath(folder);
    }
    Why = QStringLiteral("the layer-shell plugin is not installed beside the program");
    return {};
}
