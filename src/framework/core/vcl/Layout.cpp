#include "Layout.h"

#include "Colors.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "Smooth.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "Timer.h"
#include "TrayIcon.h"

#include <QFile>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QRegularExpression>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{

// ---- the registry of component classes ----

using Factory = QObject* (*)(QObject* owner);

template <typename T> QObject* Make(QObject* owner)
{
    return new T(owner);
}

const std::map<QString, Factory>& Registry()
{
    static const std::map<QString, Factory> classes{
        {QStringLiteral("TAdvSmoothPanel"), &Make<TAdvSmoothPanel>},
        {QStringLiteral("TAdvSmoothButton"), &Make<TAdvSmoothButton>},
        {QStringLiteral("TImage"), &Make<TImage>},
        {QStringLiteral("TLabel"), &Make<TLabel>},
        {QStringLiteral("TPopupMenu"), &Make<TPopupMenu>},
        {QStringLiteral("TMenuItem"), &Make<TMenuItem>},
        {QStringLiteral("TTimer"), &Make<TTimer>},
        {QStringLiteral("TTrayIcon"), &Make<TTrayIcon>},
    };
    return classes;
}

// ---- the text ----

struct Setting {
    QString path;
    QString value;
    int line;
};

struct Node {
    QString name;
    QString className;
    int line = 0;
    int endLine = 0;
    std::vector<Setting> settings;
    std::vector<Node> children;
};

class Parser
{
  public:
    Parser(const QString& fileName, const QString& text) : file_(fileName), lines_(text.split(u'\n')) {}

    Node Parse()
    {
        Node root = ParseObject();
        SkipBlank();
        if (index_ < lines_.size())
            Fail(LineNumber(), QStringLiteral("text after the last 'end'"));
        return root;
    }

    [[noreturn]] void Fail(int line, const QString& fault) const
    {
        throw ELayoutError(QStringLiteral("%1:%2: %3").arg(file_).arg(line).arg(fault));
    }

  private:
    void SkipBlank()
    {
        while (index_ < lines_.size() && lines_[index_].trimmed().isEmpty())
            ++index_;
    }

    // Deeper nesting than any real form has is refused, not recursed into without end.
    static constexpr int MaxDepth = 32;

    Node ParseObject(int depth = 0)
    {
        static const QRegularExpression header(QStringLiteral("^object\\s+(\\w+)\\s*:\\s*(\\w+)$"));
        static const QRegularExpression setting(QStringLiteral("^([\\w.]+)\\s*=\\s*(.+)$"));
        SkipBlank();
        if (index_ >= lines_.size())
            Fail(int(lines_.size()), QStringLiteral("expected 'object Name: TClass'"));
        const auto match = header.match(lines_[index_].trimmed());
        if (!match.hasMatch())
            Fail(LineNumber(),
                 QStringLiteral("expected 'object Name: TClass', found '%1'").arg(lines_[index_].trimmed()));
        Node node;
        node.name = match.captured(1);
        node.className = match.captured(2);
        node.line = LineNumber();
        ++index_;
        for (;;) {
            SkipBlank();
            if (index_ >= lines_.size())
                Fail(node.line, QStringLiteral("'object %1' has no 'end'").arg(node.name));
            const QString line = lines_[index_].trimmed();
            if (line == QLatin1String("end")) {
                node.endLine = LineNumber();
                ++index_;
                return node;
            }
            if (line.startsWith(QLatin1String("object "))) {
                if (depth + 1 >= MaxDepth)
                    Fail(LineNumber(), QStringLiteral("objects nested more than %1 deep").arg(MaxDepth));
                node.children.push_back(ParseObject(depth + 1));
                continue;
            }
            const auto s = setting.match(line);
            if (!s.hasMatch())
                Fail(LineNumber(), QStringLiteral("expected 'Property = value', found '%1'").arg(line));
            node.settings.push_back({s.captured(1), s.captured(2).trimmed(), LineNumber()});
            ++index_;
        }
    }

    int LineNumber() const { return static_cast<int>(index_ + 1); }

    QString file_;
    QStringList lines_;
    qsizetype index_ = 0;
};

// ---- loading ----

class Loader
{
  public:
    Loader(const Parser& parser, QObject& root) : parser_(parser), root_(root) {}

    void Load(const Node& top)
    {
        const QString rootClass = QString::fromLatin1(root_.metaObject()->className());
        if (top.className != rootClass)
            parser_.Fail(top.line,
                         QStringLiteral("the layout is of a %1, not of a %2").arg(top.className, rootClass));
        root_.setObjectName(top.name);
        Apply(root_, top);
        for (const Fixup& fixup : fixups_)
            fixup.resolve();
        CheckFields(top.endLine);
        for (QObject* component : created_)
            if (auto* loadable = dynamic_cast<TLoadable*>(component))
                loadable->Loaded();
    }

  private:
    struct Fixup {
        std::function<void()> resolve;
    };

    void Apply(QObject& object, const Node& node)
    {
        for (const Setting& setting : node.settings)
            Set(object, setting);
        for (const Node& child : node.children) {
            const auto factory = Registry().find(child.className);
            if (factory == Registry().end())
                parser_.Fail(child.line, QStringLiteral("unknown class '%1'").arg(child.className));
            QObject* component = factory->second(&object);
            component->setObjectName(child.name);
            created_.push_back(component);
            BindField(*component, child);
            Apply(*component, child);
        }
    }

    void BindField(QObject& component, const Node& node)
    {
        const int index = root_.metaObject()->indexOfProperty(node.name.toLatin1().constData());
        if (index < 0)
            return; // a component without a field of its own is found by name
        const QMetaProperty field = root_.metaObject()->property(index);
        if (!(field.metaType().flags() & QMetaType::PointerToQObject))
            parser_.Fail(node.line,
                         QStringLiteral("'%1' names a setting of the form, not a field").arg(node.name));
        field.write(&root_, QVariant::fromValue(&component));
        if (field.read(&root_).value<QObject*>() != &component)
            parser_.Fail(node.line,
                         QStringLiteral("the field '%1' is a %2, not a %3")
                             .arg(node.name, QString::fromLatin1(field.metaType().name()), node.className));
    }

    void CheckFields(int line)
    {
        const QMetaObject* meta = root_.metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty field = meta->property(i);
            if ((field.metaType().flags() & QMetaType::PointerToQObject) &&
                !field.read(&root_).value<QObject*>())
                parser_.Fail(
                    line,
                    QStringLiteral("no component for the field '%1'").arg(QString::fromLatin1(field.name())));
        }
    }

    // Walks `Fill.Color` down to the object that holds `Color`.
    QObject& Holder(QObject& object, const QStringList& parts, const Setting& setting)
    {
        QObject* current = &object;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            const QMetaProperty p = Property(*current, parts[i], setting);
            QObject* next = p.read(current).value<QObject*>();
            if (!(p.metaType().flags() & QMetaType::PointerToQObject) || !next)
                parser_.Fail(setting.line, QStringLiteral("'%1' has no settings of its own").arg(parts[i]));
            current = next;
        }
        return *current;
    }

    QMetaProperty Property(const QObject& object, const QString& name, const Setting& setting)
    {
        const int index = object.metaObject()->indexOfProperty(name.toLatin1().constData());
        if (index < 0)
            parser_.Fail(setting.line, QStringLiteral("unknown property '%1' of %2")
                                           .arg(name, QString::fromLatin1(object.metaObject()->className())));
        return object.metaObject()->property(index);
    }

    void Set(QObject& object, const Setting& setting)
    {
        const QStringList parts = setting.path.split(u'.');
        QObject& holder = Holder(object, parts, setting);
        const QMetaProperty property = Property(holder, parts.last(), setting);
        if (!property.isWritable())
            parser_.Fail(setting.line, QStringLiteral("the property '%1' cannot be set").arg(setting.path));
        const QVariant value = Value(property, setting, holder);
        if (!value.isValid())
            return; // a reference, set once every component exists
        try {
            if (!property.write(&holder, value))
                parser_.Fail(
                    setting.line,
                    QStringLiteral("the property '%1' does not take '%2'").arg(setting.path, setting.value));
        } catch (const EInvalidGraphic& e) {
            parser_.Fail(setting.line, QStringLiteral("%1: %2").arg(setting.path, e.Message()));
        }
    }

    [[noreturn]] void BadValue(const QMetaProperty& property, const Setting& setting, const QString& expected)
    {
        parser_.Fail(setting.line, QStringLiteral("bad value '%1' for %2: expected %3")
                                       .arg(setting.value, QString::fromLatin1(property.name()), expected));
    }

    QVariant Value(const QMetaProperty& property, const Setting& setting, QObject& holder)
    {
        const QString& text = setting.value;
        const QMetaType type = property.metaType();
        if (property.isEnumType()) {
            bool ok = false;
            const int v = property.enumerator().keyToValue(text.toLatin1().constData(), &ok);
            if (!ok)
                BadValue(
                    property, setting,
                    QStringLiteral("a value of %1").arg(QString::fromLatin1(property.enumerator().name())));
            return QVariant(v);
        }
        if (type == QMetaType::fromType<bool>()) {
            if (text == QLatin1String("True"))
                return QVariant(true);
            if (text == QLatin1String("False"))
                return QVariant(false);
            BadValue(property, setting, QStringLiteral("True or False"));
        }
        if (type == QMetaType::fromType<int>()) {
            bool ok = false;
            const int v = text.toInt(&ok);
            if (ok)
                return QVariant(v);
            if (const auto colour = ColorFromIdent(text))
                return QVariant(*colour);
            BadValue(property, setting, QStringLiteral("a whole number or a colour"));
        }
        if (type == QMetaType::fromType<QString>()) {
            if (text.size() < 2 || !text.startsWith(u'\'') || !text.endsWith(u'\''))
                BadValue(property, setting, QStringLiteral("a 'quoted string'"));
            QString unquoted;
            for (qsizetype i = 1; i + 1 < text.size(); ++i) {
                if (text[i] == u'\'' && (i + 2 >= text.size() || text[++i] != u'\''))
                    BadValue(property, setting,
                             QStringLiteral("a 'quoted string' with '' for each quote inside"));
                unquoted += text[i];
            }
            return QVariant(unquoted);
        }
        if (type == QMetaType::fromType<TNotifyEvent>())
            return QVariant::fromValue(TNotifyEvent(Handler<TObject*>(property, setting, {"TObject*"}),
                                                    setting.value.toStdString()));
        if (type == QMetaType::fromType<TMouseEvent>())
            return QVariant::fromValue(
                TMouseEvent(Handler<TObject*, TMouseButton, TShiftState, int, int>(
                                property, setting, {"TObject*", "TMouseButton", "TShiftState", "int", "int"}),
                            setting.value.toStdString()));
        if (type.flags() & QMetaType::PointerToQObject) {
            Reference(property, setting, holder);
            return {};
        }
        parser_.Fail(setting.line,
                     QStringLiteral("the property '%1' cannot be set from a layout").arg(setting.path));
    }

    // The form's handler named by the setting, checked against the event's parameters.
    template <typename... Args>
    std::function<void(Args...)> Handler(const QMetaProperty& property, const Setting& setting,
                                         const QList<QByteArray>& parameters)
    {
        const QMetaObject* meta = root_.metaObject();
        int found = -1;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).name() == setting.value.toLatin1())
                found = i;
        if (found < 0)
            parser_.Fail(setting.line, QStringLiteral("unknown handler '%1' for %2: %3 has no such method")
                                           .arg(setting.value, QString::fromLatin1(property.name()),
                                                QString::fromLatin1(meta->className())));
        const QMetaMethod method = meta->method(found);
        if (method.parameterTypes() != parameters || method.access() != QMetaMethod::Public)
            parser_.Fail(setting.line,
                         QStringLiteral("the handler '%1' does not fit %2: it must be public and take (%3)")
                             .arg(setting.value, QString::fromLatin1(property.name()),
                                  QString::fromLatin1(parameters.join(", "))));
        QObject* root = &root_;
        return [root, found](Args... args) {
            void* argv[] = {nullptr, &args...};
            QMetaObject::metacall(root, QMetaObject::InvokeMetaMethod, found, argv);
        };
    }

    // A component named by the setting; components named later in the layout count too.
    void Reference(const QMetaProperty& property, const Setting& setting, QObject& object)
    {
        QObject* holder = &object;
        fixups_.push_back({[this, property, setting, holder] {
            QObject* target = setting.value == root_.objectName()
                                  ? &root_
                                  : root_.findChild<QObject*>(setting.value, Qt::FindChildrenRecursively);
            if (!target)
                parser_.Fail(setting.line, QStringLiteral("unknown component '%1'").arg(setting.value));
            property.write(holder, QVariant::fromValue(target));
            if (property.read(holder).value<QObject*>() != target)
                parser_.Fail(setting.line,
                             QStringLiteral("'%1' is a %2, which %3 cannot hold")
                                 .arg(setting.value, QString::fromLatin1(target->metaObject()->className()),
                                      QString::fromLatin1(property.name())));
        }});
    }

    const Parser& parser_;
    QObject& root_;
    std::vector<QObject*> created_;
    std::vector<Fixup> fixups_;
};

} // namespace

TLayoutReader::TLayoutReader(const QString& Name) : fileName_(Name)
{
    QFile file(QStringLiteral(":/layouts/") + Name);
    if (!file.open(QIODevice::ReadOnly))
        throw ELayoutError(QStringLiteral("%1: the layout is not among the program's resources").arg(Name));
    text_ = QString::fromUtf8(file.readAll());
}

TLayoutReader::TLayoutReader(const QString& FileName, const QString& Text) : fileName_(FileName), text_(Text)
{
}

void TLayoutReader::LoadInto(QObject& Root) const
{
    Parser parser(fileName_, text_);
    const Node top = parser.Parse();
    Loader(parser, Root).Load(top);
}
