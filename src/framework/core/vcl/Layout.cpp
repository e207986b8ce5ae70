/*
 * Turns layout text into the components of a form in two passes. Parser splits the text into lines
 * and builds a tree of Node and Setting records; Loader then walks that tree, creating components
 * and setting properties through the published tables. References between components wait in a
 * list until the whole tree exists, then the form's fields are checked and the new components get
 * Loaded. Faults found in the text or while loading go through Parser::Fail, so their messages
 * carry the file and line.
 */
#include "Layout.h"

#include "Colors.h"
#include "Forms.h"
#include "Resources.h"
#include "SysUtils.h"

#include <charconv>
#include <functional>
#include <vector>

namespace
{

// ---- the text ----

std::string_view Trimmed(std::string_view s)
{
    // Lines are split at '\n' alone, so counting '\r' as blank lets text with CRLF endings read
    // the same.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsWord(std::string_view s)
{
    // Without this an empty string would pass the loop below and count as a word.
    if (s.empty())
        return false;
    for (char c : s)
        if (!IsWordChar(c))
            return false;
    return true;
}

// Splits off a leading word; the rest keeps whatever follows it.
std::string_view TakeWord(std::string_view& s)
{
    // For "Name: TClass" this returns "Name" and leaves ": TClass". A string that starts with
    // another character gives an empty word, which ReadHeader refuses.
    std::size_t n = 0;
    while (n < s.size() && IsWordChar(s[n]))
        ++n;
    const std::string_view word = s.substr(0, n);
    s = Trimmed(s.substr(n));
    return word;
}

// One setting as written: the path may hold dots, and the value is still raw text, quotes
// included, until Loader::Value converts it by the property's kind.
struct Setting {
    std::string path;
    std::string value;
    int line;
};

// One object block. Settings and children sit in separate lists, so their order relative to each
// other in the text is not kept. endLine is where a missing component is reported, since it has no
// line of its own.
struct Node {
    std::string name;
    std::string className;
    int line = 0;
    int endLine = 0;
    std::vector<Setting> settings;
    std::vector<Node> children;
};

// Reads the lines by recursive descent, with index_ as the one cursor shared by all levels. The
// lines are views into the caller's text, which must stay alive and unchanged while parsing; nodes
// hold copies and do not depend on it.
class Parser
{
  public:
    Parser(std::string fileName, const std::string& text) : file_(std::move(fileName))
    {
        std::size_t start = 0;
        for (;;) {
            // Text that ends in a newline yields a last empty line, and empty text yields one
            // empty line, so lines_ is never empty. SkipBlank passes over them.
            const std::size_t end = text.find('\n', start);
            lines_.push_back(
                std::string_view(text).substr(start, end == std::string::npos ? end : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }

    Node Parse()
    {
        Node root = ParseObject();
        SkipBlank();
        // A layout holds a single top object; anything but blank lines after its 'end' is a fault.
        if (index_ < lines_.size())
            Fail(LineNumber(), "text after the last 'end'");
        return root;
    }

    [[noreturn]] void Fail(int line, const std::string& fault) const
    {
        throw ELayoutError(file_ + ":" + std::to_string(line) + ": " + fault);
    }

  private:
    void SkipBlank()
    {
        while (index_ < lines_.size() && Trimmed(lines_[index_]).empty())
            ++index_;
    }

    // Deeper nesting than any real form has is refused, not recursed into without end.
    static constexpr int MaxDepth = 32;

    // "object Name: TClass"
    static bool ReadHeader(std::string_view line, Node& node)
    {
        // "object" is six characters, so the size test must come before line[6] is read. The blank
        // after it keeps a word such as "objects" from matching.
        if (!line.starts_with("object") || line.size() < 7 || (line[6] != ' ' && line[6] != '\t'))
            return false;
        std::string_view rest = Trimmed(line.substr(6));
        const std::string_view name = TakeWord(rest);
        if (name.empty() || !rest.starts_with(':'))
            return false;
        rest = Trimmed(rest.substr(1));
        // The whole remainder has to be one word, so text after the class name makes the header
        // fail.
        if (!IsWord(rest))
            return false;
        node.name = name;
        node.className = rest;
        return true;
    }

    // "Path.To.Property = value"
    static bool ReadSetting(std::string_view line, Setting& setting)
    {
        // The split is at the first '=', so a later one stays in the value: Caption = 'a=b' gives
        // the path Caption and the value 'a=b'.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return false;
        const std::string_view path = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (path.empty() || value.empty())
            return false;
        // This checks characters alone; whether the parts name real properties is found out in
        // Loader::Set.
        for (char c : path)
            if (!IsWordChar(c) && c != '.')
                return false;
        setting.path = path;
        setting.value = value;
        return true;
    }

    // Consumes one block from its header to its matching 'end' and leaves index_ on the line after
    // it. The top object has depth 0 and a child is refused once depth + 1 reaches 32, so the
    // deepest object accepted has depth 31.
    Node ParseObject(int depth = 0)
    {
        SkipBlank();
        // The cursor is past the text here, so LineNumber() would name a line that does not exist;
        // the last line is given instead.
        if (index_ >= lines_.size())
            Fail(int(lines_.size()), "expected 'object Name: TClass'");
        Node node;
        if (!ReadHeader(Trimmed(lines_[index_]), node))
            Fail(LineNumber(),
                 "expected 'object Name: TClass', found '" + std::string(Trimmed(lines_[index_])) + "'");
        node.line = LineNumber();
        ++index_;
        for (;;) {
            SkipBlank();
            // Reported at the header, because the end of the text would not tell which object was
            // left open.
            if (index_ >= lines_.size())
                Fail(node.line, "'object " + node.name + "' has no 'end'");
            const std::string_view line = Trimmed(lines_[index_]);
            if (line == "end") {
                node.endLine = LineNumber();
                ++index_;
                return node;
            }
            if (line.starts_with("object ")) {
                if (depth + 1 >= MaxDepth)
                    Fail(LineNumber(), "objects nested more than " + std::to_string(MaxDepth) + " deep");
                // The nested call has already moved index_ past the child's 'end', so the loop
                // continues without advancing it again.
                node.children.push_back(ParseObject(depth + 1));
                continue;
            }
            Setting setting;
            if (!ReadSetting(line, setting))
                Fail(LineNumber(), "expected 'Property = value', found '" + std::string(line) + "'");
            // ReadSetting fills in the path and the value but not the line, so it has to be set
            // before the setting is stored.
            setting.line = LineNumber();
            node.settings.push_back(std::move(setting));
            ++index_;
        }
    }

    int LineNumber() const { return static_cast<int>(index_ + 1); }

    std::string file_;
    std::vector<std::string_view> lines_;
    std::size_t index_ = 0;
};

// ---- loading ----

std::string Quoted(std::string_view s)
{
    std::string quoted;
    quoted.reserve(s.size() + 2);
    quoted += '\'';
    quoted += s;
    quoted += '\'';
    return quoted;
}

// Applies a parsed tree to one form. The work lists created_ and fixups_ fill up during the walk
// and are used once by Load, so a Loader serves a single load.
class Loader
{
  public:
    Loader(const Parser& parser, TForm& root) : parser_(parser), root_(root), published_(root.Published()) {}

    void Load(const Node& top)
    {
        // Checked before the form is touched, so a layout of another class leaves it as it was.
        if (top.className != root_.ClassName())
            parser_.Fail(top.line, "the layout is of a " + top.className + ", not of a " +
                                       std::string(root_.ClassName()));
        // The form needs its name before Apply, which compares the children's names with it, and
        // before the fixups, which may refer to the form by name.
        root_.SetName(top.name);
        Apply(root_, top);
        // The order matters from here: references need the whole tree, and Loaded must find
        // properties, references and fields in place. created_ lists a parent before its children,
        // and the form itself is not in it.
        for (const auto& fixup : fixups_)
            fixup();
        CheckFields(top.endLine);
        for (TComponent* component : created_)
            component->Loaded();
    }

  private:
    void Apply(TComponent& object, const Node& node)
    {
        // Settings are applied before any child is created, even those written after a child
        // block. A setting that names a component therefore cannot be resolved yet and goes to
        // Reference.
        for (const Setting& setting : node.settings)
            Set(object, setting);
        for (const Node& child : node.children) {
            const TClassInfo* type = FindCreatableClass(child.className);
            if (!type || !type->Create)
                parser_.Fail(child.line, "unknown class " + Quoted(child.className));
            // Fields and references find components by name, so the name must be free before the
            // component is made.
            if (child.name == root_.Name() || root_.FindComponent(child.name))
                parser_.Fail(child.line, "a component named " + Quoted(child.name) + " already exists");
            TComponent* component = type->Create(&object);
            component->SetName(child.name);
            created_.push_back(component);
            BindField(*component, child);
            // Recursion comes last, so the component is named, listed and bound to its field
            // before its own children are created.
            Apply(*component, child);
        }
    }

    const TPublishedField* Field(std::string_view name) const
    {
        for (const TPublishedField& field : published_.Fields)
            if (field.Name == name)
                return &field;
        return nullptr;
    }

    void BindField(TComponent& component, const Node& node)
    {
        const TPublishedField* field = Field(node.name);
        if (!field)
            return; // a component without a field of its own is found by name
        // A false result from Bind is reported as a class that does not fit the field.
        if (!field->Bind(root_, &component))
            parser_.Fail(node.line, "the field " + Quoted(node.name) + " is a " +
                                        std::string(field->Class().Name) + "*, not a " + node.className);
    }

    void CheckFields(int line)
    {
        // Catches a field the form declares but the layout never filled, which would otherwise
        // show up later as a null pointer in the form's code.
        for (const TPublishedField& field : published_.Fields)
            if (!field.Read(root_))
                parser_.Fail(line, "no component for the field " + Quoted(field.Name));
    }

    // Does not return for an unknown name, since Fail throws, so callers use the reference without
    // a test.
    const TPropertyInfo& Property(const TPersistent& object, std::string_view name, const Setting& setting)
    {
        const TPropertyInfo* property = object.ClassInfo().FindProperty(name);
        if (!property)
            parser_.Fail(setting.line,
                         "unknown property " + Quoted(name) + " of " + std::string(object.ClassName()));
        return *property;
    }

    void Set(TPersistent& object, const Setting& setting)
    {
        // Walks `Fill.Color` down to the object that holds `Color`.
        TPersistent* holder = &object;
        std::string_view path = setting.path;
        // For "Fill.Color" the first pass finds the dot at 4, looks up "Fill", moves holder to
        // that object and cuts the path to "Color". With no dot left, the loop ends and path is
        // the property to set on holder.
        for (std::size_t dot; (dot = path.find('.')) != std::string_view::npos; path.remove_prefix(dot + 1)) {
            const std::string_view part = path.substr(0, dot);
            const TPropertyInfo& p = Property(*holder, part, setting);
            if (p.Kind != TPropertyKind::Object)
                parser_.Fail(setting.line, Quoted(part) + " has no settings of its own");
            holder = p.Get(*holder);
        }
        const TPropertyInfo& property = Property(*holder, path, setting);
        // A nested object can be reached through but not replaced; its own properties are what a
        // layout sets.
        if (property.Kind == TPropertyKind::Object)
            parser_.Fail(setting.line, "the property " + Quoted(setting.path) + " cannot be set");
        if (property.Kind == TPropertyKind::Component) {
            Reference(property, setting, *holder);
            return;
        }
        const TPropertyValue value = Value(property, setting);
        // A setter that refuses a picture knows nothing of the layout, so its message is raised
        // again with the file and line. Other exceptions pass through unchanged.
        try {
            property.Set(*holder, value);
        } catch (const EInvalidGraphic& e) {
            parser_.Fail(setting.line, setting.path + ": " + e.Message());
        }
    }

    [[noreturn]] void BadValue(const TPropertyInfo& property, const Setting& setting,
                               const std::string& expected)
    {
        parser_.Fail(setting.line, "bad value " + Quoted(setting.value) + " for " +
                                       std::string(property.Name) + ": expected " + expected);
    }

    // Converts the raw text by the property's kind. BadValue and Fail do not return, so no case
    // runs on into the next. Names, including True and False, must match exactly, case included.
    TPropertyValue Value(const TPropertyInfo& property, const Setting& setting)
    {
        const std::string& text = setting.value;
        switch (property.Kind) {
        case TPropertyKind::Enumeration:
            for (const TEnumName& e : property.EnumNames)
                if (e.Name == text)
                    return e.Value;
            BadValue(property, setting, "a value of " + std::string(property.EnumName));
        case TPropertyKind::Boolean:
            if (text == "True")
                return true;
            if (text == "False")
                return false;
            BadValue(property, setting, "True or False");
        case TPropertyKind::Integer: {
            // Read wide, so that a number beyond an int is refused like one beyond the bounds.
            long long v = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
            // True for a number that used up the whole text or was too large even for long long;
            // both get the message with the bounds. With bounds 0 to 100, "101" is refused here,
            // while "12x" stops early and "clLime" does not start, so those go on to the colour
            // lookup.
            if (error == std::errc::result_out_of_range ||
                (error == std::errc() && end == text.data() + text.size())) {
                if (error == std::errc() && v >= property.Min && v <= property.Max)
                    return int(v);
                BadValue(property, setting,
                         "a whole number from " + std::to_string(property.Min) + " to " +
                             std::to_string(property.Max));
            }
            if (const auto colour = ColorFromIdent(text))
                return int(*colour);
            BadValue(property, setting, "a whole number or a colour");
        }
        case TPropertyKind::String: {
            // The size test keeps a lone quote from serving as both the opening and the closing
            // one.
            if (text.size() < 2 || text.front() != '\'' || text.back() != '\'')
                BadValue(property, setting, "a 'quoted string'");
            std::string unquoted;
            // Runs between the outer quotes. A quote inside must be followed by another before the
            // closing one, and the pair adds a single quote: 'it''s' becomes it's, while 'a'' is
            // refused because its second inner quote is the closing one.
            for (std::size_t i = 1; i + 1 < text.size(); ++i) {
                if (text[i] == '\'' && (i + 2 >= text.size() || text[++i] != '\''))
                    BadValue(property, setting, "a 'quoted string' with '' for each quote inside");
                unquoted += text[i];
            }
            return unquoted;
        }
        case TPropertyKind::NotifyEvent:
        case TPropertyKind::MouseEvent:
            return Handler(property, setting);
        default:
            parser_.Fail(setting.line,
                         "the property " + Quoted(setting.path) + " cannot be set from a layout");
        }
    }

    // The form's handler named by the setting, checked against the event's kind.
    TPropertyValue Handler(const TPropertyInfo& property, const Setting& setting)
    {
        // The name is matched first and the kind second, so a handler with the wrong parameters
        // gets its own message rather than "unknown". Make ties the handler to this form.
        for (const TPublishedHandler& handler : published_.Handlers) {
            if (handler.Name != setting.value)
                continue;
            if (handler.Kind != property.Kind)
                parser_.Fail(setting.line, "the handler " + Quoted(setting.value) + " does not fit " +
                                               std::string(property.Name) + ": it must take (" +
                                               (property.Kind == TPropertyKind::NotifyEvent
                                                    ? "TObject*"
                                                    : "TObject*, TMouseButton, TShiftState, int, int") +
                                               ")");
            return handler.Make(root_);
        }
        parser_.Fail(setting.line, "unknown handler " + Quoted(setting.value) + " for " +
                                       std::string(property.Name) + ": " + std::string(root_.ClassName()) +
                                       " has no such method");
    }

    // A component named by the setting; components named later in the layout count too.
    void Reference(const TPropertyInfo& property, const Setting& setting, TPersistent& holder)
    {
        // The setting is copied, but the holder and the property are held by reference and must
        // still exist when Load runs the list.
        fixups_.push_back([this, &property, setting, &holder] {
            TComponent* target = setting.value == root_.Name() ? &root_ : root_.FindComponent(setting.value);
            if (!target)
                parser_.Fail(setting.line, "unknown component " + Quoted(setting.value));
            // Set answers false when the target is of a class the property does not take.
            if (!property.Set(holder, target))
                parser_.Fail(setting.line, Quoted(setting.value) + " is a " +
                                               std::string(target->ClassName()) + ", which " +
                                               std::string(property.Name) + " cannot hold");
        });
    }

    const Parser& parser_;
    TForm& root_;
    const TPublishedMembers& published_;
    std::vector<TComponent*> created_;
    std::vector<std::function<void()>> fixups_;
};

} // namespace

TLayoutReader::TLayoutReader(const std::string& Name) : fileName_(Name)
{
    const auto data = ProgramResource(Name);
    if (!data)
        throw ELayoutError(Name + ": the layout is not among the program's resources");
    // The bytes are copied, so the reader does not depend on the resource data afterwards.
    text_.assign(reinterpret_cast<const char*>(data->data()), data->size());
}

TLayoutReader::TLayoutReader(std::string FileName, std::string Text)
    : fileName_(std::move(FileName)), text_(std::move(Text))
{
}

// The whole text is parsed before the Loader starts, so a syntax fault leaves Root untouched. The
// reader itself does not change, so it can load the same layout into several forms.
void TLayoutReader::LoadInto(TForm& Root) const
{
    Parser parser(fileName_, text_);
    const Node top = parser.Parse();
    Loader(parser, Root).Load(top);
}
