// Only the browser build has a page to mirror the game in.
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_screen_reader.hpp"

#include <emscripten.h>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Elements are kept and only their words changed, so that a reader's place in the page survives an
// update. Enter and Space on a mirrored button stop there: the button's click is the press, and the
// game must not take the key as well. The formatter reads these bodies as C++ and would split "===":
// they compare with "==".
EM_JS(void, MakeMirror, (), {
  var canvas = document.getElementById("canvas");
  if (canvas) canvas.setAttribute("aria-hidden", "true");
  var root = document.createElement("div");
  root.id = "pinlock-mirror";
  root.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);" +
                       "clip-path:inset(50%);white-space:nowrap;";
  function part(tag, role) {
    var e = document.createElement(tag);
    if (role) e.setAttribute("role", role);
    root.appendChild(e);
    return e;
  }
  var m = {
    root : root,
    status : part("p"),
    dialog : part("div", "dialog"),
    buttons : part("div", "group"),
    pins : part("div", "group"),
    board : part("ul"),
    live : part("div", "status")
  };
  m.dialog.setAttribute("aria-modal", "true");
  m.live.setAttribute("aria-live", "polite");
  // The lines say their own numbers.
  m.board.style.listStyle = "none";
  root.addEventListener(
      "keydown", function(e) {
        if (e.key == "Enter" || e.key == " ") e.stopPropagation();
      });
  document.body.appendChild(root);
  Module.pinlockMirror = m;
});

EM_JS(void, ShowMirror, (const char* json), {
  var m = Module.pinlockMirror;
  var view = JSON.parse(UTF8ToString(json));
  function fill(parent, items, tag, make) {
    while (parent.children.length > items.length) parent.removeChild(parent.lastChild);
    while (parent.children.length < items.length) parent.appendChild(make());
    for (var i = 0; i < items.length; i++) {
      var e = parent.children[i];
      var name = typeof items[i] == "string" ? items[i] : items[i].name;
      if (e.textContent != name) e.textContent = name;
      if (typeof items[i] != "string") {
        e.dataset.x = items[i].x;
        e.dataset.y = items[i].y;
        if (items[i].on == null)
          e.removeAttribute("aria-pressed");
        else
          e.setAttribute("aria-pressed", items[i].on ? "true" : "false");
      }
    }
  }
  function button() {
    var b = document.createElement("button");
    b.type = "button";
    b.addEventListener(
        "click", function() {
          Module.ccall("pinlock_mirror_press", null, [ "number", "number" ],
                       [ Number(b.dataset.x), Number(b.dataset.y) ]);
        });
    return b;
  }
  if (m.status.textContent != view.status) m.status.textContent = view.status;
  var inDialog = view.dialog.length > 0;
  m.dialog.hidden = !inDialog;
  m.dialog.setAttribute("aria-label", view.dialog);
  m.buttons.hidden = inDialog;
  fill(inDialog ? m.dialog : m.buttons, view.buttons, "button", button);
  fill(inDialog ? m.buttons : m.dialog, [], "button", button);
  m.pins.setAttribute("aria-label", view.pinsName);
  m.pins.hidden = view.pins.length == 0;
  fill(m.pins, view.pins, "button", button);
  m.board.setAttribute("aria-label", view.boardName);
  fill(
      m.board, view.lines, "li", function() { return document.createElement("li"); });
});

EM_JS(void, AnnounceOnPage, (const char* text), {
  var live = Module.pinlockMirror.live;
  var line = document.createElement("p");
  line.textContent = UTF8ToString(text);
  live.appendChild(line);
  // The region keeps the last few, for a reader that comes back to it.
  while (live.children.length > 5) live.removeChild(live.firstChild);
});

}  // namespace

BrowserScreenReader::BrowserScreenReader() { MakeMirror(); }

void BrowserScreenReader::Show(const engine::MirrorView& view) {
  auto buttons = [](const std::vector<engine::MirrorButton>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& b : list) {
      nlohmann::json button{{"name", b.name}, {"x", b.point.x}, {"y", b.point.y}};
      if (b.on) button["on"] = *b.on;
      out.push_back(std::move(button));
    }
    return out;
  };
  const nlohmann::json json{{"status", view.status},      {"dialog", view.dialog}, {"buttons", buttons(view.buttons)},
                            {"pins", buttons(view.pins)}, {"lines", view.lines},   {"pinsName", view.pinsName},
                            {"boardName", view.boardName}};
  ShowMirror(json.dump().c_str());
}

void BrowserScreenReader::Announce(const std::string& text) { AnnounceOnPage(text.c_str()); }

}  // namespace platform
#endif
