// The run's state: its devices (the console, the line device) and what the
// screen, keyboard and prompt-list services keep for the whole run. A test
// makes a fresh one per script.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "services/console.h"
#include "services/line_device.h"
#include "services/prompt_list.h"
#include "terminal/reading_order.h"
#include "vocabulary/code_page.h"
#include "vocabulary/list_page.h"
#include "vocabulary/screen.h"

namespace qlix {

enum class OutputPath { kDirect, kBios, kDos };

struct RunState {
  explicit RunState(Console& device, LineDevice* line_device = nullptr)
      : console(device), lines(line_device) {}

  Console& console;   // shows the screen, gives the keys
  LineDevice* lines;  // in the line mode, where the menu is written and answered
  Screen screen;      // what the screen holds
  static constexpr uint8_t kStandardAtStart = 0x07;
  static constexpr uint8_t kEnhancedAtStart = 0x70;

  uint8_t standard_colour = kStandardAtStart;  // attribute of all writing, clearing and boxes
  uint8_t enhanced_colour = kEnhancedAtStart;  // attribute of the highlighted prompt
  OutputPath output_path = OutputPath::kDirect;
  // The person's own measure for every timeout (QLIX_TIMEOUT_FACTOR): 0
  // turns them off, 1 leaves them as the script sets them.
  int timeout_factor = 1;
  // The least a running timeout gives a person (0: none): in the line mode,
  // time to hear the menu and answer.
  int least_timeout_seconds = 0;
  // The code page that script lines which are not UTF-8 are read in.
  const CodePageTable* code_page = &Cp437Page();
  PromptList prompts;  // the menu's prompts in definition order
  // The list's page, from the LIST statement on; null without one.
  std::unique_ptr<ListPage> list;
};

}  // namespace qlix
