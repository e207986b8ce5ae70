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
// A property of a window (QString): the name of the output on which the window shows the part
// of the clock that lies over that output while the clock lies across two (the clock's own
// surface belongs to one output, and the compositor draws it there only). Named, since the
// toolkit puts a window on the screen that holds its middle, which is the clock's. It takes no
// input: a drag stays with the clock's surface. The application's property of the same name
// (bool) says the plugin makes such windows.
inline constexpr char SpillProperty[] = "timerSpill";
// A property of such a window (QRect): the clock's place on the desktop, where the window shows
// it. The toolkit's own place for the window is not used: it takes the window to the screen
// that holds its middle.
inline constexpr char SpillPlaceProperty[] = "timerSpillPlace";
// A property of the clock's window (QString), set by the plugin: the name of the output its
// surface is on. The toolkit's screen for the window is the one that holds its middle, which a
// layer surface does not follow.
inline constexpr char SurfaceOutputProperty[] = "timerSurfaceOutput";
