/*
 * Teaches the resource loader the report classes. For each class it registers a name, a base, a
 * setter per stored property, how a child attaches to its parent, and which stored settings to
 * skip. Sizes arrive either in millimetres or, under the mm-prefixed names, in thousandths, and
 * both forms reach the same setter. The anonymous helpers build the shared parts (common component
 * properties, bands, pipelines and shapes). RegisterReportClasses assembles them, and a static
 * initialiser hands it to the registry and installs a print dialog that maps a print request onto
 * the UI dialog and back.
 */
#include "report/Registration.h"

#include <QPixmap>

#include "report/DBPipeline.h"
#include "report/Devices.h"
#include "report/Report.h"
#include "report/Viewer.h"
#include "ui/Dialogs.h"
#include "ui/Registry.h"
#include "ui/ResourceValues.h"

namespace {

using V = const TResourceValue&;
using C = TLoadContext&;

// Sizes in millimetres; the "mm" forms count thousandths of a millimetre.
double Mm(V v) { return static_cast<double>(v.AsFloat()); }
// Example: an mmWidth of 25400 becomes 25.4.
double Thousandths(V v) { return static_cast<double>(v.AsFloat()) / 1000.0; }

// Settings of the original layouts that have no meaning here.
const std::initializer_list<const char*> kIgnoredComponent = {
    "UserName", "LayerName", "mmBottomOffset", "mmOverFlowOffset",
    "mmStopPosition", "mmMinHeight", "mmLeading", "BandType", "GroupNo", "DataPipelineName",
    "ParentDataPipeline", "ParentWidth", "ParentHeight", "ShiftWithParent", "StretchWithParent",
    "ReprintOnOverFlow", "SuppressRepeatedValues", "Border.BorderPositions", "Border.Color",
    "Border.Style", "Border.Weight", "Border.Visible", "Anchors", "BlankWhenZero",
    "CharWrap", "Leading", "Lines", "TabStopPositions", "RTLReading", "FormField", "ReprintOnSubsequentPage",
    "ReprintOnSubsequent", "ShiftRelativeTo", "KeepTogether", "Ellipsis", "DirectDraw",
    "AutoDisplay", "GraphicType", "Caption.Visible", "ResetComponent", "LookAhead", "DBCalcType.Count",
    "Pen.Style.Dash", "Pen.Mode", "ParentColor", "ParentFont", "IgnoreNullValues"};

const std::initializer_list<const char*> kIgnoredBand = {
    "mmBottomOffset", "mmPrintPosition", "UserName", "BeforeGenerate", "AfterGenerate", "AfterPrint",
    "Background.Brush.Style", "Background.Gradient.EndColor", "Background.Gradient.StartColor",
    "Background.Gradient.Style", "Background1.Brush.Style", "Background1.Gradient.EndColor",
    "Background1.Gradient.StartColor", "Background1.Gradient.Style", "Background2.Brush.Style",
    "Background2.Gradient.EndColor", "Background2.Gradient.StartColor", "Background2.Gradient.Style",
    "Border.BorderPositions", "Border.Color", "Border.Style", "Border.Weight", "Border.Visible",
    "LayerName", "AlignToBottom", "ColumnTraversal", "ColumnWidth", "Columns", "BandsPerRecord",
    "Save", "PrintCount", "HeaderForOrphanedFooter", "PrintOnFirstPage", "PrintOnLastPage",
    "mmBottomOffset", "KeepTogether"};

// PrinterSetup.mmPaperHeight.Raw is skipped here, while PrinterSetup.mmPaperHeight itself is
// loaded by TppReport's registration.
const std::initializer_list<const char*> kIgnoredReport = {
    "Units", "CachePages", "ArchiveFileName", "DeviceTypes", "Template.FileName", "Template.Format",
    "Version", "mmColumnWidth", "Language", "ModalPreview", "AllowPrintToArchive", "SaveAsTemplate",
    "PrinterSetup.BinName", "PrinterSetup.Duplex", "PrinterSetup.mmPaperHeight.Raw",
    "PrinterSetup.SaveDeviceSettings", "PrinterSetup.PaperSize", "OutlineSettings.CreateNode",
    "OutlineSettings.CreatePageNodes", "OutlineSettings.Enabled", "OutlineSettings.Visible",
    "PDFSettings.EmbedFontOptions", "PDFSettings.EncryptSettings.AllowCopy",
    "PDFSettings.EncryptSettings.AllowInteract", "PDFSettings.EncryptSettings.AllowModify",
    "PDFSettings.EncryptSettings.AllowPrint", "PDFSettings.EncryptSettings.Enabled",
    "PDFSettings.EncryptSettings.KeyLength", "PDFSettings.EncryptSettings.EncryptionType",
    "PDFSettings.FontEncoding", "PDFSettings.ImageCompressionLevel", "PDFSettings.PDFAFormat",
    "PreviewFormSettings.WindowState", "PreviewFormSettings.ZoomSetting", "PreviewFormSettings.ZoomPercentage",
    "TextFileType",
    "TextSearchSettings.DefaultString", "TextSearchSettings.Enabled", "ThumbnailSettings.Enabled",
    "ThumbnailSettings.Visible", "ThumbnailSettings.DeadSpace", "ThumbnailSettings.PageHighlight.Width",
    "ThumbnailSettings.ThumbnailSize", "PDFSettings.Author", "PDFSettings.Creator", "PDFSettings.Keywords",
    "PDFSettings.Subject", "PDFSettings.Title", "PDFSettings.OpenPDFFile", "OpenFile", "PrinterSetup.Collation",
    "PrinterSetup.DelegateCopies", "PrinterSetup.Units", "DataPipelineName", "Icon", "UserName", "NoDataBehaviors", "PreviewFormSettings.PageBorder.mmPadding"};

// A report font takes the window layer's font settings with fractional points.
void ApplyReportFont(TppFont& f, const TResourceFontSetting& s) {
  // Each setting carries one kind, so a font is built up over several calls. Size and Height both
  // go through Points(), so either form yields the fractional point size.
  switch (s.kind) {
    case TResourceFontSetting::Name: f.Name = s.name; break;
    case TResourceFontSetting::Size:
    case TResourceFontSetting::Height: f.Size = s.Points(); break;
    case TResourceFontSetting::Color: f.Color = s.color; break;
    case TResourceFontSetting::Style:
      // Each flag is tested on its own bit, so a style with bold and italic sets those two and
      // clears underline and strike-out.
      f.Bold = s.style & fsBold;
      f.Italic = s.style & fsItalic;
      f.Underline = s.style & fsUnderline;
      f.StrikeOut = s.style & fsStrikeOut;
      break;
  }
}

// Adds the properties every report component shares to r. T must provide Font() and each setter
// used below. It fills TppComponent's registration, which Component names as the base of the other
// components.
template <class T>
void ComponentProperties(TClassRegistration<T>& r) {
  ResourceFontProperties(r, "Font", [](T* c, const TResourceFontSetting& s) { ApplyReportFont(c->Font(), s); });
  // Each position and size has two stored forms that reach the same setter; if a layout holds
  // both, whichever the loader applies last wins.
  r.Property("Left", [](T* c, V v, C) { c->SetLeft(Mm(v)); })
      .Property("Top", [](T* c, V v, C) { c->SetTop(Mm(v)); })
      .Property("Width", [](T* c, V v, C) { c->SetWidth(Mm(v)); })
      .Property("Height", [](T* c, V v, C) { c->SetHeight(Mm(v)); })
      .Property("mmLeft", [](T* c, V v, C) { c->SetLeft(Thousandths(v)); })
      .Property("mmTop", [](T* c, V v, C) { c->SetTop(Thousandths(v)); })
      .Property("mmWidth", [](T* c, V v, C) { c->SetWidth(Thousandths(v)); })
      .Property("mmHeight", [](T* c, V v, C) { c->SetHeight(Thousandths(v)); })
      .Property("Visible", [](T* c, V v, C) { c->SetVisible(v.AsBoolean()); })
      .Property("AutoSize", [](T* c, V v, C) { c->SetAutoSize(v.AsBoolean()); })
      .Property("Transparent", [](T* c, V v, C) { c->SetTransparent(v.AsBoolean()); })
      .Property("Color", [](T* c, V v, C) { c->SetColor(ResourceColor(v)); })
      .Property("Alignment",
                [](T* c, V v, C) {
                  c->SetAlignment(ResourceAlignment(v));
                })
      .Property("TextAlignment",
                [](T* c, V v, C) {
                  // AsEnum gives the identifier's index in its list. Full justification has no
                  // alignment of its own here and maps to left: taFullJustified gives index 3,
                  // which gives taLeftJustify.
                  static const TAlignment map[] = {taLeftJustify, taCenter, taRightJustify, taLeftJustify};
                  c->SetAlignment(map[v.AsEnum({"taLeftJustified", "taCentered", "taRightJustified", "taFullJustified"})]);
                })
      .Property("DataPipeline",
                [](T* c, V v, C ctx) {
                  // The lambda captures c so the load context can call SetDataPipeline with the
                  // TppDataPipeline that v names.
                  ctx.Reference<TppDataPipeline>(v, [c](TppDataPipeline* p) { c->SetDataPipeline(p); });
                })
      .SetParent([](T* child, TComponent* parent) { child->SetParentComponent(parent); })
      .Ignore(kIgnoredComponent);
}

// Registers one band class with TComponent as its base, so a band gets only the properties listed
// here and not the component ones. One template serves all seven band kinds.
template <class T>
void BandClass(const char* name) {
  TClassRegistration<T> r(name, "TComponent");
  r.Creatable()
      .Property("Height", [](T* b, V v, C) { b->SetHeight(Mm(v)); })
      .Property("mmHeight", [](T* b, V v, C) { b->SetHeight(Thousandths(v)); })
      .Property("Visible", [](T* b, V v, C) { b->SetVisible(v.AsBoolean()); })
      .Property("PrintHeight",
                [](T* b, V v, C) { b->SetPrintHeightDynamic(v.AsEnum({"phStatic", "phDynamic"}) == 1); })
      .Property("BeforePrint", [](T* b, V v, C ctx) { b->BeforePrint = ctx.Handler<TNotifyEvent>(v); })
      .SetParent([](T* child, TComponent* parent) { child->SetParentComponent(parent); })
      .Ignore(kIgnoredBand);
  r.Register();
}

// Starts a registration with TppComponent as base and returns it unregistered, so the caller
// chains its own properties and must end with Register().
template <class T>
TClassRegistration<T> Component(const char* name) {
  TClassRegistration<T> r(name, "TppComponent");
  r.Creatable();
  return r;
}

// Registers a dataset pipeline under name. The DataSource reference reaches SetDataSource through
// the load context, and the listed pipeline settings are skipped.
template <class T>
void PipelineClass(const char* name) {
  TClassRegistration<T> r(name, "TComponent");
  r.Creatable()
      .Property("DataSource",
                [](T* p, V v, C ctx) { ctx.Reference<TDataSource>(v, [p](TDataSource* ds) { p->SetDataSource(ds); }); })
      .Property("OpenDataSource", [](T* p, V v, C) { p->SetOpenDataSource(v.AsBoolean()); })
      .Ignore({"UserName", "AutoCreateFields", "SkipWhenNoRecords", "CloseDataSource", "MasterDataPipelineName",
               "RefreshAfterPost", "RangeBegin", "RangeEnd", "RangeEndCount", "MoveBy", "Visible"})
      .Register();
}

// Field declarations of a pipeline: the pipeline reads fields of its dataset by name, so a
// declaration only has to load.
class TppField : public TComponent {
 public:
  using TComponent::TComponent;
  String ClassName() const override { return "TppField"; }
};

// Shared loader for shape-like components. Brush.Style and Pen.Style only tell whether the value
// is bsClear or psClear, so any other style loads as not clear.
template <class T>
void ShapeClass(const char* name) {
  Component<T>(name)
      .Property("Shape",
                [](T* c, V v, C) { c->SetShape(static_cast<TppShapeType>(v.AsEnum({"stRectangle", "stRoundRect"}))); })
      .Property("Brush.Color", [](T* c, V v, C) { c->SetBrushColor(ResourceColor(v)); })
      .Property("Brush.Style", [](T* c, V v, C) { c->SetBrushClear(SameText(v.AsIdent(), "bsClear")); })
      .Property("Pen.Color", [](T* c, V v, C) { c->SetPenColor(ResourceColor(v)); })
      .Property("Pen.Style", [](T* c, V v, C) { c->SetPenClear(SameText(v.AsIdent(), "psClear")); })
      .Property("Pen.Width", [](T* c, V v, C) { c->SetPenWidth(static_cast<double>(v.AsFloat()) * 0.75); })
      .Ignore({"Caption", "Stretch"})
      .Register();
}

// Copies a print request into a dialog request and runs the dialog. Only when the dialog returns
// mrOk are the choices written back into r. On any other result the function returns false, and it
// has written nothing into r.
bool PrintDialogThroughUi(TppPrintRequest& r) {
  TDialogRequest d;
  d.kind = TDialogKind::Print;
  d.caption = d.title = "Print";
  d.printerName = r.PrinterName;
  d.copies = r.Copies;
  d.fromPage = r.FromPage;
  // An open range (ToPage 0) shows the page count as its end, e.g. 12 pages gives 1..12 in the
  // dialog, while allPages stays set.
  d.toPage = r.ToPage > 0 ? r.ToPage : r.PageCount;
  d.minPage = 1;
  d.maxPage = r.PageCount;  // 0: not known yet
  d.allowPrintToFile = r.AllowPrintToFile;
  d.allPages = r.ToPage == 0;
  d.printToFile = r.PrintToFile;
  d.fileName = r.FileName;
  String types;
  // File types are joined with '|' as the dialog filter, e.g. {"PDF", "Text"} gives "PDF|Text".
  for (const String& t : r.FileTypes) types += (types.empty() ? "" : "|") + t;
  d.filter = types;
  d.filterIndex = 1;
  // filterIndex is 1-based and starts at 1, so an unmatched FileType selects the first type. With
  // FileType "Text" and the list above, the loop sets 2.
  for (size_t i = 0; i < r.FileTypes.size(); ++i)
    if (SameText(r.FileTypes[i], r.FileType)) d.filterIndex = static_cast<int>(i) + 1;
  d.defaultExt = LowerCase(r.FileType);
  d.payload = &r;
  if (ExecuteDialog(d) != mrOk) return false;
  r.PrinterName = d.printerName;
  // A copy count below 1, such as 0, is stored as 1.
  r.Copies = d.copies < 1 ? 1 : d.copies;
  // Print to file stays off unless the request allows it, whatever the dialog returned.
  r.PrintToFile = d.printToFile && r.AllowPrintToFile;
  r.FileName = d.fileName;
  // An index outside 1..FileTypes.size() leaves FileType as it was, so an empty type list never
  // changes it.
  if (d.filterIndex >= 1 && d.filterIndex <= static_cast<int>(r.FileTypes.size()))
    r.FileType = r.FileTypes[d.filterIndex - 1];
  // All pages goes back as FromPage 1 and ToPage 0, the same ToPage 0 that marked all pages when
  // the dialog was filled.
  if (d.allPages) {
    r.FromPage = 1;
    r.ToPage = 0;
  } else {
    r.FromPage = d.fromPage;
    r.ToPage = d.toPage;
  }
  return true;
}

}  // namespace

void RegisterReportClasses() {
  {
    // TppComponent's own registration holds the shared properties and is registered before the
    // components that name it as their base.
    TClassRegistration<TppComponent> r("TppComponent", "TComponent");
    ComponentProperties(r);
    r.Register();
  }
  Component<TppLabel>("TppLabel")
      .Property("Caption", [](TppLabel* c, V v, C) { c->SetCaption(v.AsString()); })
      .Property("WordWrap", [](TppLabel* c, V v, C) { c->SetWordWrap(v.AsBoolean()); })
      .Register();
  Component<TppDBText>("TppDBText")
      .Property("DataField", [](TppDBText* c, V v, C) { c->SetDataField(v.AsString()); })
      .Property("DisplayFormat", [](TppDBText* c, V v, C) { c->SetDisplayFormat(v.AsString()); })
      .Property("WordWrap", [](TppDBText* c, V v, C) { c->SetWordWrap(v.AsBoolean()); })
      .Register();
  Component<TppDBMemo>("TppDBMemo")
      .Property("DataField", [](TppDBMemo* c, V v, C) { c->SetDataField(v.AsString()); })
      .Property("Stretch", [](TppDBMemo* c, V v, C) { c->SetStretch(v.AsBoolean()); })
      .Property("WordWrap", [](TppDBMemo* c, V v, C) { c->SetWordWrap(v.AsBoolean()); })
      .Register();
  Component<TppDBCalc>("TppDBCalc")
      .Property("DataField", [](TppDBCalc* c, V v, C) { c->SetDataField(v.AsString()); })
      .Property("DisplayFormat", [](TppDBCalc* c, V v, C) { c->SetDisplayFormat(v.AsString()); })
      .Property("DBCalcType",
                [](TppDBCalc* c, V v, C) {
                  // The list index becomes the TppDBCalcType value, so dcSum is 0 and dcAverage is
                  // 4.
                  c->SetDBCalcType(static_cast<TppDBCalcType>(v.AsEnum({"dcSum", "dcCount", "dcMin", "dcMax", "dcAverage"})));
                })
      .Property("ResetGroup",
                [](TppDBCalc* c, V v, C ctx) { ctx.Reference<TppGroup>(v, [c](TppGroup* g) { c->SetResetGroup(g); }); })
      .Register();
  Component<TppSystemVariable>("TppSystemVariable")
      .Property("VarType",
                [](TppSystemVariable* c, V v, C) {
                  // The position in this list is cast straight to TppVarType, e.g. vtDate gives 5
                  // and vtDateTime gives 7.
                  c->SetVarType(static_cast<TppVarType>(v.AsEnum({"vtPageNo", "vtPageCount", "vtPageNoDesc", "vtPageSetDesc",
                                                                  "vtPrintDateTime", "vtDate", "vtTime", "vtDateTime"})));
                })
      .Property("DisplayFormat", [](TppSystemVariable* c, V v, C) { c->SetDisplayFormat(v.AsString()); })
      .Register();
  Component<TppImage>("TppImage")
      .Property("Stretch", [](TppImage* c, V v, C) { c->SetStretch(v.AsBoolean()); })
      .Property("MaintainAspectRatio", [](TppImage* c, V v, C) { c->SetMaintainAspectRatio(v.AsBoolean()); })
      .Property("Center", [](TppImage* c, V v, C) { c->SetCenter(v.AsBoolean()); })
      .Property("Picture.Data", [](TppImage* c, V v, C) { c->SetPicture(ResourcePicture(v)); })
      .Register();
  Component<TppLine>("TppLine")
      .Property("Position",
                [](TppLine* c, V v, C) {
                  c->SetPosition(static_cast<TppLinePosition>(v.AsEnum({"lpTop", "lpBottom", "lpLeft", "lpRight"})));
                })
      .Property("Weight", [](TppLine* c, V v, C) { c->SetWeight(static_cast<double>(v.AsFloat())); })
      .Property("Pen.Color", [](TppLine* c, V v, C) { c->SetPenColor(ResourceColor(v)); })
      .Ignore({"Pen.Style", "Pen.Width", "Style"})
      .Register();
  // TppShape and TppRegion load through the same template and property names.
  ShapeClass<TppShape>("TppShape");
  ShapeClass<TppRegion>("TppRegion");
  // Only Checked is loaded for this checkbox; its caption, boolean texts and style are skipped.
  Component<TmyCheckBox>("TmyCheckBox")
      .Property("Checked", [](TmyCheckBox* c, V v, C) { c->SetChecked(v.AsBoolean()); })
      .Ignore({"Caption", "BooleanFalse", "BooleanTrue", "CheckBoxColor", "Style"})
      .Register();

  // Every band kind gets the same property set from BandClass.
  BandClass<TppHeaderBand>("TppHeaderBand");
  BandClass<TppTitleBand>("TppTitleBand");
  BandClass<TppDetailBand>("TppDetailBand");
  BandClass<TppSummaryBand>("TppSummaryBand");
  BandClass<TppFooterBand>("TppFooterBand");
  BandClass<TppGroupHeaderBand>("TppGroupHeaderBand");
  BandClass<TppGroupFooterBand>("TppGroupFooterBand");
  // Groups load their break name, NewPage and KeepTogether, and they attach to their parent the
  // same way bands do.
  TClassRegistration<TppGroup>("TppGroup", "TComponent")
      .Creatable()
      .Property("BreakName", [](TppGroup* g, V v, C) { g->SetBreakName(v.AsString()); })
      .Property("NewPage", [](TppGroup* g, V v, C) { g->SetNewPage(v.AsBoolean()); })
      .Property("KeepTogether", [](TppGroup* g, V v, C) { g->SetKeepTogether(v.AsBoolean()); })
      .SetParent([](TppGroup* g, TComponent* parent) { g->SetParentComponent(parent); })
      .Ignore({"BreakType", "OutlineSettings.CreateNode", "OutlineSettings.Enabled", "UserName", "DataPipeline",
               "DataPipelineName", "GroupFileSettings.NewFile", "GroupFileSettings.EmailFile", "ReprintOnSubsequentPage",
               "ResetPageNo", "NewColumn", "HeaderForOrphanedFooter", "NewPageThreshold", "KeepTogetherBands"})
      .Register();

  // The report loads its pipeline, output device settings, pass mode, print events and printer
  // setup. Each PrinterSetup size has a millimetre form and a thousandths form that write the same
  // field.
  TClassRegistration<TppReport>("TppReport", "TComponent")
      .Creatable()
      .Property("DataPipeline",
                [](TppReport* r, V v, C ctx) {
                  ctx.Reference<TppDataPipeline>(v, [r](TppDataPipeline* p) { r->SetDataPipeline(p); });
                })
      .Property("DeviceType", [](TppReport* r, V v, C) { r->SetDeviceType(v.AsString()); })
      .Property("TextFileName", [](TppReport* r, V v, C) { r->SetTextFileName(v.AsString()); })
      .Property("ShowPrintDialog", [](TppReport* r, V v, C) { r->SetShowPrintDialog(v.AsBoolean()); })
      .Property("AllowPrintToFile", [](TppReport* r, V v, C) { r->SetAllowPrintToFile(v.AsBoolean()); })
      .Property("DefaultFileDeviceType", [](TppReport* r, V v, C) { r->SetDefaultFileDeviceType(v.AsString()); })
      .Property("PassSetting",
                [](TppReport* r, V v, C) {
                  // psOnePass is 0 and psTwoPass is 1 in the cast to TppPassSetting.
                  r->SetPassSetting(static_cast<TppPassSetting>(v.AsEnum({"psOnePass", "psTwoPass"})));
                })
      .Property("BeforePrint", [](TppReport* r, V v, C ctx) { r->BeforePrint = ctx.Handler<TNotifyEvent>(v); })
      .Property("AfterPrint", [](TppReport* r, V v, C ctx) { r->AfterPrint = ctx.Handler<TNotifyEvent>(v); })
      .Property("PrinterSetup.PaperName", [](TppReport* r, V v, C) { r->PrinterSetup().PaperName = v.AsString(); })
      .Property("PrinterSetup.PrinterName", [](TppReport* r, V v, C) { r->PrinterSetup().PrinterName = v.AsString(); })
      .Property("PrinterSetup.DocumentName", [](TppReport* r, V v, C) { r->PrinterSetup().DocumentName = v.AsString(); })
      .Property("PrinterSetup.Copies", [](TppReport* r, V v, C) { r->PrinterSetup().Copies = static_cast<int>(v.AsInteger()); })
      .Property("PrinterSetup.Orientation",
                [](TppReport* r, V v, C) {
                  // poPortrait is 0 and poLandscape is 1 in the cast to TppOrientation.
                  r->PrinterSetup().Orientation = static_cast<TppOrientation>(v.AsEnum({"poPortrait", "poLandscape"}));
                })
      .Property("PrinterSetup.PaperWidth", [](TppReport* r, V v, C) { r->PrinterSetup().PaperWidth = Mm(v); })
      .Property("PrinterSetup.PaperHeight", [](TppReport* r, V v, C) { r->PrinterSetup().PaperHeight = Mm(v); })
      .Property("PrinterSetup.mmPaperWidth", [](TppReport* r, V v, C) { r->PrinterSetup().PaperWidth = Thousandths(v); })
      .Property("PrinterSetup.mmPaperHeight", [](TppReport* r, V v, C) { r->PrinterSetup().PaperHeight = Thousandths(v); })
      .Property("PrinterSetup.MarginTop", [](TppReport* r, V v, C) { r->PrinterSetup().MarginTop = Mm(v); })
      .Property("PrinterSetup.MarginBottom", [](TppReport* r, V v, C) { r->PrinterSetup().MarginBottom = Mm(v); })
      .Property("PrinterSetup.MarginLeft", [](TppReport* r, V v, C) { r->PrinterSetup().MarginLeft = Mm(v); })
      .Property("PrinterSetup.MarginRight", [](TppReport* r, V v, C) { r->PrinterSetup().MarginRight = Mm(v); })
      .Property("PrinterSetup.mmMarginTop", [](TppReport* r, V v, C) { r->PrinterSetup().MarginTop = Thousandths(v); })
      .Property("PrinterSetup.mmMarginBottom", [](TppReport* r, V v, C) { r->PrinterSetup().MarginBottom = Thousandths(v); })
      .Property("PrinterSetup.mmMarginLeft", [](TppReport* r, V v, C) { r->PrinterSetup().MarginLeft = Thousandths(v); })
      .Property("PrinterSetup.mmMarginRight", [](TppReport* r, V v, C) { r->PrinterSetup().MarginRight = Thousandths(v); })
      .Ignore(kIgnoredReport)
      .Register();

  PipelineClass<TppDBPipeline>("TppDBPipeline");
  // The second name reuses the TppDBPipeline class and its property set, so layouts that use
  // either class name load the same pipeline.
  PipelineClass<TppDBPipeline>("TppBDEPipeline");
  // Field declarations attach to nothing, because the parent hook is empty, and every listed field
  // setting is skipped, so loading one only creates the object.
  TClassRegistration<TppField>("TppField", "TComponent")
      .Creatable()
      .SetParent([](TppField*, TComponent*) {})
      .Ignore({"FieldAlias", "FieldName", "FieldLength", "DisplayWidth", "Position", "DataType", "Searchable",
               "Sortable", "TableName", "Linkable", "IsDetail"})
      .Register();

  // The viewer registers with TWinControl as its base, unlike the report classes.
  TClassRegistration<TppViewer>("TppViewer", "TWinControl")
      .Creatable()
      .Property("Report",
                [](TppViewer* w, V v, C ctx) { ctx.Reference<TppReport>(v, [w](TppReport* r) { w->SetReport(r); }); })
      .Property("ZoomSetting",
                [](TppViewer* w, V v, C) {
                  w->SetZoomSetting(static_cast<TppZoomSetting>(v.AsEnum({"zsWholePage", "zsPageWidth", "zsPercentage"})));
                })
      .Property("ZoomPercentage",
                [](TppViewer* w, V v, C) {
                  // The zoom setting is read before SetZoomPercentage and restored after it.
                  // Whatever that call does to the setting, loading ZoomPercentage leaves
                  // ZoomSetting as it was.
                  TppZoomSetting keep = w->ZoomSetting();
                  w->SetZoomPercentage(static_cast<int>(v.AsInteger()));
                  w->SetZoomSetting(keep);
                })
      .Property("OnPageChange", [](TppViewer* w, V v, C ctx) { w->OnPageChange = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnStatusChange", [](TppViewer* w, V v, C ctx) { w->OnStatusChange = ctx.Handler<TNotifyEvent>(v); })
      .Ignore({"BevelOuter", "BorderStyle", "DeadSpace", "PageColor", "ScrollBarsVisible", "GridLines",
               "ZoomPercentageKeep", "OnPrintStateChange", "PageBorder.mmPadding"})
      .Register();
}

// A null image makes this a no-op, and a null or empty picture clears the image. Otherwise the
// picture's pixmap is converted to a QImage for SetPicture.
void ppAssignPicture(TppImage* image, const TPicture* picture) {
  if (!image) return;
  if (!picture || picture->Empty())
    image->ClearPicture();
  else
    image->SetPicture(picture->Pixmap().toImage());
}

// The layer's archive is linked whole into every binary that uses it, so this runs in each one
// and the classes reach the registry before the first resource loads.
static const bool ppReportLayerInstalled = [] {
  // Hands RegisterReportClasses to AddClassRegistrar and makes PrintDialogThroughUi the print
  // dialog for report print requests.
  AddClassRegistrar(&RegisterReportClasses);
  ppSetPrintDialog(&PrintDialogThroughUi);
  return true;
}();
