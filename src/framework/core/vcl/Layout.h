#pragma once
// The reader of stored layouts.
//
// A layout is text, one `object Name: TClass ... end` block per component, nested as the
// component tree, with one `Property = value` line per setting (`Fill.Color` reaches into a
// nested object). Values are whole numbers, 'quoted strings', True or False, and identifiers:
// an enumeration's value, a colour such as clLime, a component of the layout, or the name of
// one of the form's handlers for an event.
//
// The reader creates each component from the registry by its class name, sets properties by
// name through the meta-object system, stores each component in the form's field of the same
// name, and binds events to the form's handlers by name. Any fault raises an ELayoutError
// whose message names the file, the line and the fault.
#include <QString>

class QObject;

class TLayoutReader
{
  public:
    // A layout among the program's resources (":/layouts/<Name>").
    explicit TLayoutReader(const QString& Name);
    // A layout given as text; FileName is what messages call it.
    TLayoutReader(const QString& FileName, const QString& Text);

    // Loads the layout into `Root`, whose class must be the layout's top class.
    void LoadInto(QObject& Root) const;

  private:
    QString fileName_;
    QString text_;
};
