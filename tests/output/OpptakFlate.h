#pragma once
// A drawing target that records every call, for tests of page procedures.
// Text is measured as if each character were 0.6 em wide and a line 1.2 em
// high, so positions that depend on text size are predictable.
#include <string>
#include <vector>

#include "output/tegneflate.h"

class OpptakFlate : public TegneFlate {
 public:
  struct Op {
    std::string kind;          // "line", "rect", "roundrect", "ellipse", "arc", "polygon", "text"
    std::vector<int> v;        // the coordinates as given
    std::vector<TegnePunkt> points;
    std::string text;
    TegnePenn pen;
    TegnePensel brush;
    TegneFont font;
  };

  // A paper target of the given size in device units (e.g. A4 at 10 per mm),
  // or the preview (paper = false) at 96 dpi.
  OpptakFlate(bool paper = false, int w = 0, int h = 0, double dpi = 96)
      : paper_(paper), w_(w), h_(h), dpi_(dpi) {}

  bool IsPaper() const override { return paper_; }
  int PageWidth() const override { return w_; }
  int PageHeight() const override { return h_; }
  double Dpi() const override { return dpi_; }

  void SetPen(const TegnePenn& p) override { pen = p; }
  void SetBrush(const TegnePensel& b) override { brush = b; }
  void SetFont(const TegneFont& f) override { font = f; }

  void Line(int x1, int y1, int x2, int y2) override { add("line", {x1, y1, x2, y2}); }
  void Rectangle(int x1, int y1, int x2, int y2) override { add("rect", {x1, y1, x2, y2}); }
  void RoundRect(int x1, int y1, int x2, int y2, int r) override { add("roundrect", {x1, y1, x2, y2, r}); }
  void Ellipse(int x1, int y1, int x2, int y2) override { add("ellipse", {x1, y1, x2, y2}); }
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    add("arc", {x1, y1, x2, y2, x3, y3, x4, y4});
  }
  void Polygon(const std::vector<TegnePunkt>& p) override {
    add("polygon", {});
    ops.back().points = p;
  }
  void Text(int x, int y, const std::string& s) override {
    add("text", {x, y});
    ops.back().text = s;
  }
  int TextWidth(const std::string& s) override {
    int chars = 0;
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;  // UTF-8 characters
    return static_cast<int>(chars * font.pixelSize * 0.6);
  }
  int TextHeight(const std::string&) override { return static_cast<int>(font.pixelSize * 1.2); }

  // The recorded texts, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const Op& o : ops)
      if (o.kind == "text") t.push_back(o.text);
    return t;
  }
  const Op* FindText(const std::string& s) const {
    for (const Op& o : ops)
      if (o.kind == "text" && o.text == s) return &o;
    return nullptr;
  }

  std::vector<Op> ops;
  TegnePenn pen;
  TegnePensel brush;
  TegneFont font;

 private:
  void add(const char* kind, std::vector<int> v) {
    ops.push_back({kind, std::move(v), {}, {}, pen, brush, font});
  }
  bool paper_;
  int w_, h_;
  double dpi_;
};
