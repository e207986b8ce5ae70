#pragma once
// TLabel: one line of text in a font of its own, sized to the text.
#include "Controls.h"
#include "Font.h"

#include <memory>
#include <string>

class TLabel : public TControl
{
  public:
    explicit TLabel(TComponent* Owner);
    CLASS_INFO(TLabel)

    [[nodiscard]] const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Caption);
    [[nodiscard]] TFont* Font() const { return font_.get(); }
    [[nodiscard]] bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool AutoSize);
    [[nodiscard]] bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool ParentColor) { parentColor_ = ParentColor; }
    [[nodiscard]] bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool ParentFont);

    [[nodiscard]] std::string AccessibleText() const override { return caption_; }
    void Loaded() override;

  protected:
    void Paint(const TPaintTarget& Target) override;
    void BecameVisible() override;

  private:
    // Fonts are slow to look up: a label measures its text when it is on screen, once for
    // all the settings made while it was not.
    void Measure();

    std::string caption_;
    std::unique_ptr<TFont> font_;
    bool autoSize_ = true;
    bool parentColor_ = true;
    bool parentFont_ = true;
    bool loaded_ = false;
    bool measured_ = false;
};
REGISTER_CREATABLE_CLASS(TLabel)
