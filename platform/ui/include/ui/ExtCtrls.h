/*
 * Declares the panel, bevel, radio-group and image controls, each a custom base with its settings
 * plus, for panels and radio groups, a thin concrete class that adds only a constructor and
 * ClassName. Each control paints or lays out from plain fields that its setters change. The radio
 * group keeps its texts in a string list, holds native radio buttons and a button group beside
 * them, and records the chosen entry as an index. The image holds a TPicture by value and draws it
 * according to its stretch, centre and proportional flags.
 */
#pragma once
// Panels, bevels, radio groups and images.
#include "ui/StdCtrls.h"

class QButtonGroup;
class QRadioButton;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TCustomPanel : public TCustomControl {
 public:
  explicit TCustomPanel(TComponent* owner);
  String ClassName() const override;
  void SetCaption(const String& caption) override;
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut b);
  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut b);
  int BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int w);
  int BorderWidth() const { return border_width_; }
  void SetBorderWidth(int w);
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle b);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  // A panel is never a focus target. The radio group below returns true instead.
  bool IsFocusTarget() const override { return false; }
  TRect AlignRect() const override;
  // Internal: paints the frame and the caption.
  void PaintPanel(void* painter);

 private:
  // By default a new panel shows one raised outer bevel of width 1, no inner bevel and no border.
  TBevelCut bevel_outer_ = bvRaised;
  TBevelCut bevel_inner_ = bvNone;
  int bevel_width_ = 1;
  int border_width_ = 0;
  TBorderStyle border_style_ = bsNone;
  TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
 public:
  explicit TPanel(TComponent* owner);
  String ClassName() const override;
};

// These enumerators share the bs prefix with bsNone of TBorderStyle, so every name must stay
// distinct across all three enums.
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* owner);
  String ClassName() const override;
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape s);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle s);
  void PaintBevel(void* painter);

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

class TCustomRadioGroup : public TCustomGroupBox {
 public:
  explicit TCustomRadioGroup(TComponent* owner);
  ~TCustomRadioGroup() override;
  String ClassName() const override;
  // Returns the group's own list, not a copy, so callers edit the items in place for as long as
  // the group lives.
  TStringList* Items() { return &items_; }
  int ItemIndex() const { return item_index_; }
  // Changing the choice (also from code) runs OnClick.
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int n);
  bool IsFocusTarget() const override { return true; }
  bool CanFocus() const override;
  void SetFocus() override;
  void Loaded() override;
  // The radio button of item index (for the test driver's clicks).
  QWidget* ButtonWidget(int index) const;
  void NativeClicked(int index);
  bool WantsKey(Word key, TShiftState shift) const override;

 protected:
  void FontChanged() override;
  void Resize() override;

 private:
  void Rebuild();
  void Arrange();
  TStringList items_;
  std::vector<QRadioButton*> buttons_;
  QButtonGroup* group_;
  // -1 means that no item is chosen.
  int item_index_ = -1;
  // With one column, all items stand in a single column.
  int columns_ = 1;
};

class TRadioGroup : public TCustomRadioGroup {
 public:
  explicit TRadioGroup(TComponent* owner);
  String ClassName() const override;
};

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;
  String ClassName() const override;
  TPicture* Picture() { return &picture_; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v);
  bool Center() const { return center_; }
  void SetCenter(bool v);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool v);
  bool Transparent() const { return transparent_; }
  // This setter only stores the flag, unlike the other setters of the image, which are defined out
  // of line.
  void SetTransparent(bool v) { transparent_ = v; }
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v);
  void PaintImage(void* painter);

 private:
  void PictureChanged();
  TPicture picture_;
  // Every display option starts off.
  bool stretch_ = false, center_ = false, proportional_ = false, transparent_ = false, auto_size_ = false;
};
