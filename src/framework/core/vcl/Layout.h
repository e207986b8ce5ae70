#pragma once
// The reader of stored layouts.
//
// A layout is text, one `object Name: TClass ... end` block per component, nested as the
// component tree, with one `Property = value` line per setting (`Fill.Color` reaches into a
// nested object). Values are whole numbers, 'quoted strings', True or False, and identifiers:
// an enumeration's value, a colour such as clLime, a component of the layout, or the name of
// one of the form's handlers for an event.
//
// The reader creates each component by its class name from the classes that layouts may
// create, sets properties through each class's published table, stores each component in the
// form's published field of the same name, and binds events to the form's published handlers
// by name. Any fault raises an ELayoutError whose message names the file, the line and the
// fault.
#include <string>

class TForm;

class TLayoutReader
{
  public:
    // A layout among the program's resources.
    explicit TLayoutReader(const std::string& Name);
    // A layout given as text; FileName is what messages call it.
    TLayoutReader(std::string FileName, std::string Text);

    // Loads the layout into `Root`, whose class must be the layout's top class.
    void LoadInto(TForm& Root) const;

  private:
    std::string fileName_;
    std::string text_;
};
