// How the screen maps onto a device this time: one to one, or fitted to a
// device smaller than the screen, and whether the whole device must be drawn
// anew. The one decision for the terminal renderer and the Windows console.
#pragma once

#include "terminal/screen_fit.h"
#include "vocabulary/screen.h"

namespace qlix {

struct DeviceMapping {
  Layout layout;              // where each model row and column shows
  ScreenChanges changes;      // the clears and scrolls since the last look
  bool fitted = false;        // fitted now, or a moment ago: drawn through the layout
  bool redraw_whole = false;  // the whole device is cleared and every cell drawn
};

class DeviceMap {
 public:
  // The mapping of `screen` onto a device of `rows` by `columns` whose model
  // row 0 is at `origin`; `redraw_asked` asks for a whole drawing as well.
  // Whenever the map changes, or the model cleared or scrolled while fitted
  // (or just back to one to one), the whole device is drawn from the model.
  DeviceMapping Update(const Screen& screen, int rows, int columns, int origin, bool redraw_asked) {
    DeviceMapping m;
    m.layout = fit_.Fit(screen, rows, columns, origin, screen.highlight);
    m.changes = seen_.Advance(screen);
    bool was_mapped = mapped_;
    mapped_ = !m.layout.identity;
    m.fitted = was_mapped || mapped_;
    m.redraw_whole = m.fitted && (!was_mapped || !mapped_ || m.layout != layout_ ||
                                  m.changes.cleared || m.changes.scrolled > 0 || redraw_asked);
    layout_ = m.layout;
    return m;
  }
  bool mapped() const { return mapped_; }
  const Layout& layout() const { return layout_; }

 private:
  ScreenFit fit_;
  Layout layout_;
  bool mapped_ = false;
  ScreenGeneration seen_;  // the clears and scrolls already on the device
};

}  // namespace qlix
