#!/usr/bin/env python3
"""Drives qlix --lsp through pipes as an editor does: initialize, open,
change, the diagnostics with their codes and ranges in UTF-16 and UTF-8, a
hover on a word and on MENU, a quick fix applied, completion, malformed
frames, shutdown and exit.

Usage: lsp_test.py QLIX SOURCE_DIR"""
import json
import subprocess
import sys

qlix, source_dir = sys.argv[1], sys.argv[2]
failures = 0
passed = 0


def check(name, expected, actual):
    global failures, passed
    if expected == actual:
        passed += 1
    else:
        failures += 1
        print(f"FAIL {name}\n  expected: {expected!r}\n  actual:   {actual!r}")


class Server:
    def __init__(self):
        self.p = subprocess.Popen([qlix, "--lsp"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.next_id = 1

    def send_raw(self, data):
        self.p.stdin.write(data)
        self.p.stdin.flush()

    def send(self, message):
        body = json.dumps(message).encode()
        self.send_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)

    def read(self):
        length = None
        while True:
            line = self.p.stdout.readline()
            if not line:
                return None
            if line == b"\r\n":
                break
            name, _, value = line.decode().partition(":")
            if name.lower() == "content-length":
                length = int(value)
        return json.loads(self.p.stdout.read(length))

    def request(self, method, params):
        rid = self.next_id
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": rid, "method": method, "params": params})
        while True:
            m = self.read()
            if m is None or m.get("id") == rid:
                return m

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def diagnostics(self):
        while True:
            m = self.read()
            if m is None or m.get("method") == "textDocument/publishDiagnostics":
                return m


def session(encodings):
    s = Server()
    init = s.request("initialize", {"capabilities": {"general": {"positionEncodings": encodings}}})
    s.notify("initialized", {})
    return s, init


# Positions: Polish, a combining mark, Japanese and an emoji before a finding.
text = "#!/bin/sh\nqlix \"$0\"; exit\nPROC\n@ 1,1 SAY 'Łódź e\u0301 日本 😀' x\n@ 4 20 PROMPT 'Edit'\nMENU\n"
for encodings, character in ((["utf-16"], None), (["utf-8", "utf-16"], None)):
    s, init = session(encodings)
    utf8 = "utf-8" in encodings
    check("initialize: the position encoding", "utf-8" if utf8 else "utf-16",
          init["result"]["capabilities"]["positionEncoding"])
    s.notify("textDocument/didOpen", {"textDocument": {"uri": "file:///w/m.sh", "languageId": "sh",
                                                      "version": 1, "text": text}})
    d = s.diagnostics()["params"]["diagnostics"]
    by_code = {x["code"]: x for x in d}
    line = text.split("\n")[3]
    opener = line.index("'", line.index("😀"))  # the closing quote, before && x
    # The finding points at the line's last character, 'x', after the emoji.
    last = len(line) - 1
    units = len(line[:last].encode("utf-8")) if utf8 else len(line[:last].encode("utf-16-le")) // 2
    check(f"Q105 range start ({encodings[0]})", {"line": 3, "character": units},
          by_code["Q105"]["range"]["start"])
    check(f"Q203 severity and place ({encodings[0]})", (2, {"line": 4, "character": 4}),
          (by_code["Q203"]["severity"], by_code["Q203"]["range"]["start"]))
    s.request("shutdown", None)
    s.notify("exit", None)
    check("exit after shutdown: 0", 0, s.p.wait(10))

# A change, hover, code actions, completion.
s, _ = session(["utf-16"])
uri = "file:///w/menu.sh"
menu = open(f"{source_dir}/examples/menu.sh").read()
s.notify("textDocument/didOpen", {"textDocument": {"uri": uri, "languageId": "sh", "version": 1,
                                                  "text": menu}})
check("a clean menu: no diagnostics", [], s.diagnostics()["params"]["diagnostics"])
broken = menu.replace("PROMPT 'Print'", "PROMT 'Print'")
s.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 2},
                                    "contentChanges": [{"text": broken}]})
d = s.diagnostics()["params"]["diagnostics"]
check("after a change: the did-you-mean", ["Q109"], [x["code"] for x in d])
lines = broken.split("\n")
menu_line = next(i for i, l in enumerate(lines) if l.strip() == "MENU")
hover = s.request("textDocument/hover", {"textDocument": {"uri": uri},
                                         "position": {"line": menu_line, "character": 1}})
value = hover["result"]["contents"]["value"]
rows = [r for r in value.split("\n") if len(r) > 2 and r[2] == "|"]
check("hover: 25 rows", 25, len(rows))
check("hover on MENU: the first entry marked", "04|          ║        >Edit<", rows[4][:28])
check("hover on MENU: the word's description first", True, value.startswith("**MENU**"))
actions = s.request("textDocument/codeAction", {"textDocument": {"uri": uri},
                                                "range": d[0]["range"], "context": {"diagnostics": d}})
fix = next(a for a in actions["result"] if a["title"].startswith("Change"))
edit = fix["edit"]["changes"][uri][0]
row = edit["range"]["start"]["line"]
line = lines[row]
fixed = line[:edit["range"]["start"]["character"]] + edit["newText"] + line[edit["range"]["end"]["character"]:]
check("the quick fix: PROMT becomes PROMPT", "@ 5,20 PROMPT 'Print'", fixed)
check("the suppression is offered", True,
      any(a["title"] == "Ignore Q109 on this line" for a in actions["result"]))
completion = s.request("textDocument/completion", {"textDocument": {"uri": uri},
                                                   "position": {"line": menu_line, "character": 0}})
check("completion: the statements", True, "@ r,c PROMPT 'text'" in [i["label"] for i in completion["result"]])
s.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 3},
                                    "contentChanges": [{"text": broken + "SET COLOR TO \n"}]})
s.diagnostics()
colours = s.request("textDocument/completion", {"textDocument": {"uri": uri},
                                                "position": {"line": len(lines) - 1, "character": 13}})
check("completion after SET COLOR TO: the colours", {"label": "31", "detail": "white on blue"},
      next({"label": i["label"], "detail": i["detail"]} for i in colours["result"] if i["label"] == "31"))
s.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 4},
                                    "contentChanges": [{"text": "exit\nPROC\nSET DEFAULT TO 9\n@ 1,1 PROMPT 'a'\nMENU\n"}]})
d = s.diagnostics()["params"]["diagnostics"]
related = d[0].get("relatedInformation", [{}])[0].get("location", {}).get("range", {}).get("start")
check("a finding about another line: that line as related information",
      ("Q307", {"line": 2, "character": 0}), (d[0]["code"], related))
runs_on = "#!/bin/sh\nqlix \"$0\"\nPROC\n@ 1,1 PROMPT 'a'\nMENU\n"
s.notify("textDocument/didOpen", {"textDocument": {"uri": "file:///w/r.sh", "languageId": "sh",
                                                  "version": 1, "text": runs_on}})
d = s.diagnostics()["params"]["diagnostics"]
actions = s.request("textDocument/codeAction", {"textDocument": {"uri": "file:///w/r.sh"},
                                                "range": d[0]["range"], "context": {"diagnostics": d}})
titles = {a["title"]: a["edit"]["changes"]["file:///w/r.sh"][0] for a in actions["result"]}
check("the run-on fix: exit before PROC", ({"line": 2, "character": 0}, "exit\n"),
      (titles["Add exit before PROC"]["range"]["start"], titles["Add exit before PROC"]["newText"]))
check("before PROC the suppression is the host's comment", "# qlix: ignore Q402\n",
      titles["Ignore Q402 on this line"]["newText"])
# A CR with the LFs after it is one line end, for the server as for a run.
s.notify("textDocument/didOpen", {"textDocument": {"uri": "file:///w/crlf.sh", "languageId": "sh",
                                                  "version": 1,
                                                  "text": "exit\r\n\nPROC\r\n@ 1,1 SAY 'łł' x\r\n"}})
d = s.diagnostics()["params"]["diagnostics"]
check("CR LF LF is one line end", ("Q105", {"line": 2, "character": 15}),
      (d[0]["code"], d[0]["range"]["start"]))
closed = s.request("textDocument/hover", {"textDocument": {"uri": "file:///w/none.sh"},
                                          "position": {"line": 0, "character": 0}})
check("a closed document: an error", -32602, closed["error"]["code"])
unknown = s.request("textDocument/rename", {})
check("an unknown method: an error", -32601, unknown["error"]["code"])
# Malformed frames: no JSON, no Content-Length, a length past the bound.
s.send_raw(b"Content-Length: 5\r\n\r\n{nope")
check("a body that is no JSON", -32700, s.read()["error"]["code"])
s.send_raw(b"Content-Type: x\r\n\r\n")
check("a header without Content-Length", -32700, s.read()["error"]["code"])
s.send_raw(b"Content-Length: 99999999999\r\n\r\n")
check("a length past the bound is refused", -32700, s.read()["error"]["code"])
s.notify("exit", None)
check("exit without shutdown: 1", 1, s.p.wait(10))

print(f"{passed} passed, {failures} failed")
sys.exit(1 if failures else 0)
