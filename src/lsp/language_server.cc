/*
 * Turns one JSON-RPC message body into the bodies to send back. LanguageServer::Handle parses the
 * body and hands it to a Session that lives for that one call; the Session picks a handler by
 * method name, updates the server's open texts, position encoding and shutdown and exit flags, and
 * appends what it sends to the caller's vector. Opening, changing or saving a document runs the
 * checker over its whole text and publishes the findings. Hover, code actions and completion read
 * the stored text, so the document must be open first. Byte offsets and the client's columns are
 * converted by the flag that initialize sets.
 */
#include "lsp/language_server.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "checker/checker.h"
#include "checker/finding_codes.h"
#include "checker/host_script.h"
#include "lsp/json_library.h"
#include "script/script_reader.h"
#include "vocabulary/byte_source.h"
#include "vocabulary/code_page.h"
#include "vocabulary/runtime_error.h"
#include "vocabulary/text.h"
#include "vocabulary/unicode.h"

namespace qlix::lsp {

using Json = nlohmann::json;

namespace {

// These values are reserved by JSON-RPC 2.0, and clients tell failures apart by them, so they must
// stay as they are.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;

// A member of an object, or null when there is none of that kind.
const Json* Member(const Json& object, const char* name) {
  // Reading a value of another kind as having no members lets callers chain lookups through params
  // of any shape. The pointer returned aims into `object` and is good only while that value lives
  // unchanged.
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}
std::optional<std::string> StringAt(const Json& object, const char* name) {
  const Json* j = Member(object, name);
  // The type is tested first because get throws on a mismatch; a member of the wrong type counts
  // as absent.
  if (!j || !j->is_string()) return std::nullopt;
  return j->get<std::string>();
}
std::optional<int64_t> IntegerAt(const Json& object, const char* name) {
  const Json* j = Member(object, name);
  // A number written as 3.0 is a float to the library and so counts as absent.
  if (!j || !j->is_number_integer()) return std::nullopt;
  return j->get<int64_t>();
}

// The lines of a text, each without its line end, as a run reads them.
std::vector<std::string_view> Lines(std::string_view text) {
  // The views aim into `text`, which must outlive them.
  std::vector<std::string_view> lines;
  const char* const end = text.data() + text.size();
  const char* start = text.data();
  for (const char* p = start; p != end;) {
    if (*p != '\r' && *p != '\n') {
      ++p;
      continue;
    }
    lines.emplace_back(start, static_cast<std::size_t>(p - start));
    p = start = SkipLineEnd(p, end);
  }
  // What follows the last line end is a line too, even when empty: "a\n" gives "a" and "", and an
  // empty text gives one empty line. The result therefore has at least one line.
  lines.emplace_back(start, static_cast<std::size_t>(end - start));
  return lines;
}

// The file name of a URI: what says whether it is a batch file or a shell script.
std::string NameOf(std::string_view uri) {
  std::size_t slash = uri.rfind('/');
  return std::string(slash == std::string_view::npos ? uri : uri.substr(slash + 1));
}

// The position of byte `byte` of a line, in UTF-16 code units or in bytes.
int64_t Character(std::string_view line, std::size_t byte, bool utf8) {
  // A byte past the end counts as the end of the line, so callers may pass a column that lies
  // beyond the text.
  byte = std::min(byte, line.size());
  if (utf8) return static_cast<int64_t>(byte);
  int64_t units = 0;
  for (std::size_t i = 0; i < byte;) {
    char32_t c = NextCharacter(line, i);
    // A character above U+FFFF is a surrogate pair in UTF-16. In a line of "a", a four-byte emoji
    // and "b", byte 5 is thus character 3: one unit for the "a" and two for the emoji.
    units += c > 0xFFFF ? 2 : 1;
  }
  return units;
}

// The byte of a position's character in a line.
std::size_t ByteOf(std::string_view line, int64_t character, bool utf8) {
  if (utf8)
    return static_cast<std::size_t>(
        std::clamp<int64_t>(character, 0, static_cast<int64_t>(line.size())));
  // The reverse of Character: whole characters are passed until the count is reached. A position
  // inside a surrogate pair lands after that character, and one past the end gives the line's
  // size.
  int64_t units = 0;
  std::size_t i = 0;
  while (i < line.size() && units < character) {
    char32_t c = NextCharacter(line, i);
    units += c > 0xFFFF ? 2 : 1;
  }
  return i;
}

// Both numbers count from 0 in the protocol, while findings count lines and columns from 1; the
// callers subtract.
Json Position(int64_t line, int64_t character) {
  return Json{{"line", line}, {"character", character}};
}

// A range within one line. The end is exclusive, so equal `from` and `to` make an empty range,
// which an edit uses as an insertion point.
Json Range(int64_t line, int64_t from, int64_t to) {
  return Json{{"start", Position(line, from)}, {"end", Position(line, to)}};
}

// The protocol's severities: 1 is error, 2 warning and 3 information, which takes whatever is
// neither of the first two.
int SeverityNumber(Finding::Severity severity) {
  return severity == Finding::Severity::kError     ? 1
         : severity == Finding::Severity::kWarning ? 2
                                                   : 3;
}

// A line number that a finding's text names ("on line 14"), or 0.
uint64_t NamedLine(std::string_view text) {
  std::size_t at = text.find("line ");
  while (at != std::string_view::npos) {
    std::size_t i = at + 5;
    uint64_t n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') n = n * 10 + (text[i++] - '0');
    if (n > 0) return n;
    at = text.find("line ", at + 5);
  }
  return 0;
}

// The help that Hover shows for the word under the cursor. The word must consist of letters only,
// since WordAt stops at any other character.
struct StatementWord {
  std::string_view word, description, example;
};
constexpr StatementWord kStatementWords[] = {
    {"SAY", "writes the text at row r, column c", "@ 2,10 SAY 'Main menu'"},
    {"PROMPT", "defines the next menu entry and draws it", "@ 4,20 PROMPT 'Edit'"},
    {"CLEAR", "blanks the rectangle in the standard colour", "@ 2,2 CLEAR TO 8,50"},
    {"TO", "draws a single-line box (DOUBLE: double lines)", "@ 2,10 TO 8,50 DOUBLE"},
    {"LIST", "makes rows r1 to r2, columns c1 to c2 a window over a list", "@ 2,4 LIST 22,60"},
    {"COUNTDOWN", "shows a timeout's seconds left in place of the first #",
     "@ 24,0 COUNTDOWN 'Edit in # s'"},
    {"MESSAGE", "gives the entry before it a message, shown while it is highlighted",
     "@ 23,0 MESSAGE 'Change the file'"},
    {"MENU", "lets the user pick an entry; ends with its number (255 after Esc)", "MENU"},
    {"COLOR", "the colour of later output, a PC text attribute", "SET COLOR TO 31"},
    {"ICOLOR", "the colour of the highlighted entry", "SET ICOLOR TO 112"},
    {"TIMEOUT", "a MENU that gets no key for n seconds picks the highlighted entry",
     "SET TIMEOUT TO 10"},
    {"DEFAULT", "the entry a later MENU starts on", "SET DEFAULT TO 2"},
    {"CLEA", "clears the screen", "CLEA"},
    {"QUIT", "ends Qlix with exit code 0", "QUIT"},
};

// Indexed by the colour number in a PC text attribute, so the order is fixed: the text colour uses
// all sixteen names, the background the first eight.
constexpr std::string_view kColourNames[] = {
    "black",     "blue",          "green",  "cyan",       "red",         "magenta",
    "brown",     "light grey",    "grey",   "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow", "white"};

}  // namespace

// One message's handling, with the server's state.
class Session {
 public:
  Session(LanguageServer& server, std::vector<std::string>& out) : s_(server), out_(out) {}

  void Handle(const Json& message) {
    const std::optional<std::string> method = StringAt(message, "method");
    const Json* id = Member(message, "id");
    // With neither a method nor an id there is nobody to address an error to, so such a message is
    // dropped like a response.
    if (!method) {
      if (!id || Member(message, "result") || Member(message, "error")) return;  // a response
      return Error(*id, kInvalidRequest, "a request without a method");
    }
    // Stands for absent params. As a named constant it keeps both arms of the choice below
    // lvalues, so `params` is bound by reference and a document's text in it is not copied.
    static const Json kNoParams = Json::object();
    const Json* params_found = Member(message, "params");
    const Json& params = params_found ? *params_found : kNoParams;
    const std::string& m = *method;
    if (m == "initialize") return Reply(id, Initialize(params));
    // Nothing to do for these. A request is answered before Handle returns, so a cancel finds no
    // work still running.
    if (m == "initialized" || m == "$/cancelRequest" || m == "$/setTrace") return;
    if (m == "shutdown") {
      // The flag only decides the exit status; messages that come after a shutdown are still
      // handled.
      s_.shut_down_ = true;
      return Reply(id, nullptr);
    }
    if (m == "exit") {
      // Only marks the end: the caller learns of it through Exited() and does the leaving.
      s_.exited_ = true;
      return;
    }
    if (m == "textDocument/didOpen" || m == "textDocument/didChange" ||
        m == "textDocument/didSave" || m == "textDocument/didClose")
      return DocumentChanged(m, params);
    if (m == "textDocument/hover" || m == "textDocument/codeAction" ||
        m == "textDocument/completion") {
      // Without an id the result could not be delivered, so the work is not begun.
      if (!id) return;
      const std::string* text = OpenDocument(params);
      if (!text) return Error(*id, kInvalidParams, "the document is not open");
      if (m == "textDocument/hover") return Reply(id, Hover(params, *text));
      if (m == "textDocument/codeAction") return Reply(id, CodeActions(params, *text));
      return Reply(id, Completion(params, *text));
    }
    // An unknown request must be answered, or its client would wait for it; an unknown
    // notification is ignored in silence.
    if (id) Error(*id, kMethodNotFound, "no such method: " + m);
  }

  // Public because LanguageServer::Handle also uses it, for messages that never reach a handler or
  // make one throw. `id` is JSON null when the request's own is not known.
  void Error(const Json& id, int code, std::string text) {
    Send(Json{{"jsonrpc", "2.0"},
              {"id", id},
              {"error", Json{{"code", code}, {"message", std::move(text)}}}});
  }

 private:
  void Send(const Json& message) { out_.push_back(OneLine(message)); }
  // A null `id` pointer marks a notification, which gets no reply. A `result` of JSON null is
  // still sent, as after shutdown or for a hover with nothing to show.
  void Reply(const Json* id, Json result) {
    if (id) Send(Json{{"jsonrpc", "2.0"}, {"id", *id}, {"result", std::move(result)}});
  }

  Json Initialize(const Json& params) {
    const Json* capabilities = Member(params, "capabilities");
    const Json* general = capabilities ? Member(*capabilities, "general") : nullptr;
    const Json* encodings = general ? Member(*general, "positionEncodings") : nullptr;
    // Reset first, so that an initialize without the offer returns to the protocol's default.
    s_.utf8_positions_ = false;
    if (encodings && encodings->is_array())
      for (const Json& e : *encodings)
        if (e.is_string() && e.get<std::string>() == "utf-8") s_.utf8_positions_ = true;
    // The encoding reported here must match the flag, since later positions are converted by it.
    // Sync kind 1 asks for the full text with each change, which DocumentChanged relies on when it
    // replaces the stored text.
    return Json{{"capabilities", Json{{"positionEncoding", s_.utf8_positions_ ? "utf-8" : "utf-16"},
                                      {"textDocumentSync", 1},
                                      {"hoverProvider", true},
                                      {"codeActionProvider", true},
                                      {"completionProvider", Json::object()}}},
                {"serverInfo", Json{{"name", "qlix"}}}};
  }

  static std::optional<std::string> UriOf(const Json& params) {
    const Json* document = Member(params, "textDocument");
    return document ? StringAt(*document, "uri") : std::nullopt;
  }

  // The pointer aims into the server's map and holds until the document is closed; the handlers
  // that use it change no documents.
  const std::string* OpenDocument(const Json& params) const {
    std::optional<std::string> uri = UriOf(params);
    if (!uri) return nullptr;
    auto it = s_.documents_.find(*uri);
    return it == s_.documents_.end() ? nullptr : &it->second;
  }

  void DocumentChanged(const std::string& method, const Json& params) {
    std::optional<std::string> uri = UriOf(params);
    if (!uri) return;
    if (method == "textDocument/didClose") {
      s_.documents_.erase(*uri);
      // An empty list makes the editor take down the marks of the closed document.
      return Publish(*uri, Json::array());
    }
    if (method == "textDocument/didOpen") {
      // Not null here, because UriOf has already found the URI inside this member.
      const Json* document = Member(params, "textDocument");
      std::optional<std::string> text = StringAt(*document, "text");
      if (!text) return;
      s_.documents_[*uri] = *text;
    } else if (method == "textDocument/didChange") {
      const Json* changes = Member(params, "contentChanges");
      if (!changes || !changes->is_array() || changes->empty()) return;
      // With full sync a change holds the whole text, so the last one in the list replaces those
      // before it.
      std::optional<std::string> text = StringAt(changes->back(), "text");
      // A change does not open a document: one for a URI that is not open is ignored.
      if (!text || s_.documents_.find(*uri) == s_.documents_.end()) return;
      s_.documents_[*uri] = *text;
    }
    // A save carries no text that is used here; it comes straight to this point and has the stored
    // text checked again.
    auto it = s_.documents_.find(*uri);
    if (it != s_.documents_.end()) Publish(*uri, Diagnostics(*uri, it->second));
  }

  // The client replaces its earlier diagnostics for the URI with these, so the list must be
  // complete each time, and an empty one clears them.
  void Publish(const std::string& uri, Json diagnostics) {
    Send(Json{{"jsonrpc", "2.0"},
              {"method", "textDocument/publishDiagnostics"},
              {"params", Json{{"uri", uri}, {"diagnostics", std::move(diagnostics)}}}});
  }

  Json Diagnostics(const std::string& uri, const std::string& text) {
    std::vector<std::string_view> lines = Lines(text);
    Json list = Json::array();
    TextSource bytes(text);
    // The whole of a line, its number counted from 1. A number past the last line gives an empty
    // range.
    auto line_range = [&](uint64_t number) {
      std::string_view line = number >= 1 && number <= lines.size() ? lines[number - 1] : "";
      return Range(static_cast<int64_t>(number) - 1, 0,
                   Character(line, line.size(), s_.utf8_positions_));
    };
    try {
      CheckScript(
          bytes, NameOf(uri),
          [&](const Finding& f) {
            std::string_view line = f.line >= 1 && f.line <= lines.size() ? lines[f.line - 1] : "";
            Json range = line_range(f.line);
            // Column 0 means that the finding has no column, and the whole line stays marked.
            // Otherwise the column is a byte counted from 1, and the range covers the one
            // character there: column 3 of "a é" is byte 2, the next character starts at byte 4,
            // and the range is 2 to 3 in UTF-16 or 2 to 4 in UTF-8. Past the end of the line both
            // ends fall on that end.
            if (f.column > 0) {
              std::size_t byte = f.column - 1;
              std::size_t next = byte;
              if (next < line.size()) NextCharacter(line, next);
              range =
                  Range(static_cast<int64_t>(f.line) - 1, Character(line, byte, s_.utf8_positions_),
                        Character(line, std::max(next, byte + 1), s_.utf8_positions_));
            }
            Json d{{"range", range},
                   {"severity", SeverityNumber(f.severity)},
                   {"code", std::string(f.code)},
                   {"source", "qlix"},
                   {"message", f.text}};
            // The number comes from free text, so it is used only if the document has such a line;
            // a link to the finding's own line would tell nothing new.
            if (uint64_t other = NamedLine(f.text);
                other > 0 && other != f.line && other <= lines.size())
              d["relatedInformation"] =
                  Json::array({Json{{"location", Json{{"uri", uri}, {"range", line_range(other)}}},
                                    {"message", "line " + std::to_string(other)}}});
            list.push_back(std::move(d));
          },
          s_.code_page_);
    } catch (const RuntimeError&) {
      // A document in memory always reads: nothing to tell.
    }
    return list;
  }

  // A position's line and character, where both are whole numbers from 0 up.
  static std::optional<std::pair<int64_t, int64_t>> LineAndCharacter(const Json* position) {
    if (!position) return std::nullopt;
    std::optional<int64_t> line = IntegerAt(*position, "line");
    std::optional<int64_t> character = IntegerAt(*position, "character");
    if (!line || !character || *line < 0 || *character < 0) return std::nullopt;
    return std::make_pair(*line, *character);
  }
  static std::optional<std::pair<int64_t, int64_t>> PositionOf(const Json& params) {
    return LineAndCharacter(Member(params, "position"));
  }

  // The word of letters around a byte of a line.
  static std::string_view WordAt(std::string_view line, std::size_t byte) {
    // Only ASCII letters count, so digits, quotes and the bytes of other UTF-8 characters end a
    // word.
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // Growing both ways from one point also finds the word when the cursor stands right behind its
    // last letter. Between two characters that are no letters the result is empty.
    std::size_t start = std::min(byte, line.size()), end = start;
    while (start > 0 && letter(line[start - 1])) --start;
    while (end < line.size() && letter(line[end])) ++end;
    // A view into `line`, not a copy: CodeActions gets the word's offset by subtracting the two
    // data pointers.
    return line.substr(start, end - start);
  }

  Json Hover(const Json& params, const std::string& text) {
    auto position = PositionOf(params);
    // A null result tells the client that there is nothing to show here.
    if (!position) return nullptr;
    std::vector<std::string_view> lines = Lines(text);
    // The client may name a line that the stored text does not have.
    if (position->first >= static_cast<int64_t>(lines.size())) return nullptr;
    std::string_view line = lines[static_cast<std::size_t>(position->first)];
    auto screen = std::make_unique<ScreenAfterLine>();
    TextSource bytes(text);
    try {
      ReadScreenAfterLine(bytes, "", static_cast<uint64_t>(position->first) + 1, *screen,
                          s_.code_page_);
    } catch (const RuntimeError&) {
      return nullptr;
    }
    // Without the state after this line there is no screen to draw, and then even a known word
    // gets no hover.
    if (!screen->reached) return nullptr;
    std::string value;
    std::string_view word = WordAt(line, ByteOf(line, position->second, s_.utf8_positions_));
    // A word outside the table adds nothing, and the hover shows the screen alone.
    for (const StatementWord& w : kStatementWords)
      if (word == w.word)
        value += "**" + std::string(w.word) + "**: " + std::string(w.description) + ". `" +
                 std::string(w.example) + "`\n\n";
    value += ScreenBlock(*screen);
    return Json{{"contents", Json{{"kind", "markdown"}, {"value", value}}}};
  }

  // The screen in 25 rows of 80 cells, with > and < around the entry a
  // menu starts on, and the cursor's place under it.
  static std::string ScreenBlock(const ScreenAfterLine& after) {
    std::string block = "```text\n";
    const Highlight& entry = after.first_entry;
    for (int row = 0; row < kScreenRows; ++row) {
      // Two digits in front of every row keep the columns aligned.
      if (row < 10) block.push_back('0');
      block.append(std::to_string(row)).push_back('|');
      for (int column = 0; column < kScreenColumns; ++column) {
        const Cell& cell = after.screen.At(row, column);
        // A wide character fills two cells but is written once, from its left half; writing the
        // right half as well would shift the rest of the row.
        if (cell.half == CellHalf::kRight) continue;
        char32_t c = cell.drawn ? cell.character : U' ';
        // The marks replace the cells on both sides of the entry: for column 20 and length 4 they
        // stand at 19 and 24. An entry in column 0 gets no left mark, because column -1 is never
        // visited.
        if (row == entry.row &&
            (column == entry.column - 1 || column == entry.column + entry.length))
          c = column < entry.column ? U'>' : U'<';
        // A control character would break up the rows of the block, so it is shown as a blank.
        if (IsBlankGlyph(c) || c < 0x20) c = U' ';
        char encoded[4];
        block.append(encoded, EncodeUtf8(c, encoded));
      }
      while (block.back() == ' ') block.pop_back();
      // The trimming stops at the '|' at the latest, so a blank row still shows its number.
      block += "\n";
    }
    block += "```\ncursor: row " + std::to_string(after.cursor_row) + ", column " +
             std::to_string(after.cursor_column) + "\n";
    return block;
  }

  Json CodeActions(const Json& params, const std::string& text) {
    std::optional<std::string> uri = UriOf(params);
    const Json* context = Member(params, "context");
    const Json* diagnostics = context ? Member(*context, "diagnostics") : nullptr;
    Json actions = Json::array();
    // The answer is an empty list, not an error, when the request names no diagnostics.
    if (!uri || !diagnostics || !diagnostics->is_array()) return actions;
    std::vector<std::string_view> lines = Lines(text);
    int64_t start_line = -1;  // the PROC line
    // The host as the check decides it: by the name, and the lines before PROC.
    HostScript host(NameOf(*uri));
    // Feeds the host script line by line and ends at the first start line, so later lines have no
    // say in the host. Without a start line `start_line` stays -1.
    for (std::size_t i = 0; i < lines.size() && start_line < 0; ++i) {
      if (IsStartLine(lines[i]))
        start_line = static_cast<int64_t>(i);
      else
        host.ReadLine(lines[i], i + 1);
    }
    const bool batch = host.host() == Host::kBatch;
    // Inserted lines follow the document's own line ends; a single "\r\n" anywhere in it decides
    // for that form.
    const std::string line_end = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    // Adds one quick fix with a single text edit in this document, tied to the diagnostic `d` that
    // it answers.
    auto edit = [&](const std::string& title, Json range, std::string new_text, const Json& d) {
      Json changes = Json::object();
      changes[*uri] =
          Json::array({Json{{"range", std::move(range)}, {"newText", std::move(new_text)}}});
      actions.push_back(Json{{"title", title},
                             {"kind", "quickfix"},
                             {"diagnostics", Json::array({d})},
                             {"edit", Json{{"changes", changes}}}});
    };
    for (const Json& d : *diagnostics) {
      std::optional<std::string> code = StringAt(d, "code");
      std::optional<std::string> message = StringAt(d, "message");
      const Json* range = Member(d, "range");
      auto start = LineAndCharacter(range ? Member(*range, "start") : nullptr);
      // The diagnostics come back from the client and may be incomplete or older than the stored
      // text. One that does not fit is skipped, and the others still get their actions.
      if (!code || !message || !start || start->first >= static_cast<int64_t>(lines.size()))
        continue;
      const auto [row, at] = *start;  // the finding's place
      std::string_view line = lines[static_cast<std::size_t>(row)];
      // The did-you-mean replacement of the word where the finding points.
      if (std::size_t mean = message->find("did you mean "); mean != std::string::npos) {
        // 13 is the length of "did you mean ", so `from` is the first character of the suggestion:
        // "did you mean SAY?" gives "SAY". Without the question mark `meant` is empty and no
        // change is offered.
        std::size_t from = mean + 13, to = message->find('?', from);
        std::string meant = message->substr(from, to == std::string::npos ? 0 : to - from);
        std::size_t byte = ByteOf(line, at, s_.utf8_positions_);
        std::string_view word = WordAt(line, byte);
        if (!meant.empty() && !word.empty()) {
          auto first = static_cast<std::size_t>(word.data() - line.data());
          edit("Change '" + std::string(word) + "' to '" + meant + "'",
               Range(row, Character(line, first, s_.utf8_positions_),
                     Character(line, first + word.size(), s_.utf8_positions_)),
               meant, d);
        }
      }
      // Inserted at the start of the PROC line; the text brings its own line end, which moves PROC
      // down to a line of its own.
      if (*code == "Q402" && start_line >= 0)
        edit(batch ? "Add GOTO :EOF before PROC" : "Add exit before PROC", Range(start_line, 0, 0),
             std::string(batch ? "GOTO :EOF" : "exit") + line_end, d);
      // The suppression: a trailing comment after PROC, the host's before it.
      if (*code == "Q401") continue;
      const int64_t line_end_at = Character(line, line.size(), s_.utf8_positions_);
      // Without a PROC line `start_line` is -1, and every row takes the trailing form. The PROC
      // line itself takes the other form, a host comment on a new line above it.
      if (row > start_line)
        edit("Ignore " + *code + " on this line", Range(row, line_end_at, line_end_at),
             " && qlix: ignore " + *code, d);
      else
        edit("Ignore " + *code + " on this line", Range(row, 0, 0),
             std::string(batch ? "REM" : "#") + " qlix: ignore " + *code + line_end, d);
    }
    return actions;
  }

  Json Completion(const Json& params, const std::string& text) {
    Json items = Json::array();
    auto position = PositionOf(params);
    std::vector<std::string_view> lines = Lines(text);
    std::string before;
    if (position && position->first < static_cast<int64_t>(lines.size())) {
      std::string_view line = lines[static_cast<std::size_t>(position->first)];
      LineText upper;
      UpperCase(line.substr(0, ByteOf(line, position->second, s_.utf8_positions_)), upper);
      // Upper case and no indent, so that "  set color to " is recognised as well. With no usable
      // position this stays empty, and the general list is offered.
      before = std::string(TrimLeft(upper.view()));
    }
    if (before.starts_with("SET COLOR TO") || before.starts_with("SET ICOLOR TO")) {
      for (int colour : {7, 15, 31, 47, 63, 79, 112, 113, 116, 120, 30, 14}) {
        // The low four bits are the text colour and the next three the background: 31 is 15 and 1,
        // "white on blue", and 112 is 0 and 7, "black on light grey".
        std::string name = std::string(kColourNames[colour & 15]) + " on " +
                           std::string(kColourNames[(colour >> 4) & 7]);
        // Kind 12 is the protocol's number for a value.
        items.push_back(Json{{"label", std::to_string(colour)},
                             {"detail", name},
                             {"insertText", std::to_string(colour)},
                             {"kind", 12}});
      }
      return items;
    }
    constexpr std::string_view kForms[] = {"@ r,c SAY 'text'",
                                           "@ r,c PROMPT 'text'",
                                           "@ r1,c1 CLEAR TO r2,c2",
                                           "@ r1,c1 TO r2,c2",
                                           "@ r1,c1 TO r2,c2 DOUBLE",
                                           "@ r1,c1 LIST r2,c2",
                                           "@ r,c COUNTDOWN 'text'",
                                           "@ r,c MESSAGE 'text'",
                                           "? 'text'",
                                           "?? 'text'",
                                           "MENU",
                                           "SET COLOR TO",
                                           "SET ICOLOR TO",
                                           "SET CURSOR OFF",
                                           "SET CURSOR ON",
                                           "SET SCREENIO TO DOS",
                                           "SET SCREENIO TO DIRECT",
                                           "SET TIMEOUT TO",
                                           "SET DEFAULT TO",
                                           "CLEA",
                                           "QUIT",
                                           "* comment"};
    // Kind 14 is the protocol's keyword. The whole list is sent whatever has been typed; narrowing
    // it down is left to the client.
    for (std::string_view form : kForms)
      items.push_back(Json{{"label", std::string(form)}, {"kind", 14}});
    return items;
  }

  // Both references are borrowed from LanguageServer::Handle, so a Session must not outlive that
  // call.
  LanguageServer& s_;
  std::vector<std::string>& out_;
};

std::vector<std::string> LanguageServer::Handle(std::string_view body) {
  std::vector<std::string> out;
  Session session(*this, out);
  // The false turns exceptions off: a body that does not parse gives a discarded value, which is
  // tested next.
  Json message = Json::parse(body, nullptr, false);
  if (message.is_discarded()) {
    out.push_back(BadFrame("the message is no JSON"));
    return out;
  }
  if (!message.is_object()) {
    // Arrays end here too, so a JSON-RPC batch is refused as a whole, under a null id.
    session.Error(nullptr, kInvalidRequest, "a message that is no object");
    return out;
  }
  // Messages appended before an exception stay in `out` and are returned along with the error.
  try {
    session.Handle(message);
  } catch (const Json::exception& e) {
    // Nothing a client sends ends the server: a message it cannot take is answered.
    if (const Json* id = Member(message, "id")) session.Error(*id, kInvalidRequest, e.what());
  }
  return out;
}

// The id is null because no request could be read from which to take one.
std::string LanguageServer::BadFrame(std::string_view why) const {
  return OneLine(Json{{"jsonrpc", "2.0"},
                      {"id", nullptr},
                      {"error", Json{{"code", kParseError}, {"message", std::string(why)}}}});
}

}  // namespace qlix::lsp
