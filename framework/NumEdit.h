#pragma once
// TNumEdit: the numeric code field. It keeps its number only as its text: reading Value parses
// the text, writing Value formats it. Focused, it edits a plain fixed-point text; unfocused, it
// paints the formatted value itself (thousands separators, alignment, grey when disabled) and
// leaves the text alone. Separators are those of the process's format settings.
#include <memory>

#include "ui/StdCtrls.h"

class TNumEdit : public TCustomEdit {
 public:
  explicit TNumEdit(TComponent* AOwner);
  ~TNumEdit() override;
  String ClassName() const override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  Byte Decimals() const { return FDecimals; }
  void SetDecimals(Byte Value);
  Extended MaxValue() const { return FMaxValue; }
  void SetMaxValue(Extended Value) { FMaxValue = Value; }
  Extended MinValue() const { return FMinValue; }
  void SetMinValue(Extended Value) { FMinValue = Value; }
  bool ShowSeparator() const { return FShowSeparator; }
  void SetShowSeparator(bool Value);
  // The parsed text: digits and the first decimal separator count, everything else is dropped;
  // a leading '-' negates.
  Extended Value() const;
  void SetValue(Extended Value);

  // Leaving the field with a value outside MinValue..MaxValue (when either bound is not 0).
  TNotifyEvent OnOutOfRange;

  // The texts of a value with this field's decimals: plain, and with thousands separators.
  String FixedText(Extended Value) const;
  String NumberText(Extended Value) const;

  void KeyPress(char16_t& Key) override;
  bool DefaultKeyChar(char16_t Key, bool Changed) override;
  void DoEnter() override;
  void DoExit() override;
  void WMLButtonDown(bool HadFocus, int X, int Y) override;
  bool Paint(TCanvas& Canvas) override;
  void RecreateWnd() override;

 private:
  // The native edit's style: the field's alignment, no automatic scrolling.
  void CreateParams();
  bool RangeOk() const;
  bool WholeTextSelected() const;
  // The client area: the inside of the frame, in widget coordinates.
  TRect ClientArea() const;
  bool FitsVisibleWidth(const String& text) const;

  TAlignment FAlignment = taRightJustify;
  std::unique_ptr<TCanvas> FCanvas;
  Byte FDecimals = 2;
  Extended FMaxValue = 0;
  Extended FMinValue = 0;
  bool FShowSeparator = true;
};
