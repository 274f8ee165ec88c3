/*
 * Reads a laid-out page set: it lists a page's text items in reading order, turns an item's source
 * index into its name, and gathers the items on every page that came from one named source.
 */
#include "report/Page.h"

#include <algorithm>

std::vector<const TppPageItem*> TppPageSet::Texts(int pageIndex) const {
  std::vector<const TppPageItem*> out;
  for (const TppPageItem& it : pages.at(pageIndex).items)
    if (it.kind == TppItemKind::Text) out.push_back(&it);
  std::stable_sort(out.begin(), out.end(), [](const TppPageItem* a, const TppPageItem* b) {
    // Items whose y values differ by less than 0.5 count as one line and are ordered by tx, e.g. y
    // 10.0 and 10.3 compare only by tx.
    if (a->y + 0.5f < b->y) return true;
    if (b->y + 0.5f < a->y) return false;
    return a->tx < b->tx;
  });
  return out;
}

const String& TppPageSet::SourceOf(const TppPageItem& item) const {
  // The static empty String is what an out-of-range source index returns, e.g. -1.
  static const String none;
  return item.source >= 0 && item.source < static_cast<int>(sources.size()) ? sources[item.source] : none;
}

std::vector<std::pair<int, const TppPageItem*>> TppPageSet::ItemsOf(const String& componentName) const {
  std::vector<std::pair<int, const TppPageItem*>> out;
  int wanted = -1;
  // The loop does not stop at a match, so if two sources match, the later index wins.
  for (size_t i = 0; i < sources.size(); ++i)
    if (SameText(sources[i], componentName)) wanted = static_cast<int>(i);
  if (wanted < 0) return out;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const TppPageItem& it : pages[p].items)
      if (it.source == wanted) out.emplace_back(static_cast<int>(p), &it);
  return out;
}
