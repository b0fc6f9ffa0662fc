#pragma once

#include "app/modules/painel/painel_senhas.h"

#include <QByteArray>
#include <QString>

#include <vector>

// What the order-ready board's web page serves: the page itself (its texts in the display's
// language, its script inline) and the feed of the numbers it reads.
namespace painel_web {

inline constexpr char kPagePath[] = "/";
inline constexpr char kFeedPath[] = "/painel.json";

struct PageTexts {
    QString preparando;
    QString pronto;
    QString desatualizado;
    QString language; // "pt-BR", "en", "es"
};

// The page, complete; numbers reach it only through the feed, drawn as text.
[[nodiscard]] QByteArray page(const PageTexts& texts);
// The Content-Security-Policy that lets the page's own inline script and style run and nothing else.
[[nodiscard]] QByteArray contentSecurityPolicy();

// {"preparando": [12, 40], "pronto": [15], "destaque": [15], "desatualizado": false}: numbers only,
// newest first.
[[nodiscard]] QByteArray feed(const std::vector<painel::Senha>& preparando, const std::vector<painel::Senha>& prontos,
    bool desatualizado);

} // namespace painel_web
