#pragma once

#include "app/shared/marks/warning_terms.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class ILocalStorage;
class Module;

// The marks of one run: the word list (the list file's, or the built-in one), what each text
// matches, and whether this display shows marks at all. KDS_WARNING_MARKS ("off" or "on") wins
// over the stored choice ("marcasAviso": "N" off, anything else on); the settings screen changes
// the stored one. Cards and the scoreboard ask it for a text's hits and redraw when it switches.
class WarningMarks final : public QObject {
    Q_OBJECT

public:
    // The variable's value that switches the marks off, and the one that keeps them on.
    static constexpr const char* kEnvironment = "KDS_WARNING_MARKS";

    // `store` may be null (no stored choice); `environment` is the variable's value.
    WarningMarks(std::vector<warning_marks::Term> terms, ILocalStorage* store, const QString& environment,
        QObject* parent = nullptr);

    [[nodiscard]] bool enabled() const { return _forced.value_or(_stored); }
    // The variable decides, whatever the screen says.
    [[nodiscard]] bool forced() const { return _forced.has_value(); }
    // The screen's choice: kept in the store and shown at once (unless the variable decides).
    void setStoredEnabled(bool enabled);

    // What the text wears; nothing while the marks are off.
    [[nodiscard]] warning_marks::Hits hits(const QString& text);
    [[nodiscard]] const std::vector<warning_marks::Term>& terms() const { return _cache.terms(); }

    // The marks of this run (the module framework's), or nullptr outside one or where none is bound.
    [[nodiscard]] static WarningMarks* ofRun();

    // "off" / "on" read; anything else (reported by the caller) decides nothing.
    [[nodiscard]] static std::optional<bool> parseEnvironment(const QString& value, bool* understood = nullptr);

signals:
    void enabledChanged();

private:
    QCoro::Task<> readStored();

    warning_marks::HitCache _cache;
    ILocalStorage* _store = nullptr;
    std::optional<bool> _forced;
    bool _stored = true;
    // The screen chose since the run began: the store's older answer no longer counts.
    bool _chosen = false;
};

// Binds the run's marks in a root module: the list file read once, the choice from the store and
// KDS_WARNING_MARKS. The list's "no …" depends on the display's language, chosen before the first
// card asks.
void bindWarningMarks(Module& module);
