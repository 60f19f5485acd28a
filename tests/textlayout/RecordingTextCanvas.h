/*
 * Implements the text canvas interface for tests by recording calls instead of painting. Each
 * text, fill or clipped blank becomes one entry of Draws. Clip rectangles and offsets go to Clips
 * and Offsets, and openClips counts BeginClip calls not yet matched by EndClip. Visibility is
 * judged against the public Visible rectangle, which a test can move.
 */
#pragma once
// A canvas that records what is drawn on it, for the drawing tests.
#include <string>
#include <vector>

#include "Ruk/UI/TextLayout/TextCanvas.h"

struct TRecordedDraw {
  std::string What;  // "text", "fill" or "blank"
  std::u16string Characters;
  TRukRect Rect;
  TRukColor Color = clNone;
  TRukColor Fill = clNone;
  TRukTextFont Font;
};

class TRecordingTextCanvas : public IRukTextCanvas {
 public:
  explicit TRecordingTextCanvas(TRukTextFont font) : font_(std::move(font)) {}

  const TRukTextFont& Font() const override { return font_; }
  IRukTextMeasurer& Measurer() override { return measurer_; }
  // A rect is visible when its intersection with Visible is non-empty, so moving Visible away from
  // the layout makes every rect invisible.
  bool RectVisible(const TRukRect& rect) override { return !rect.Intersected(Visible).IsEmpty(); }
  bool BeginClip(const TRukRect& rect, TRukPoint offset) override {
    Clips.push_back(rect);
    Offsets.push_back(offset);
    ++openClips;
    // The clip is recorded and counted even when it lies outside Visible; the return value only
    // says whether anything inside it could show.
    return RectVisible(rect);
  }
  void EndClip() override { --openClips; }
  uint32_t ColorToRGB(TRukColor color) override {
    return rukIsSystemColor(color) ? rukDefaultSystemColorRGB(rukSystemColorIndex(color)) : uint32_t(color);
  }
  void DrawCharacters(const TRukTextFont& font, const TRukRect& rect, std::u16string_view characters,
                      std::span<const int> widths, TRukColor color, TRukColor fill) override {
    Draws.push_back({"text", std::u16string(characters), rect, color, fill, font});
  }
  void FillRect(const TRukRect& rect, TRukColor color) override {
    // A fill has no characters and no text colour: its colour goes in Fill, and the canvas's own
    // font is stored.
    Draws.push_back({"fill", u"", rect, clNone, color, font_});
  }
  void DrawClippedBlank(const TRukTextFont& font, const TRukRect& rect, TRukColor color) override {
    Draws.push_back({"blank", u" ", rect, color, clNone, font});
  }

  TRukRect Visible{0, 0, 1000, 1000};
  std::vector<TRecordedDraw> Draws;
  std::vector<TRukRect> Clips;
  std::vector<TRukPoint> Offsets;
  int openClips = 0;

 private:
  TRukTextFont font_;
  TRukFixedPitchMeasurer measurer_;
};
