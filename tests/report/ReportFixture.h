/*
 * Builds reports in memory for the tests: SetUp creates a report bound to a memory pipeline, and
 * the builders create bands, groups and components owned by owner, attach them to the report, a
 * group or a band, and return them for further settings; TextsOf reads back what generation laid
 * out. SetUp must run before any builder, since each uses report and owner.
 */
#pragma once
// Small report builders shared by the report tests: everything in memory, no resources.
#include <gtest/gtest.h>

#include <memory>

#include "report/Report.h"

struct ReportFixture : ::testing::Test {
  // Every builder passes this as owner and nothing deletes the components, so their lifetime ends
  // with the fixture's owner.
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  TppReport* report = nullptr;
  TppMemoryPipeline* pipe = nullptr;

  void SetUp() override {
    report = new TppReport(owner.get());
    report->SetName("ppReport");
    pipe = new TppMemoryPipeline(owner.get());
    pipe->SetName("ppPipeline");
    report->SetDataPipeline(pipe);
  }

  template <class B>
  B* AddBand(const String& name, double height) {
    auto* b = new B(owner.get());
    b->SetName(name);
    b->SetHeight(height);
    b->SetReport(report);
    return b;
  }

  TppGroup* AddGroup(const String& name, const String& field) {
    auto* g = new TppGroup(owner.get());
    g->SetName(name);
    g->SetBreakName(field);
    g->SetReport(report);
    return g;
  }

  template <class B>
  B* AddGroupBand(TppGroup* g, const String& name, double height) {
    auto* b = new B(owner.get());
    b->SetName(name);
    b->SetHeight(height);
    b->SetGroup(g);
    return b;
  }

  template <class C>
  C* Add(TppBand* band, const String& name, double left, double top, double width, double height = 4) {
    auto* c = new C(owner.get());
    c->SetName(name);
    c->SetLeft(left);
    c->SetTop(top);
    c->SetWidth(width);
    c->SetHeight(height);
    c->SetBand(band);
    return c;
  }

  TppLabel* Label(TppBand* band, const String& name, const String& caption, double left, double top) {
    auto* l = Add<TppLabel>(band, name, left, top, 40);
    l->SetCaption(caption);
    return l;
  }

  TppDBText* Text(TppBand* band, const String& name, const String& field, double left, double top) {
    auto* t = Add<TppDBText>(band, name, left, top, 30);
    t->SetDataField(field);
    return t;
  }

  // A null reset group makes the calc run over the whole report, as the summary totals use it.
  TppDBCalc* Sum(TppBand* band, const String& name, const String& field, TppGroup* reset, double left, double top) {
    auto* c = Add<TppDBCalc>(band, name, left, top, 30);
    c->SetDataField(field);
    c->SetResetGroup(reset);
    return c;
  }

  // The texts a component produced, page by page (page index, text).
  std::vector<std::pair<int, String>> TextsOf(const String& name) const {
    std::vector<std::pair<int, String>> out;
    // Only text items are kept, so lines, shapes or images of the same name are left out.
    for (auto& [page, item] : report->Pages().ItemsOf(name))
      if (item->kind == TppItemKind::Text) out.emplace_back(page, item->text);
    return out;
  }
};
