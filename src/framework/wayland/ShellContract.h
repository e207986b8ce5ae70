#pragma once
// What the program's Qt back end and our Wayland shell plugin tell each other. The plugin is
// loaded by the toolkit, not linked, so they meet through Qt properties and a method called by
// name; each name has its home here, and both sides include this file.

// A property of the application: an object (QObject*) with the method below, present while the
// plugin follows the pointer.
inline constexpr char PointerPlacesProperty[] = "timerPointerPlaces";
// QVariant PointerAt(qulonglong time, QPointF surfacePosition): the pointer's place on the
// screen at the toolkit's event with that time and position; invalid where it is not known.
inline constexpr char PointerAtMethod[] = "PointerAt";
// A property of a screen (QRect): the part of it that the compositor keeps free of panels.
inline constexpr char UsableAreaProperty[] = "timerUsableArea";
// A property of a window (bool): the window covers its output above everything else, to catch
// the click or key that closes a menu opened over it where the compositor gives the menu no
// grab. The application's property of the same name (bool) says the plugin makes such windows.
inline constexpr char MenuCatcherProperty[] = "timerMenuCatcher";
