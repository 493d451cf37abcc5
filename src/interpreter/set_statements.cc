#include "interpreter/interpreter.h"
#include "services/screen_services.h"

namespace qlix {
namespace {

constexpr int32_t kLongestTimeoutSeconds = 86400;

// 0 or less: no timeout; more than a day counts as a day.
int TimeoutSeconds(int32_t setting) {
  if (setting <= 0) return 0;
  return setting > kLongestTimeoutSeconds ? kLongestTimeoutSeconds : setting;
}

}  // namespace

Outcome RunSetStatement(Interpreter& in) {
  Services& s = in.services;
  const LineDecision& d = in.decision;
  switch (d.statement) {
    case Statement::kColourToStart: s.standard_colour = in.start_colour; break;
    case Statement::kColour: s.standard_colour = static_cast<uint8_t>(d.setting); break;
    case Statement::kEnhancedColour: s.enhanced_colour = static_cast<uint8_t>(d.setting); break;
    case Statement::kCursorOff: HideCursor(s); break;
    case Statement::kCursorOn: ShowCursor(s); break;
    case Statement::kOutputBios: SelectOutputPath(s, OutputPath::kBios); break;
    case Statement::kOutputDos: SelectOutputPath(s, OutputPath::kDos); break;
    case Statement::kOutputDirect: SelectOutputPath(s, OutputPath::kDirect); break;
    case Statement::kTimeout: s.timeout_seconds = TimeoutSeconds(d.setting); break;
    case Statement::kDefault: in.choice = static_cast<int16_t>(d.setting); break;
    default: break;  // no setting: decided as a syntax error before it comes here
  }
  return Outcome{};
}

}  // namespace qlix
