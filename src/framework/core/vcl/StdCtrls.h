#pragma once
// TLabel: one line of text in a font of its own, sized to the text.
#include "Controls.h"
#include "Font.h"

class TLabel : public TControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TFont* Font READ Font)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)

  public:
    explicit TLabel(QObject* Owner);

    [[nodiscard]] QString Caption() const { return caption_; }
    void SetCaption(const QString& Caption);
    [[nodiscard]] TFont* Font() const { return font_; }
    [[nodiscard]] bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool AutoSize);
    [[nodiscard]] bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool ParentColor) { parentColor_ = ParentColor; }
    [[nodiscard]] bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool ParentFont);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Font lookups are slow: a label measures its text when it is on screen, once for all the
    // settings made while it was not.
    void FontChanged();
    void Measure();

    QString caption_;
    TFont* font_;
    bool autoSize_ = true;
    bool parentColor_ = true;
    bool parentFont_ = true;
    bool measured_ = false;
};
