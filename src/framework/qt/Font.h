#pragma once
// A font as layouts describe it: a face name and a height in pixels.
#include "graphics/Graphics.h"

#include <QFont>
#include <QObject>
#include <QString>

class TFont : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Bold READ Bold WRITE SetBold)

  public:
    explicit TFont(QObject* Owner = nullptr) : QObject(Owner) {}

    [[nodiscard]] QString Name() const { return name_; }
    void SetName(const QString& Name)
    {
        name_ = Name;
        emit Changed();
    }
    // Negative: the height of the characters in pixels; positive: of the cell.
    [[nodiscard]] int Height() const { return height_; }
    void SetHeight(int Height)
    {
        height_ = Height;
        emit Changed();
    }
    [[nodiscard]] TColor Color() const { return color_; }
    void SetColor(TColor Color)
    {
        color_ = Color;
        emit Changed();
    }
    [[nodiscard]] bool Bold() const { return bold_; }
    void SetBold(bool Bold)
    {
        bold_ = Bold;
        emit Changed();
    }

    void Assign(const TFont& Other);
    [[nodiscard]] QFont ToQFont() const;

  signals:
    void Changed();

  private:
    QString name_ = QStringLiteral("Tahoma");
    int height_ = -11;
    TColor color_ = clBlack;
    bool bold_ = false;
};
