/*
 * Declares two button controls over Qt widgets. TSpeedButton is a graphic control around a
 * QToolButton that keeps a glyph, its layout, spacing and margin, and a group index with a down
 * state. TButton is a button control around a QPushButton that carries a modal result and the
 * default and cancel flags. Each class has NativeClicked beside its overridden Click. TBitBtn is
 * only another name for TButton.
 */
#pragma once
// Speed buttons and push buttons.
#include "ui/StdCtrls.h"

class QToolButton;
class QPushButton;

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A flat button with a glyph that never takes the focus (the focused field keeps it).
class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* owner);
  ~TSpeedButton() override;
  String ClassName() const override;
  void SetCaption(const String& caption) override;
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  // Glyph returns the address of the member glyph_, so the pointer stays valid for the button's
  // lifetime and any change to the picture goes straight into it.
  TPicture* Glyph() { return &glyph_; }
  int NumGlyphs() const { return num_glyphs_; }
  void SetNumGlyphs(int n);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout l);
  int Spacing() const { return spacing_; }
  // The spacing, margin and AllowAllUp setters only store the value, while SetFlat, SetNumGlyphs,
  // SetLayout, SetGroupIndex and SetDown are defined out of line.
  void SetSpacing(int s) { spacing_ = s; }
  int Margin() const { return margin_; }
  void SetMargin(int m) { margin_ = m; }
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int g);
  bool Down() const { return down_; }
  void SetDown(bool v);
  bool AllowAllUp() const { return allow_all_up_; }
  void SetAllowAllUp(bool v) { allow_all_up_ = v; }
  void Click() override;
  void NativeClicked();
  void SetEnabled(bool enabled) override;
  void Loaded() override;

 protected:
  void FontChanged() override;

 private:
  void GlyphChanged();
  QToolButton* button_;
  TPicture glyph_;
  bool flat_ = false;
  int num_glyphs_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  int spacing_ = 4, margin_ = -1;
  int group_index_ = 0;
  bool down_ = false, allow_all_up_ = false;
};

// A push button that takes the focus; ModalResult closes a modal window.
class TButton : public TButtonControl {
 public:
  explicit TButton(TComponent* owner);
  String ClassName() const override;
  void SetCaption(const String& caption) override;
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int r) { modal_result_ = r; }
  bool Default() const { return default_; }
  void SetDefault(bool v) { default_ = v; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  void Click() override;
  bool DefaultKeyChar(char16_t key, bool changed) override;
  void NativeClicked();

 private:
  QPushButton* button_;
  int modal_result_ = 0;
  bool default_ = false, cancel_ = false;
};
using TBitBtn = TButton;
