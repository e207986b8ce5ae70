#pragma once
// What a class publishes to stored layouts, in one explicit table per class: its properties by
// name, each with the setter that a layout's value goes through, and for a form, its fields and
// event handlers by name. The layout reader creates, sets and binds through these tables alone.
#include "Events.h"
#include "Types.h"

#include <climits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

class TPersistent;
class TComponent;
class TForm;

// What a layout writes for a property, and how the reader reads it.
enum class TPropertyKind {
    Integer,     // a whole number or a colour identifier
    Boolean,     // True or False
    String,      // 'quoted', with '' for a quote inside
    Enumeration, // one of the enumeration's identifiers
    Component,   // another component of the layout, by name
    Object,      // settings of its own, reached as Name.Setting
    NotifyEvent, // one of the form's handlers, by name
    MouseEvent,
};

struct TClassInfo;

struct TPropertyInfo;
using TPropertyValue = std::variant<int, bool, std::string, TComponent*, TEvent<TObject*>,
                                    TEvent<TObject*, TMouseButton, TShiftState, int, int>>;

struct TPropertyInfo {
    std::string_view Name;
    TPropertyKind Kind = TPropertyKind::Integer;
    // Enumeration: the enumeration's name and identifiers.
    std::string_view EnumName{};
    std::span<const TEnumName> EnumNames{};
    // Sets the value; answers false where the value does not fit (a component of another
    // class than the property holds).
    bool (*Set)(TPersistent&, const TPropertyValue&) = nullptr;
    // Object: the object that holds the nested settings.
    TPersistent* (*Get)(TPersistent&) = nullptr;
    // Integer: the values the property can hold; a layout's number outside them is refused.
    int Min = INT_MIN;
    int Max = INT_MAX;

    // The same property, holding only Lo to Hi.
    [[nodiscard]] constexpr TPropertyInfo Within(int Lo, int Hi) const
    {
        TPropertyInfo bounded = *this;
        bounded.Min = Lo;
        bounded.Max = Hi;
        return bounded;
    }
};

// Window coordinates and sizes: X11 keeps them in 16 bits (positions signed, sizes not), and a
// position plus a size then always fits an int.
inline constexpr int MinCoordinate = -32768;
inline constexpr int MaxCoordinate = 32767;

struct TClassInfo {
    std::string_view Name;
    const TClassInfo* Parent = nullptr;
    std::span<const TPropertyInfo> Properties{};
    // Makes a component of the class; layouts may create only classes that have one.
    TComponent* (*Create)(TComponent* Owner) = nullptr;

    // The property of that name, of this class or of one it derives from.
    [[nodiscard]] const TPropertyInfo* FindProperty(std::string_view PropertyName) const;
    [[nodiscard]] bool InheritsFrom(const TClassInfo& Class) const;
};

// ---- a class's information, declared once ----

// In the class's public part: `CLASS_INFO(TImage)` declares its information, which its .cpp
// defines once with `DEFINE_CLASS_INFO(TImage, TControl, ImageProperties)` (the parent and the
// published properties), or with DEFINE_CREATABLE_CLASS_INFO for a class that layouts create.
#define CLASS_INFO(Class)                                                                                    \
    static constexpr std::string_view StaticClassName = #Class;                                              \
    static const TClassInfo& StaticClassInfo();                                                              \
    [[nodiscard]] const TClassInfo& ClassInfo() const override                                               \
    {                                                                                                        \
        return StaticClassInfo();                                                                            \
    }

#define DEFINE_CLASS_INFO(Class, Parent, Properties)                                                         \
    const TClassInfo& Class::StaticClassInfo()                                                               \
    {                                                                                                        \
        static const TClassInfo info{StaticClassName, &Parent::StaticClassInfo(), Properties};               \
        return info;                                                                                         \
    }

#define DEFINE_CREATABLE_CLASS_INFO(Class, Parent, Properties)                                               \
    const TClassInfo& Class::StaticClassInfo()                                                               \
    {                                                                                                        \
        static const TClassInfo info{StaticClassName, &Parent::StaticClassInfo(), Properties,                \
                                     &CreateComponent<Class>};                                               \
        return info;                                                                                         \
    }

// ---- the classes layouts may create ----

// Each creatable class registers itself, in its header after the class:
// `REGISTER_CREATABLE_CLASS(TImage)`. A program can create from its layouts the classes whose
// headers it includes; the layout reader knows none by name.
struct TCreatableClass {
    explicit TCreatableClass(const TClassInfo& (*Info)());
};
// The registered class of that name, or nullptr.
[[nodiscard]] const TClassInfo* FindCreatableClass(std::string_view Name);

#define REGISTER_CREATABLE_CLASS(Class)                                                                      \
    inline const TCreatableClass Class##Creatable{&Class::StaticClassInfo};

// ---- building the tables ----

namespace published_detail
{
template <typename T> struct Setter;
template <typename C, typename V> struct Setter<void (C::*)(V)> {
    using Class = C;
    using Value = std::remove_cvref_t<V>;
};
template <typename T> struct Member;
template <typename C, typename V> struct Member<V C::*> {
    using Class = C;
    using Value = V;
};
template <typename T> struct Getter;
template <typename C, typename V> struct Getter<V* (C::*)() const> {
    using Class = C;
    using Value = V;
};

template <typename V> constexpr TPropertyKind KindOf()
{
    if constexpr (std::is_same_v<V, bool>)
        return TPropertyKind::Boolean;
    else if constexpr (std::is_same_v<V, int>)
        return TPropertyKind::Integer;
    else if constexpr (std::is_same_v<V, std::string>)
        return TPropertyKind::String;
    else if constexpr (std::is_enum_v<V>)
        return TPropertyKind::Enumeration;
    else if constexpr (std::is_pointer_v<V>)
        return TPropertyKind::Component;
    else if constexpr (std::is_same_v<V, TEvent<TObject*>>)
        return TPropertyKind::NotifyEvent;
    else if constexpr (std::is_same_v<V, TEvent<TObject*, TMouseButton, TShiftState, int, int>>)
        return TPropertyKind::MouseEvent;
    else
        static_assert(sizeof(V) == 0, "a published property of a type that layouts cannot write");
}

template <typename V> bool Assign(const TPropertyValue& From, V& To)
{
    if constexpr (std::is_enum_v<V>)
        To = static_cast<V>(std::get<int>(From));
    else if constexpr (std::is_pointer_v<V>) {
        To = dynamic_cast<V>(std::get<TComponent*>(From));
        return To != nullptr;
    } else
        To = std::get<V>(From);
    return true;
}

template <typename V> constexpr void DescribeEnum(TPropertyInfo& Info)
{
    if constexpr (std::is_enum_v<V>) {
        Info.EnumName = TEnumInfo<V>::Name;
        Info.EnumNames = TEnumInfo<V>::Names;
    }
}
} // namespace published_detail

// A property set through a member function `void C::Set(V)`.
template <auto SetterFunction> constexpr TPropertyInfo Property(std::string_view Name)
{
    using Traits = published_detail::Setter<decltype(SetterFunction)>;
    using V = typename Traits::Value;
    TPropertyInfo info{Name, published_detail::KindOf<V>()};
    published_detail::DescribeEnum<V>(info);
    info.Set = [](TPersistent& Object, const TPropertyValue& Value) {
        V v{};
        if (!published_detail::Assign(Value, v))
            return false;
        (static_cast<typename Traits::Class&>(Object).*SetterFunction)(std::move(v));
        return true;
    };
    return info;
}

// A property that is a plain field `V C::*`; the object is told that it changed.
template <auto Field> constexpr TPropertyInfo FieldProperty(std::string_view Name)
{
    using Traits = published_detail::Member<decltype(Field)>;
    using V = typename Traits::Value;
    TPropertyInfo info{Name, published_detail::KindOf<V>()};
    published_detail::DescribeEnum<V>(info);
    info.Set = [](TPersistent& Object, const TPropertyValue& Value) {
        auto& object = static_cast<typename Traits::Class&>(Object);
        if (!published_detail::Assign(Value, object.*Field))
            return false;
        object.Changed();
        return true;
    };
    return info;
}

// An object with settings of its own, reached through `V* C::Get() const`.
template <auto GetterFunction> constexpr TPropertyInfo ObjectProperty(std::string_view Name)
{
    using Traits = published_detail::Getter<decltype(GetterFunction)>;
    TPropertyInfo info{Name, TPropertyKind::Object};
    info.Get = [](TPersistent& Object) -> TPersistent* {
        return (static_cast<typename Traits::Class&>(Object).*GetterFunction)();
    };
    return info;
}

template <typename C> TComponent* CreateComponent(TComponent* Owner)
{
    return new C(Owner);
}

// ---- a form's fields and handlers ----

// A field that the layout's component of the same name is stored in.
struct TPublishedField {
    std::string_view Name;
    const TClassInfo& (*Class)();
    // Stores the component; answers false where it is not of the field's class.
    bool (*Bind)(TForm&, TComponent*);
    TComponent* (*Read)(const TForm&);
};

// A handler that a layout may bind to an event of the same kind.
struct TPublishedHandler {
    std::string_view Name;
    TPropertyKind Kind;
    // The event that calls the handler on `Form`, under the handler's name.
    TPropertyValue (*Make)(TForm& Form);
};

// Everything a form publishes, in its declaration's order.
struct TPublishedMembers {
    std::span<const TPublishedField> Fields{};
    std::span<const TPublishedHandler> Handlers{};
};

namespace published_detail
{
template <typename T> struct Handler;
template <typename C, typename... Args> struct Handler<void (C::*)(Args...)> {
    using Class = C;
    using Event = TEvent<Args...>;
};
} // namespace published_detail

template <auto FieldMember> TPublishedField PublishedField(std::string_view Name)
{
    using Traits = published_detail::Member<decltype(FieldMember)>;
    using C = typename Traits::Class;
    using V = std::remove_pointer_t<typename Traits::Value>;
    return {Name, &V::StaticClassInfo,
            [](TForm& Form, TComponent* Component) {
                auto* typed = dynamic_cast<V*>(Component);
                static_cast<C&>(Form).*FieldMember = typed;
                return typed != nullptr;
            },
            [](const TForm& Form) -> TComponent* { return static_cast<const C&>(Form).*FieldMember; }};
}

// The form's own fields and handlers, written as `PUBLISHED_FIELD(TF_Root, P_Root)` and
// `PUBLISHED_HANDLER(TF_Root, FormCreate)`: the layout names them as the code does.
#define PUBLISHED_FIELD(Form, Field) PublishedField<&Form::Field>(#Field)
#define PUBLISHED_HANDLER(Form, Handler) PublishedHandler<&Form::Handler>(#Handler)

template <auto HandlerMember> TPublishedHandler PublishedHandler(std::string_view Name)
{
    using Traits = published_detail::Handler<decltype(HandlerMember)>;
    using C = typename Traits::Class;
    using Event = typename Traits::Event;
    static_assert(std::is_same_v<Event, TEvent<TObject*>> ||
                      std::is_same_v<Event, TEvent<TObject*, TMouseButton, TShiftState, int, int>>,
                  "a published handler takes the parameters of an event");
    // One instance of this function per handler: it keeps the handler's name for its events.
    static std::string_view name;
    name = Name;
    return {Name, published_detail::KindOf<Event>(), [](TForm& Form) -> TPropertyValue {
                auto& form = static_cast<C&>(Form);
                return Event([&form](auto... Args) { (form.*HandlerMember)(Args...); }, std::string(name));
            }};
}
