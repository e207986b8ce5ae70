#pragma once
// Whether the clock can be a native Wayland window: the compositor offers wlr-layer-shell
// (and xdg-shell, for the menus), and our shell plugin for the toolkit loads.
#include <QString>

#include <optional>

// What the compositor named by WAYLAND_DISPLAY offers, asked once; nothing where there is
// none.
struct TCompositorOffers {
    bool layerShell = false;  // with xdg-shell for the menus: not GNOME's mutter, weston
    bool plasmaShell = false; // KWin, which tells its XWayland's clients the work area
};
const std::optional<TCompositorOffers>& CompositorOffers();
// False where there is no compositor or it offers no layer shell.
bool CompositorOffersLayerShell();

// The folder that holds "wayland-shell-integration/libtimer-layer-shell.so" beside this
// program (the build's, or the installed one's), where the plugin and the toolkit's Wayland
// platform both load; empty where either cannot, with the reason in Why.
QString LayerShellPluginFolder(QString& Why);
