/*
 * Declares tool bar, tool button, progress bar and gauge controls. TToolBar is a container that
 * places its child controls in a row through ArrangeButtons. TToolButton is a graphic control
 * around a QToolButton whose style_ selects button, check, drop-down, separator or divider.
 * TProgressBar wraps a QProgressBar over an int range, while TGauge keeps an Int64 range and draws
 * itself through PaintGauge. None of the bar, the progress bar or the gauge enters the tab order.
 */
#pragma once
// Tool bars with tool buttons and dividers, progress bars.
#include "ui/Buttons.h"
#include "ui/ExtCtrls.h"

class QProgressBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// Lays its controls out left to right in the order of their positions, wrapping when Wrapable.
class TToolBar : public TWinControl {
 public:
  explicit TToolBar(TComponent* owner);
  String ClassName() const override;
  int ButtonWidth() const { return button_width_; }
  void SetButtonWidth(int w);
  int ButtonHeight() const { return button_height_; }
  void SetButtonHeight(int h);
  int Indent() const { return indent_; }
  void SetIndent(int i);
  bool Flat() const { return flat_; }
  void SetFlat(bool v) { flat_ = v; }
  bool ShowCaptions() const { return show_captions_; }
  void SetShowCaptions(bool v) { show_captions_ = v; }
  bool Wrapable() const { return wrapable_; }
  void SetWrapable(bool v);
  // Saying false keeps the bar itself from being a tab stop.
  bool IsFocusTarget() const override { return false; }
  void Loaded() override;
  // Places the controls in their order (called on load and when a control is added or resized).
  void ArrangeButtons();

 protected:
  void Resize() override;

 private:
  // By default each button cell is 23 wide and 22 high with no indent, and the bar wraps.
  int button_width_ = 23, button_height_ = 22, indent_ = 0;
  bool flat_ = false, show_captions_ = false, wrapable_ = true;
  bool arranging_ = false;
};

class TToolButton : public TGraphicControl {
 public:
  explicit TToolButton(TComponent* owner);
  ~TToolButton() override;
  String ClassName() const override;
  void SetCaption(const String& caption) override;
  TToolButtonStyle Style() const { return style_; }
  void SetStyle(TToolButtonStyle s);
  int ImageIndex() const { return image_index_; }
  void SetImageIndex(int i) { image_index_ = i; }
  bool Down() const { return down_; }
  void SetDown(bool v);
  void SetParent(TWinControl* parent) override;
  void Click() override;
  void NativeClicked();

 private:
  void ApplyStyle();
  QToolButton* button_;
  TToolButtonStyle style_ = tbsButton;
  // Starts at -1; SetImageIndex stores any value without checking it.
  int image_index_ = -1;
  bool down_ = false;
};

enum TProgressBarOrientation { pbHorizontal, pbVertical };

class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TComponent* owner);
  String ClassName() const override;
  int Min() const { return min_; }
  void SetMin(int v);
  int Max() const { return max_; }
  void SetMax(int v);
  int Position() const { return position_; }
  void SetPosition(int v);
  void StepIt();
  int Step() const { return step_; }
  void SetStep(int s) { step_ = s; }
  bool IsFocusTarget() const override { return false; }

 private:
  void Apply();
  QProgressBar* bar_;
  // The defaults give a 0 to 100 range starting at 0, with a step of 10.
  int min_ = 0, max_ = 100, position_ = 0, step_ = 10;
};

enum TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };

// The progress gauge: a bar with the percentage written on it.
class TGauge : public TGraphicControl {
 public:
  explicit TGauge(TComponent* owner);
  String ClassName() const override;
  // The gauge's range and progress are Int64, unlike TProgressBar's int fields.
  Int64 MinValue() const { return min_; }
  void SetMinValue(Int64 v);
  Int64 MaxValue() const { return max_; }
  void SetMaxValue(Int64 v);
  Int64 Progress() const { return progress_; }
  void SetProgress(Int64 v);
  // Goes through SetProgress, so an increment gets the same handling as a direct set; progress 40
  // plus 15 calls SetProgress(55).
  void AddProgress(Int64 v) { SetProgress(progress_ + v); }
  int PercentDone() const;
  TGaugeKind Kind() const { return kind_; }
  void SetKind(TGaugeKind k);
  TColor ForeColor() const { return fore_; }
  void SetForeColor(TColor c);
  TColor BackColor() const { return back_; }
  void SetBackColor(TColor c);
  bool ShowText() const { return show_text_; }
  void SetShowText(bool v);
  // The painter arrives as void*, so this header names no painter type.
  void PaintGauge(void* painter);

 private:
  Int64 min_ = 0, max_ = 100, progress_ = 0;
  TGaugeKind kind_ = gkHorizontalBar;
  TColor fore_ = clBlack, back_ = clWhite;
  bool show_text_ = true;
};
