// Windows and reports read a resource's fonts and pictures with the same readers: the same text
// gives a window's control and a report's component the same font, the same picture data gives a
// window's image and a report's image the same picture, and both refuse the same bad values.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "report/Report.h"
#include "ui/ExtCtrls.h"
#include "ui/Registry.h"
#include "ui/StdCtrls.h"

namespace {

// Root class with nothing registered but its name, so the tests reach the loaded components
// through FindComponent.
class TReaderWindow : public TComponent {
 public:
  using TComponent::TComponent;
  String ClassName() const override { return "TReaderWindow"; }
};
const bool registered = TClassRegistration<TReaderWindow>("TReaderWindow", "TComponent").Register();

// An 8 by 4 blue image saved in the given Qt format, such as "PNG" or "BMP", returned as the raw
// file bytes.
QByteArray Encoded(const char* format) {
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  image.save(&buf, format);
  return bytes;
}
// A length byte followed by the name: "TBitmap" becomes the byte 7 and its seven letters, the
// class-name prefix used by two of the picture forms below.
QByteArray ClassName(const char* name) { return QByteArray(1, static_cast<char>(qstrlen(name))) + name; }
// Puts the byte count of rest in front as four bytes, lowest first, so 300 bytes give 2C 01 00 00.
QByteArray Size32(const QByteArray& rest) {
  const auto n = static_cast<uint32_t>(rest.size());
  const char b[4] = {char(n & 0xFF), char(n >> 8 & 0xFF), char(n >> 16 & 0xFF), char(n >> 24 & 0xFF)};
  return QByteArray(b, 4) + rest;
}

// A window's image and a report's image with the same picture data (hexadecimal).
String Pictures(const QByteArray& data) {
  const String hex = data.toHex().toUpper().toStdString();
  // Each object holds exactly one Picture.Data block; the refusal test relies on this to find and
  // replace the other image's data.
  return "object W: TReaderWindow\n"
         "  object Image1: TImage\n    Picture.Data = {" + hex + "}\n  end\n"
         "  object ppReport1: TppReport\n    object ppHeaderBand1: TppHeaderBand\n"
         "      object ppImage1: TppImage\n        Picture.Data = {" + hex + "}\n      end\n"
         "    end\n  end\n"
         "end\n";
}

// A window's label and a report's label with the same font settings.
String Fonts(const String& settings) {
  // settings is inserted as given under both labels, so each of its lines must bring its own
  // indent and newline.
  return "object W: TReaderWindow\n"
         "  object Label1: TLabel\n" + settings + "  end\n"
         "  object ppReport1: TppReport\n    object ppHeaderBand1: TppHeaderBand\n"
         "      object ppLabel1: TppLabel\n" + settings + "      end\n"
         "    end\n  end\n"
         "end\n";
}

// form names the test instance; data is what goes, hex-encoded, into both Picture.Data blocks.
struct PictureCase {
  const char* form;
  QByteArray data;
};

class PictureForms : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureForms, WindowAndReportImagesTakeTheSamePicture) {
  ASSERT_TRUE(registered);
  TReaderWindow w(nullptr);
  LoadResourceText(&w, "Pictures.dfm", Pictures(GetParam().data));
  auto* image = dynamic_cast<TImage*>(w.FindComponent("Image1"));
  auto* ppImage = dynamic_cast<TppImage*>(w.FindComponent("ppImage1"));
  ASSERT_TRUE(image && ppImage);
  // The window image's picture is read through Width and Height and the report image's through its
  // size; both must come out 8 by 4.
  EXPECT_EQ(image->Picture()->Width(), 8);
  EXPECT_EQ(image->Picture()->Height(), 4);
  EXPECT_EQ(ppImage->Picture().size(), QSize(8, 4));
}

// The same image as a bare PNG or BMP file, behind a class name, behind a class name and a byte
// count, or behind a byte count alone. The form strings serve as the instance names.
INSTANTIATE_TEST_SUITE_P(
    StreamedForms, PictureForms,
    ::testing::Values(PictureCase{"PngFile", Encoded("PNG")}, PictureCase{"BmpFile", Encoded("BMP")},
                      PictureCase{"ClassNameThenFile", ClassName("TPngImage") + Encoded("PNG")},
                      PictureCase{"ClassNameSizeThenFile", ClassName("TBitmap") + Size32(Encoded("BMP"))},
                      PictureCase{"SizeThenFile", Size32(Encoded("BMP"))}),
    [](const auto& info) { return String(info.param.form); });

TEST(ResourceReaders, EmptyPictureDataLeavesBothImagesEmpty) {
  TReaderWindow w(nullptr);
  // Empty braces load without error and leave both pictures empty.
  LoadResourceText(&w, "Pictures.dfm", Pictures(QByteArray()));
  EXPECT_TRUE(dynamic_cast<TImage*>(w.FindComponent("Image1"))->Picture()->Empty());
  EXPECT_TRUE(dynamic_cast<TppImage*>(w.FindComponent("ppImage1"))->Picture().isNull());
}

TEST(ResourceReaders, UnreadablePictureDataIsRefusedByBothNamingTheComponent) {
  // Four kinds of unreadable data: bytes of no picture format, a class name and size before
  // garbage, a class name with nothing after it, and a zero byte count with no file.
  for (const QByteArray& bad : {QByteArray("not a picture"), ClassName("TBitmap") + Size32("garbage"),
                                ClassName("TPngImage"), Size32(QByteArray())}) {
    SCOPED_TRACE(bad.toHex().toStdString());
    for (const char* component : {"Image1", "ppImage1"}) {
      const String other = String(component) == "Image1" ? "ppImage1" : "Image1";
      // The other image gets good data, so the error can only come from this one.
      String text = Pictures(bad);
      // A PNG that both readers accept, put into the other image's braces.
      const String good = Encoded("PNG").toHex().toUpper().toStdString();
      // The first braces after the other image's object line are its own Picture.Data, since each
      // object has only one.
      const size_t at = text.find("object " + other);
      const size_t open = text.find('{', at), close = text.find('}', open);
      // Replaces only what lies between the braces and keeps both braces.
      text.replace(open + 1, close - open - 1, good);
      TReaderWindow w(nullptr);
      try {
        LoadResourceText(&w, "Pictures.dfm", text);
        ADD_FAILURE() << component << " took unreadable picture data";
      } catch (const EResourceError& e) {
        // The message must contain "component " followed by the name of the image that got the bad
        // data.
        EXPECT_NE(String(e.what()).find(String("component ") + component), String::npos) << e.what();
      }
    }
  }
}

TEST(ResourceReaders, WindowAndReportLabelsTakeTheSameFont) {
  TReaderWindow w(nullptr);
  LoadResourceText(&w, "Fonts.dfm",
                   Fonts("    Font.Name = 'Courier New'\n    Font.Height = -16\n    Font.Style = [fsBold, fsUnderline]\n"
                         "    Font.Color = clRed\n    Font.Charset = DEFAULT_CHARSET\n    Font.Pitch = fpFixed\n"));
  const TFont* f = dynamic_cast<TLabel*>(w.FindComponent("Label1"))->Font();
  const TppFont& pf = dynamic_cast<TppLabel*>(w.FindComponent("ppLabel1"))->Font();
  EXPECT_EQ(f->Name(), "Courier New");
  EXPECT_EQ(pf.Name, "Courier New");
  // Font.Height = -16 must read as size 12 in both the window's TFont and the report's TppFont.
  EXPECT_EQ(f->Size(), 12);
  EXPECT_DOUBLE_EQ(pf.Size, 12.0);
  EXPECT_EQ(f->Style(), TFontStyles(fsBold | fsUnderline));
  // Only fsBold and fsUnderline were listed, so Italic and StrikeOut must stay off in the report
  // font.
  EXPECT_TRUE(pf.Bold && pf.Underline && !pf.Italic && !pf.StrikeOut);
  EXPECT_EQ(f->Color(), clRed);
  EXPECT_EQ(pf.Color, clRed);
}

TEST(ResourceReaders, FontSizesOutOfRangeAreRefusedByBoth) {
  // Sizes and heights outside what the readers take, a style name neither reader knows, and a font
  // name without quotes.
  for (const char* setting : {"Font.Size = 0", "Font.Size = -3", "Font.Size = 100000", "Font.Height = 0",
                              "Font.Height = -2147483647", "Font.Style = [fsBlink]", "Font.Name = Arial"}) {
    SCOPED_TRACE(setting);
    TReaderWindow w(nullptr);
    try {
      LoadResourceText(&w, "Fonts.dfm", Fonts(String("    ") + setting + "\n"));
      ADD_FAILURE() << "accepted";
    } catch (const EResourceError& e) {
      // The window's label comes first in the resource; the report's reads the same way.
      EXPECT_NE(String(e.what()).find("component Label1"), String::npos) << e.what();
    }
    // Second load, where only the report's label keeps the setting.
    TReaderWindow r(nullptr);
    String reportOnly = Fonts(String("    ") + setting + "\n");
    // Removes the window label's copy, which is found first: four spaces, the setting and the
    // newline. For example, "Font.Size = 0" has 13 characters, so 18 are removed.
    reportOnly.erase(reportOnly.find("    " + String(setting)), String(setting).size() + 5);
    try {
      LoadResourceText(&r, "Fonts.dfm", reportOnly);
      ADD_FAILURE() << "the report accepted";
    } catch (const EResourceError& e) {
      // With the window's label clean, the report's label must be named instead.
      EXPECT_NE(String(e.what()).find("component ppLabel1"), String::npos) << e.what();
    }
  }
}

}  // namespace
