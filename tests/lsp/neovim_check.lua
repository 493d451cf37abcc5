-- Neovim (0.7, headless) as the language server's client: opens the file
-- named by QLIX_FILE with qlix --lsp attached, waits for the diagnostics,
-- asks a hover on the MENU line, applies the quick fix for PROMT, and
-- writes what it saw to QLIX_OUT. vim.lsp.start_client and
-- buf_attach_client are the 0.7 forms (vim.lsp.start from 0.8).
local out = {}
local function say(text) table.insert(out, text) end

vim.cmd("edit " .. os.getenv("QLIX_FILE"))
local buf = vim.api.nvim_get_current_buf()
local client_id = vim.lsp.start_client({
  name = "qlix",
  cmd = { os.getenv("QLIX"), "--lsp" },
  root_dir = vim.fn.getcwd(),
})
vim.lsp.buf_attach_client(buf, client_id)
local client = vim.lsp.get_client_by_id(client_id)
vim.wait(10000, function() return #vim.diagnostic.get(buf) > 0 end, 20)

for _, d in ipairs(vim.diagnostic.get(buf)) do
  say(string.format("diagnostic %d:%d: %s [%s]", d.lnum + 1, d.col + 1, d.message, d.code or ""))
end

local lines = vim.api.nvim_buf_get_lines(buf, 0, -1, false)
local menu_line
for i, line in ipairs(lines) do
  if line == "MENU" then menu_line = i - 1 end
end
local hover = client.request_sync("textDocument/hover", {
  textDocument = { uri = vim.uri_from_bufnr(buf) },
  position = { line = menu_line, character = 0 },
}, 5000, buf)
local value = hover and hover.result and hover.result.contents.value or ""
for row in value:gmatch("[^\n]+") do
  if row:match("^%d%d|") then say("hover " .. row) end
end

for _, d in ipairs(vim.lsp.diagnostic.get_line_diagnostics(buf, 18)) do
  if d.code == "Q109" then
    local actions = client.request_sync("textDocument/codeAction", {
      textDocument = { uri = vim.uri_from_bufnr(buf) },
      range = d.range,
      context = { diagnostics = { d } },
    }, 5000, buf)
    for _, action in ipairs(actions and actions.result or {}) do
      if action.title:match("^Change") then
        vim.lsp.util.apply_workspace_edit(action.edit, "utf-16")
        say("fixed " .. vim.api.nvim_buf_get_lines(buf, 18, 19, false)[1])
      end
    end
  end
end

vim.fn.writefile(out, os.getenv("QLIX_OUT"))
vim.lsp.stop_client(client_id)
vim.cmd("qall!")
