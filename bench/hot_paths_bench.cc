// The hot paths of a run, on the device-free model: reading and normalising
// lines, the dispatch, writing text with scrolling, and the terminal
// renderer's diff of a full screen.
#include <benchmark/benchmark.h>

#include <string>

#include "interpreter/interpreter.h"
#include "invocation/run.h"
#include "script/script_reader.h"
#include "services/screen_services.h"
#include "support/memory_console.h"
#include "terminal/terminal_renderer.h"

namespace {

// Serves one text a fixed number of times from memory, so no file reading enters the timings; once
// the copies are used up, Read returns 0.
class RepeatingSource : public qlix::ByteSource {
 public:
  RepeatingSource(std::string text, std::size_t repeats) : text_(std::move(text)), left_(repeats) {}
  long Read(char* buffer, std::size_t size) override {
    std::size_t n = 0;
    // Only whole copies go into the buffer, so no position within the text has to be kept between
    // calls. The 45-byte line below fits twice into 100 bytes: 90 are returned and 10 stay unused.
    // The text must therefore fit the caller's buffer, as a smaller one gets 0 even while copies
    // are left.
    while (left_ > 0 && n + text_.size() <= size) {
      text_.copy(buffer + n, text_.size());
      n += text_.size();
      --left_;
    }
    return static_cast<long>(n);
  }
  int Close() override { return 0; }

 private:
  std::string text_;
  std::size_t left_;
};

constexpr std::size_t kLines = 10000;

void ReadAndNormalise(benchmark::State& state) {
  for (auto _ : state) {
    // A source is used up by one pass, so each iteration builds a new one with its reader, and
    // that setup is part of the measured time.
    RepeatingSource source("   @ 10,20 SAY 'text at a place' && comment\r\n", kLines);
    qlix::ScriptReader reader(source);
    std::string_view line;
    qlix::NormalisedLine normalised;
    while (!reader.AtEnd() && reader.ReadLine(line)) qlix::Normalise(line, normalised);
    benchmark::DoNotOptimize(normalised);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLines));
}
BENCHMARK(ReadAndNormalise);

void Dispatch(benchmark::State& state) {
  const char* lines[] = {
      "* comment",           "@ 10,20 SAY 'text'", "@ 2,2 TO 12,60 DOUBLE", "SET COLOR TO 31",
      "@ 5,5 CLEAR TO 8,40", "?? 'more'",          "SET COLOR TO 7",        "CLEA"};
  qlix::MemoryConsole console;
  qlix::RunState services(console);
  // With zero repeats the source is at its end from the start; the loop puts its lines straight
  // into interpreter.line instead.
  RepeatingSource source("", 0);
  qlix::ScriptReader reader(source);
  qlix::Interpreter interpreter(services, reader);
  std::size_t i = 0;
  for (auto _ : state) {
    // The 8 must match the number of entries in lines. Normalising is timed together with the
    // dispatch.
    qlix::Normalise(lines[i++ % 8], interpreter.line);
    benchmark::DoNotOptimize(qlix::RunLine(interpreter));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(Dispatch);

void WriteTextAndScroll(benchmark::State& state) {
  qlix::MemoryConsole console;
  qlix::RunState services(console);
  qlix::ClearScreen(services);
  std::string line(79, 'x');
  line += "\r\n";
  for (auto _ : state)
    qlix::WriteText(services, line);  // every line scrolls once the screen is full
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(WriteTextAndScroll);

void RenderFullScreenDiff(benchmark::State& state) {
  qlix::Screen screens[2];
  // The two screens differ in both character and attribute: the top left cell is 'A' with 0 in
  // one, 'B' with 1 in the other.
  for (int k = 0; k < 2; ++k)
    for (int r = 0; r < qlix::kScreenRows; ++r)
      for (int c = 0; c < qlix::kScreenColumns; ++c)
        screens[k].At(r, c) = qlix::Cell{static_cast<uint8_t>('A' + (r + c + k) % 26),
                                         static_cast<uint8_t>((r * 7 + c + k) & 0x7F), true};
  // Kept across iterations, since each frame is compared with the one before.
  qlix::TerminalRenderer renderer;
  std::string out;
  int k = 0;
  for (auto _ : state) {
    out.clear();
    renderer.Render(screens[k ^= 1], out);  // every cell differs from the last frame
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(
      static_cast<int64_t>(state.iterations() * qlix::kScreenRows * qlix::kScreenColumns));
}
BENCHMARK(RenderFullScreenDiff);

}  // namespace

BENCHMARK_MAIN();
