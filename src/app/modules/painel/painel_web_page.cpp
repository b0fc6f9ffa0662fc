/*
 * Builds the three things a browser gets from the board: the HTML page, the
 * Content-Security-Policy that goes with it, and the JSON feed. The page is sent with empty
 * columns; its script fills them from the feed, matching the element ids written by page() and the
 * keys written by feed(). Script and style are constants used twice, once inlined in the page and
 * once hashed for the policy, so the two have to stay byte for byte the same.
 */
#include "app/modules/painel/painel_web_page.h"

#include <QCryptographicHash>

#include <nlohmann/json.hpp>

namespace painel_web {

namespace {

// The page's script: reads the feed every two seconds and draws the numbers as text (never as
// markup); after two failed reads it says, quietly, that the numbers may be old. Numbers that do
// not fit whole go under a "+N" marker.
const char kScript[] = R"JS(
"use strict";
let failures = 0;
function fill(box, numbers, lit) {
  box.replaceChildren();
  for (const n of numbers) {
    const cell = document.createElement("span");
    cell.className = lit.includes(n) ? "n lit" : "n";
    cell.textContent = String(n);
    box.appendChild(cell);
  }
  if (box.scrollHeight <= box.clientHeight + 1) return;
  const marker = document.createElement("span");
  marker.className = "n more";
  box.appendChild(marker);
  let hidden = 0;
  while (box.children.length > 1 && box.scrollHeight > box.clientHeight + 1) {
    box.removeChild(marker.previousSibling);
    hidden += 1;
    marker.textContent = "+" + hidden;
  }
}
async function read() {
  try {
    const reply = await fetch("/painel.json", {cache: "no-store", credentials: "omit"});
    if (!reply.ok) throw new Error(String(reply.status));
    const data = await reply.json();
    failures = 0;
    fill(document.getElementById("preparando"), data.preparando, []);
    fill(document.getElementById("pronto"), data.pronto, data.destaque);
    document.getElementById("nota").hidden = !data.desatualizado;
  } catch (e) {
    failures += 1;
    if (failures >= 2) document.getElementById("nota").hidden = false;
  }
}
read();
setInterval(read, 2000);
)JS";

// The script's overflow test relies on .nums being clipped: min-height 0 lets the section shrink
// below its content, so scrollHeight can exceed clientHeight and numbers give way to the "+N"
// marker. The marker's smaller font keeps the row height of a number, 11.5vmin * 1.3 = 14.95vmin,
// so that it does not change the layout it is measured in.
const char kStyle[] = R"CSS(
html, body { margin: 0; height: 100%; background: #0E1116; font-family: Montserrat, "DejaVu Sans", sans-serif; }
main { display: flex; gap: 2vmin; padding: 2vmin; height: calc(100% - 8vmin); box-sizing: border-box; }
@media (orientation: portrait) { main { flex-direction: column; } }
section { flex: 1; display: flex; flex-direction: column; min-height: 0; min-width: 0; }
h1 { margin: 0 0 1vmin; font-size: 6.5vmin; text-align: center; border-bottom: 0.5vmin solid; }
#colP h1 { color: #FFB300; } #colR h1 { color: #2ECC71; }
.nums { flex: 1; display: flex; flex-wrap: wrap; align-content: flex-start; overflow: hidden; }
.n { font-weight: 700; font-size: 11.5vmin; line-height: 1.3; width: 2.35em; margin: 0 0.03em; text-align: center; color: #E8EAED; }
#pronto .n { color: #5BE38F; }
#pronto .n.lit { background: #2ECC71; color: #0E1116; border-radius: 0.15em; }
.n.more { color: #8A929C; font-size: 7vmin; line-height: calc(11.5vmin * 1.3); }
#nota { margin: 0 2vmin; color: #8A929C; font-size: 2.2vmin; }
)CSS";

// Quotes are escaped as well as angle brackets and ampersands, which the lang attribute in page()
// needs as much as the element texts do.
QByteArray escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Base64 of the SHA-256 digest is the form a policy's hash source takes. Hashing the constant
// itself means an edit to the script needs no hash updated by hand.
QByteArray scriptHash()
{
    return QCryptographicHash::hash(QByteArray(kScript), QCryptographicHash::Sha256).toBase64();
}

QByteArray styleHash()
{
    return QCryptographicHash::hash(QByteArray(kStyle), QCryptographicHash::Sha256).toBase64();
}

} // namespace

QByteArray contentSecurityPolicy()
{
    // With 'none' as the default, each thing the page uses has to be granted: the two inline
    // blocks by hash, and the script's fetch of the feed by connect-src 'self'. An external file,
    // another inline block or a style attribute added to the page would be blocked until the
    // policy allows it.
    return "default-src 'none'; script-src 'sha256-" + scriptHash() + "'; style-src 'sha256-" + styleHash()
        + "'; connect-src 'self'; img-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

QByteArray page(const PageTexts& texts)
{
    QByteArray html;
    html += "<!DOCTYPE html>\n<html lang=\"" + escaped(texts.language) + "\"><head><meta charset=\"utf-8\">";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
    html += "<title>" + escaped(texts.preparando) + " · " + escaped(texts.pronto) + "</title>";
    // Nothing may be added between the tags and the constant, not even a line break: the browser
    // hashes the exact content of the element, and a mismatch leaves the page unstyled. The script
    // element below follows the same rule.
    html += "<style>" + QByteArray(kStyle) + "</style></head><body>";
    html += "<main><section id=\"colP\"><h1>" + escaped(texts.preparando)
        + "</h1><div class=\"nums\" id=\"preparando\"></div></section>";
    html += "<section id=\"colR\"><h1>" + escaped(texts.pronto) + "</h1><div class=\"nums\" id=\"pronto\"></div></section></main>";
    html += "<p id=\"nota\" hidden>" + escaped(texts.desatualizado) + "</p>";
    html += "<script>" + QByteArray(kScript) + "</script></body></html>\n";
    return html;
}

QByteArray feed(const std::vector<painel::Senha>& preparando, const std::vector<painel::Senha>& prontos,
    bool desatualizado)
{
    // The ordered variant keeps the keys in the order they are inserted.
    nlohmann::ordered_json json;
    // Set explicitly because a key that is never pushed to would be missing, and the page's script
    // loops over all three lists. An empty column therefore goes out as [].
    json["preparando"] = nlohmann::json::array();
    for (const painel::Senha& senha : preparando)
        json["preparando"].push_back(senha.numero);
    json["pronto"] = nlohmann::json::array();
    json["destaque"] = nlohmann::json::array();
    for (const painel::Senha& senha : prontos) {
        json["pronto"].push_back(senha.numero);
        // Lit numbers are listed a second time, not moved: 15 lit and 12 unlit give
        // "pronto":[15,12] and "destaque":[15].
        if (senha.destaque)
            json["destaque"].push_back(senha.numero);
    }
    json["desatualizado"] = desatualizado;
    return QByteArray::fromStdString(json.dump());
}

} // namespace painel_web
