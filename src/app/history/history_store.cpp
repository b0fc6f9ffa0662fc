/*
 * Keeps the order history in an SQLite file that one worker thread owns. HistoryStore posts its
 * operations to a HistoryWriter living on that thread, so they run in the order they were posted
 * and a read sees the writes handed over before it. Ordinary writes do not wait, durable ones do;
 * reads either block the caller or bring their answer back through a callback. A failure to open,
 * write or prune switches the history off for the rest of the run, and reads then find nothing.
 */
#include "app/history/history_store.h"

#include "app/shared/console/console.h"

#include <QDir>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <map>
#include <vector>

namespace {

// Moments are stored as milliseconds since the epoch. An invalid one becomes 0 here, which suits
// the NOT NULL columns but would read back as 1970; where absence matters, msOrNull is used.
qint64 ms(const QDateTime& at)
{
    return at.isValid() ? at.toMSecsSinceEpoch() : 0;
}

QVariant msOrNull(const QDateTime& at)
{
    return at.isValid() ? QVariant(at.toMSecsSinceEpoch()) : QVariant(QMetaType::fromType<qint64>());
}

// A null text binds as SQL NULL; the history keeps "" for a text the server left out.
QString text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

QDateTime moment(const QVariant& value)
{
    return value.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(value.toLongLong());
}

QString leftIn()
{
    return QStringLiteral("left_at IS NOT NULL AND left_at >= ? AND left_at < ?");
}

// Qt keeps SQL connections by name for the whole process, so each store needs a name of its own; a
// second store under the same name would replace the first one's connection.
QString nextConnectionName()
{
    static std::atomic<int> counter {0};
    return QStringLiteral("kds-history-%1").arg(counter.fetch_add(1));
}

// Run by every open: each statement only makes what is missing. Version 2 added the sale of an
// expo order (orders.sale), version 3 each line's product, typed preparation time and first showing
// (for learning preparation times), version 4 each order's arrival lag (orders.arrival_lag_s),
// whether it left the list unfinished (orders.left_unfinished) and the replies that counted more
// orders than they listed (short_lists);
// kAddedColumns adds them to the files of earlier versions.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS orders ("
    " id INTEGER PRIMARY KEY,"
    " station TEXT NOT NULL,"
    " kds_pedido_id INTEGER NOT NULL,"
    " pedido_id INTEGER,"
    " origem TEXT NOT NULL DEFAULT '',"
    " identificacao TEXT NOT NULL DEFAULT '',"
    " launched_at INTEGER,"
    " shown_at INTEGER NOT NULL,"
    " left_at INTEGER,"
    " left_how TEXT,"
    " sale INTEGER,"
    " arrival_lag_s INTEGER,"
    " left_unfinished INTEGER,"
    " UNIQUE (station, kds_pedido_id))",
    "CREATE TABLE IF NOT EXISTS lines ("
    " order_id INTEGER NOT NULL REFERENCES orders(id) ON DELETE CASCADE,"
    " position INTEGER NOT NULL,"
    " kds_item_id INTEGER NOT NULL,"
    " qtd TEXT NOT NULL DEFAULT '',"
    " descricao TEXT NOT NULL DEFAULT '',"
    " notas TEXT NOT NULL DEFAULT '',"
    " product_key TEXT,"
    " typed_minutes INTEGER,"
    " seen_at INTEGER,"
    " PRIMARY KEY (order_id, kds_item_id))",
    "CREATE TABLE IF NOT EXISTS status_changes ("
    " order_id INTEGER NOT NULL REFERENCES orders(id) ON DELETE CASCADE,"
    " kds_item_id INTEGER NOT NULL,"
    " status INTEGER NOT NULL,"
    " at INTEGER NOT NULL,"
    " made_here INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS short_lists ("
    " station TEXT NOT NULL,"
    " at INTEGER NOT NULL,"
    " counted INTEGER NOT NULL,"
    " listed INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS short_lists_at ON short_lists (at)",
    "CREATE INDEX IF NOT EXISTS orders_left_at ON orders (left_at)",
    "CREATE INDEX IF NOT EXISTS orders_shown_at ON orders (shown_at)",
    "CREATE INDEX IF NOT EXISTS status_changes_order ON status_changes (order_id)",
};

// Columns later versions added to tables of earlier files, which stay readable: table, column and
// its declaration.
struct AddedColumn {
    const char* table;
    const char* column;
    const char* declaration;
};
// The same columns also stand in kSchema, so a new file has them at once and migrate adds them
// only to an older one. A further column belongs in both places, and SQLite refuses to add one
// that is NOT NULL without a default.
const AddedColumn kAddedColumns[] = {
    // Version 2: the sale an expo order is a part of; its parts leave as one.
    {"orders", "sale", "INTEGER"},
    // Version 3: what the learning of preparation times reads.
    {"lines", "product_key", "TEXT"},
    {"lines", "typed_minutes", "INTEGER"},
    {"lines", "seen_at", "INTEGER"},
    // Version 4: how long the order took to reach the display, where it could tell.
    {"orders", "arrival_lag_s", "INTEGER"},
    // ... and whether it left the list unfinished, without a finish from here.
    {"orders", "left_unfinished", "INTEGER"},
};
// These run after the columns are added because an index on a missing column fails: a version 1
// file has no orders.sale until then.
const char* const kAfterColumns[] = {
    "CREATE INDEX IF NOT EXISTS orders_sale ON orders (sale)",
    // The learning reads two weeks of lines out of three months, once a minute.
    "CREATE INDEX IF NOT EXISTS lines_seen_at ON lines (seen_at)",
    // ... and when each of those lines was first ready, from the index alone.
    "CREATE INDEX IF NOT EXISTS status_changes_line ON status_changes (order_id, kds_item_id, status, at)",
};

QVariant intOrNull(const std::optional<std::int64_t>& value)
{
    return value ? QVariant(qint64(*value)) : QVariant(QMetaType::fromType<qint64>());
}

} // namespace

// Lives on the history's worker thread and owns its SQLite connection.
class HistoryWriter final : public QObject {
public:
    // The flag belongs to the HistoryStore, which therefore has to outlive this writer; its
    // destructor sees to that by waiting for the thread.
    HistoryWriter(QString connectionName, std::atomic<bool>& failed) : _connectionName(std::move(connectionName)), _failed(failed) {}
    ~HistoryWriter() override
    {
        {
            // The inner block lets the handle go before removeDatabase, which would otherwise find
            // the connection still in use. Passing false keeps database() from opening a closed
            // connection.
            QSqlDatabase db = QSqlDatabase::database(_connectionName, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(_connectionName);
    }

    // _ready turns true only once the file is open and its schema committed, so a failure on the
    // way leaves the writer refusing reads and writes. The schema work shares one transaction: a
    // failed migration rolls back and the file keeps its old version.
    void open(const QString& directory, const QString& filePath, const QDateTime& now)
    {
        if (directory.isEmpty() || !QDir().mkpath(directory)) {
            fail(QStringLiteral("a pasta %1 não pôde ser criada").arg(directory));
            return;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connectionName);
        db.setDatabaseName(filePath);
        if (!db.open()) {
            fail(db.lastError().text());
            return;
        }
        QSqlQuery query(db);
        // These run before the transaction because SQLite does not let the journal mode or the
        // synchronous level change inside one and ignores foreign_keys there. Without foreign
        // keys, pruning an order would leave its lines and status changes behind.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"}) {
            if (!query.exec(QString::fromLatin1(pragma))) {
                fail(query.lastError().text());
                return;
            }
        }
        if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
            fail(query.lastError().text());
            return;
        }
        const int version = query.value(0).toInt();
        query.finish();
        // A file of a later schema is turned away before its tables are touched. A new file
        // answers 0 and passes on to migrate like an old one.
        if (version > HistoryStore::kSchemaVersion) {
            fail(QStringLiteral("feito por uma versão mais nova (esquema %1)").arg(version));
            return;
        }
        if (!db.transaction()) {
            fail(db.lastError().text());
            return;
        }
        QString error;
        if (!migrate(query, error)) {
            db.rollback();
            fail(error);
            return;
        }
        // user_version is part of the file and follows the transaction, so the number and the
        // tables it describes are committed together or not at all.
        if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(HistoryStore::kSchemaVersion)) || !db.commit()) {
            const QString error = db.lastError().text();
            db.rollback();
            fail(error);
            return;
        }
        _ready = true;
        prune(now);
    }

    void write(const history::Batch& batch)
    {
        if (!_ready || batch.empty())
            return;
        QSqlDatabase db = QSqlDatabase::database(_connectionName, false);
        if (!db.transaction()) {
            fail(db.lastError().text());
            return;
        }
        QString error;
        // The order of the parts matters. Orders come first because status changes look up the
        // order's row and departures update it; a change for an order not yet stored would insert
        // nothing. The unfinished mark follows the departures because it matches only rows whose
        // left_how is already set.
        if (!writeSeen(db, batch.seen, error) || !writeChanges(db, batch.changes, error) || !writeLeft(db, batch.left, error)
            || !writeUnfinished(db, batch.unfinished, error) || !writeShortLists(db, batch.shortLists, error)) {
            db.rollback();
            fail(error);
            return;
        }
        if (!db.commit()) {
            error = db.lastError().text();
            db.rollback();
            fail(error);
        }
    }

    // Makes what is missing of this version's tables, in the open transaction.
    static bool migrate(QSqlQuery& query, QString& error)
    {
        const auto run = [&](const QString& statement) {
            if (query.exec(statement))
                return true;
            error = query.lastError().text();
            return false;
        };
        for (const char* statement : kSchema) {
            if (!run(QString::fromLatin1(statement)))
                return false;
        }
        // Asking which columns exist, rather than going by the version number, lets one loop serve
        // a new file and those of each earlier version. SQLite's ADD COLUMN has no IF NOT EXISTS
        // to do this for us.
        for (const AddedColumn& added : kAddedColumns) {
            // Table and column names are this file's own constants, never outside input.
            if (!run(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE name = '%2'")
                         .arg(QLatin1String(added.table), QLatin1String(added.column))))
                return false;
            const bool present = query.next();
            query.finish();
            if (!present && !run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                     .arg(QLatin1String(added.table), QLatin1String(added.column),
                                         QLatin1String(added.declaration))))
                return false;
        }
        for (const char* statement : kAfterColumns) {
            if (!run(QString::fromLatin1(statement)))
                return false;
        }
        return true;
    }

    // A departure the back office accepted: on disk (not only in the system's cache) once this
    // returns, so neither a crash nor a power cut loses it.
    void writeDurably(const history::Batch& batch)
    {
        if (!_ready || batch.empty())
            return;
        // In WAL mode, NORMAL syncs the log only at checkpoints, so a power cut can lose the
        // latest commits; FULL syncs it at each commit. The level holds for the whole connection,
        // so it goes back to NORMAL afterwards and the writes of each poll stay cheap.
        QSqlQuery query(QSqlDatabase::database(_connectionName, false));
        (void)query.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        write(batch);
        (void)query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }

    // Gives the orders with no departure that were first shown at `since` or later, in the order
    // they were stored. A failed query gives an empty list and does not switch the history off.
    std::vector<std::int64_t> openSince(const QString& station, const QDateTime& since)
    {
        std::vector<std::int64_t> ids;
        if (!_ready)
            return ids;
        QSqlQuery query(QSqlDatabase::database(_connectionName, false));
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT kds_pedido_id FROM orders WHERE station = ? AND left_at IS NULL"
                                     " AND shown_at >= ? ORDER BY id"));
        query.addBindValue(text(station));
        query.addBindValue(ms(since));
        if (!query.exec())
            return ids;
        while (query.next())
            ids.push_back(query.value(0).toLongLong());
        return ids;
    }

    // Goes by the first showing, so an order still open is deleted too once it is old enough. Its
    // lines and status changes go with it through ON DELETE CASCADE. An invalid `now` gives no
    // cut-off, so nothing is deleted.
    void prune(const QDateTime& now)
    {
        if (!_ready || !now.isValid())
            return;
        QSqlQuery query(QSqlDatabase::database(_connectionName, false));
        query.prepare(QStringLiteral("DELETE FROM orders WHERE shown_at < ?"));
        query.addBindValue(now.addDays(-HistoryStore::kKeepDays).toMSecsSinceEpoch());
        if (!query.exec())
            fail(query.lastError().text());
    }

    // `where` and `order` are SQL text composed by this code, never outside input; `values` fills
    // the question marks of `where`, and a `limit` of 0 means no limit. The orders are read first
    // and their lines attached after, so withLines false saves the second query.
    QList<history::DepartedOrder> read(
        const QString& where, const QVariantList& values, const QString& order, int limit, bool withLines = true)
    {
        QList<history::DepartedOrder> orders;
        if (!_ready)
            return orders;
        QSqlDatabase db = QSqlDatabase::database(_connectionName, false);
        // The same tail serves both queries, so the second picks the lines of exactly the orders
        // already read. With a LIMIT that holds only if the sort order settles ties, which is why
        // callers end it with the id.
        const QString chosen = QStringLiteral(" FROM orders WHERE ") + where + QStringLiteral(" ORDER BY ") + order
            + (limit > 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString());
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT id, station, kds_pedido_id, pedido_id, origem, identificacao, launched_at,"
                                     " shown_at, left_at, left_how, sale, arrival_lag_s") + chosen);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec())
            return orders;
        // From a row's id to its position in `orders`, since the lines come back sorted by
        // order_id and not in the order of the list.
        std::map<qint64, qsizetype> rowOf;
        while (query.next()) {
            history::DepartedOrder order;
            order.station = query.value(1).toString();
            order.kdsPedidoId = query.value(2).toLongLong();
            if (!query.value(3).isNull())
                order.pedidoId = query.value(3).toLongLong();
            order.origem = query.value(4).toString();
            order.identificacao = query.value(5).toString();
            order.launchedAt = moment(query.value(6));
            order.shownAt = moment(query.value(7));
            order.leftAt = moment(query.value(8));
            order.how = history::departureFromName(query.value(9).toString());
            if (!query.value(10).isNull())
                order.sale = query.value(10).toLongLong();
            if (!query.value(11).isNull())
                order.arrivalLagSeconds = query.value(11).toLongLong();
            rowOf[query.value(0).toLongLong()] = orders.size();
            orders.append(order);
        }
        if (orders.isEmpty() || !withLines)
            return orders;
        // Every line of the chosen orders in one pass, rather than one query per order.
        QSqlQuery lines(db);
        lines.setForwardOnly(true);
        // The inner SELECT takes the earliest change to status 2, so a line made ready, put back
        // and made ready again keeps its first moment. It is NULL for a line never seen ready.
        lines.prepare(QStringLiteral(
            "SELECT order_id, kds_item_id, qtd, descricao, notas,"
            " (SELECT MIN(at) FROM status_changes s WHERE s.order_id = l.order_id AND s.kds_item_id = l.kds_item_id"
            "  AND s.status = 2), product_key, typed_minutes"
            " FROM lines l WHERE order_id IN (SELECT id") + chosen + QStringLiteral(") ORDER BY order_id, position"));
        for (const QVariant& value : values)
            lines.addBindValue(value);
        if (!lines.exec())
            return orders;
        while (lines.next()) {
            const auto row = rowOf.find(lines.value(0).toLongLong());
            if (row == rowOf.end())
                continue;
            history::DepartedOrder& order = orders[row->second];
            order.lines.append({lines.value(1).toLongLong(), lines.value(2).toString(), lines.value(3).toString(),
                lines.value(4).toString(), lines.value(6).toString(),
                lines.value(7).isNull() ? std::nullopt : std::optional<std::int64_t>(lines.value(7).toLongLong())});
            // One append to each list per line keeps readyAt in step with lines; csvRecords pairs
            // them by index.
            order.readyAt.append(moment(lines.value(5)));
        }
        return orders;
    }

    // The sales that left in [from, to) (no end when `to` is invalid), oldest first: an order of
    // its own, or in expo every part of one sale as one, which leaves with its last part and not
    // while a part is open. With `newest`, only the sales among the newest `newest` orders that
    // left; `complete` says whether that was every one.
    QList<history::DepartedOrder> sales(
        const QDateTime& from, const QDateTime& to, bool withLines = true, int newest = 0, bool* complete = nullptr)
    {
        // Works in three steps: the parts that left in the span, then every part of the sales they
        // belong to, then one order per sale. Parts that left at 12:10 and 12:20 become one sale
        // that left at 12:20; while the second is still open, the sale is held back.
        QString where = QStringLiteral("left_at IS NOT NULL AND left_at >= ?");
        QVariantList values {ms(from)};
        if (to.isValid()) {
            where += QStringLiteral(" AND left_at < ?");
            values.append(ms(to));
        }
        // With `newest`, the descending order makes the LIMIT cut off the oldest rows. The sort at
        // the end puts the result back to oldest first.
        QList<history::DepartedOrder> parts = read(where, values,
            newest > 0 ? QStringLiteral("left_at DESC, id DESC") : QStringLiteral("left_at, id"), newest, withLines);
        // Fewer rows than the limit means that nothing was cut off. Exactly as many counts as
        // incomplete, because there may be more.
        if (complete)
            *complete = newest <= 0 || parts.size() < newest;
        std::map<std::int64_t, std::vector<history::DepartedOrder>> bySale;
        QDateTime firstShown;
        for (const history::DepartedOrder& part : parts) {
            if (!part.sale)
                continue;
            // Only an empty group is made here. The parts come from the second read, which finds
            // this one again; adding it now would double its lines.
            bySale.try_emplace(*part.sale);
            if (!firstShown.isValid() || part.shownAt < firstShown)
                firstShown = part.shownAt;
        }
        if (!bySale.empty()) {
            // Every part of those sales, open ones too; a "PedidoId" the back office gave again
            // long after is another sale.
            QStringList marks;
            QVariantList ids;
            for (const auto& entry : bySale) {
                marks.append(QStringLiteral("?"));
                ids.append(qint64(entry.first));
            }
            ids.append(ms(firstShown.addDays(-1)));
            for (const history::DepartedOrder& part : read(QStringLiteral("sale IN (") + marks.join(QLatin1Char(','))
                         + QStringLiteral(") AND shown_at >= ?"), ids, QStringLiteral("shown_at, id"), 0, withLines))
                bySale[*part.sale].push_back(part);
        }
        QList<history::DepartedOrder> out;
        for (history::DepartedOrder& part : parts) {
            if (!part.sale) {
                out.append(std::move(part));
                continue;
            }
            const auto group = bySale.find(*part.sale);
            if (group == bySale.end() || group->second.empty())
                continue;
            // The first part met puts out the whole sale and empties the group, so the sale's
            // other parts in `parts` find nothing and are skipped.
            std::vector<history::DepartedOrder> members = std::move(group->second);
            group->second.clear();
            if (std::any_of(members.begin(), members.end(), [](const auto& m) { return !m.leftAt.isValid(); }))
                continue;
            const auto last = std::max_element(members.begin(), members.end(),
                [](const auto& a, const auto& b) { return a.leftAt < b.leftAt; });
            // A sale belongs to the span in which its last part left. With a span ending at 04:00,
            // parts that left at 03:50 and 04:10 make a sale of the next span, so two neighbouring
            // days do not both count it.
            if (last->leftAt < from || (to.isValid() && last->leftAt >= to))
                continue;
            // The first part shown names the sale; it left when and as its last part did.
            history::DepartedOrder sale = members.front();
            sale.leftAt = last->leftAt;
            sale.how = last->how;
            // The earliest known launch wins, and the lines follow one another in the order their
            // parts were shown.
            for (auto member = members.begin() + 1; member != members.end(); ++member) {
                if (member->launchedAt.isValid() && (!sale.launchedAt.isValid() || member->launchedAt < sale.launchedAt))
                    sale.launchedAt = member->launchedAt;
                sale.lines += member->lines;
                sale.readyAt += member->readyAt;
            }
            out.append(std::move(sale));
        }
        // A sale was added where its first part was met but leaves with its last, so the list
        // needs sorting again. The stable sort keeps equal moments in the order they had.
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.leftAt < b.leftAt; });
        return out;
    }

    // After the departures of the same batch: the order that left just now is marked.
    bool writeUnfinished(QSqlDatabase& db, const QList<history::GoneUnfinished>& gone, QString& error)
    {
        if (gone.isEmpty())
            return true;
        QSqlQuery mark(db);
        // Matching on 'sumiu' keeps the mark off an order that already had another departure:
        // writeLeft lets the first one stand, so left_how still names that.
        mark.prepare(QStringLiteral("UPDATE orders SET left_unfinished = 1 WHERE station = ? AND kds_pedido_id = ?"
                                    " AND left_how = 'sumiu'"));
        for (const history::GoneUnfinished& order : gone) {
            mark.bindValue(0, text(order.station));
            mark.bindValue(1, qint64(order.kdsPedidoId));
            if (!mark.exec()) {
                error = mark.lastError().text();
                return false;
            }
        }
        return true;
    }

    bool writeShortLists(QSqlDatabase& db, const QList<history::ShortList>& gaps, QString& error)
    {
        if (gaps.isEmpty())
            return true;
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO short_lists (station, at, counted, listed) VALUES (?, ?, ?, ?)"));
        for (const history::ShortList& gap : gaps) {
            insert.bindValue(0, text(gap.station));
            insert.bindValue(1, ms(gap.at));
            insert.bindValue(2, gap.counted);
            insert.bindValue(3, gap.listed);
            if (!insert.exec()) {
                error = insert.lastError().text();
                return false;
            }
        }
        return true;
    }

    // Orders the day may have missed: gone from the list unfinished, and the orders replies counted
    // but did not list.
    void missedOrders(const QDateTime& from, const QDateTime& to, history::DayReport& report)
    {
        if (!_ready)
            return;
        QSqlQuery query(QSqlDatabase::database(_connectionName, false));
        query.setForwardOnly(true);
        // Two single-value subqueries give both totals in one row. The recorder stores only what
        // each gap adds, so summing does not count a steady one again: 12 against 10 and then 13
        // against 12 make 3. COALESCE is there because a SUM over no rows is NULL.
        query.prepare(QStringLiteral("SELECT (SELECT COUNT(*) FROM orders WHERE left_unfinished = 1 AND left_at >= :from"
                                     " AND left_at < :to),"
                                     " (SELECT COALESCE(SUM(counted - listed), 0) FROM short_lists WHERE at >= :from AND at < :to)"));
        query.bindValue(QStringLiteral(":from"), ms(from));
        query.bindValue(QStringLiteral(":to"), ms(to));
        if (!query.exec() || !query.next())
            return;
        report.vanishedOrders = query.value(0).toInt();
        report.unlistedOrders = query.value(1).toInt();
    }

    // The orders first shown in [from, to) that arrived later than `lateSeconds`: how many, and the
    // longest lag.
    void lateArrivals(const QDateTime& from, const QDateTime& to, std::int64_t lateSeconds, history::DayReport& report)
    {
        if (!_ready)
            return;
        QSqlQuery query(QSqlDatabase::database(_connectionName, false));
        query.setForwardOnly(true);
        // A lag equal to the limit is not late. Rows whose lag could not be measured hold NULL,
        // fail the comparison and are left out. With no late order MAX is NULL, and the report's
        // worst lag is not touched.
        query.prepare(QStringLiteral("SELECT COUNT(*), MAX(arrival_lag_s) FROM orders"
                                     " WHERE shown_at >= ? AND shown_at < ? AND arrival_lag_s > ?"));
        query.addBindValue(ms(from));
        query.addBindValue(ms(to));
        query.addBindValue(qint64(lateSeconds));
        if (!query.exec() || !query.next())
            return;
        report.lateArrivals = query.value(0).toInt();
        if (!query.value(1).isNull())
            report.worstArrivalSeconds = query.value(1).toLongLong();
    }

    // As sales() reads them, in one query: read after every poll for the strip.
    QList<history::DepartureTime> departureTimes(const QDateTime& from, const QDateTime& to)
    {
        QList<history::DepartureTime> times;
        if (!_ready)
            return times;
        QSqlQuery query(QSqlDatabase::database(_connectionName, false));
        query.setForwardOnly(true);
        // The first half takes orders that are a sale of their own, the second makes one row per
        // expo sale. COUNT(left_at) skips NULL, so a sale with an open part fails the HAVING, and
        // its last departure must fall in the span. The 86400000 is one day in milliseconds, the
        // same reach back as in sales(). A change to those rules has to be made in both places.
        query.prepare(QStringLiteral(
            "SELECT launched_at, left_at FROM orders WHERE sale IS NULL AND left_at >= :from AND left_at < :to"
            " UNION ALL"
            " SELECT MIN(launched_at), MAX(left_at) FROM orders"
            " WHERE sale IN (SELECT sale FROM orders WHERE sale IS NOT NULL AND left_at >= :from AND left_at < :to)"
            " AND shown_at >= (SELECT MIN(shown_at) FROM orders WHERE sale IS NOT NULL AND left_at >= :from"
            "  AND left_at < :to) - 86400000"
            " GROUP BY sale HAVING COUNT(left_at) = COUNT(*) AND MAX(left_at) >= :from AND MAX(left_at) < :to"));
        query.bindValue(QStringLiteral(":from"), ms(from));
        query.bindValue(QStringLiteral(":to"), ms(to));
        if (!query.exec())
            return times;
        while (query.next())
            times.append({moment(query.value(0)), moment(query.value(1))});
        return times;
    }

    // Every line first shown since `since` that was made: from first showing to first seen ready,
    // or to its order's departure when nobody tapped it; oldest first.
    QList<history::PrepSample> prepSamples(const QDateTime& since)
    {
        QList<history::PrepSample> samples;
        if (!_ready)
            return samples;
        QSqlQuery query(QSqlDatabase::database(_connectionName, false));
        query.setForwardOnly(true);
        // A line seen at 12:00:00 and ready at 12:07:30 gives 450 seconds. Lines without a product
        // key are left out, as there is nothing to learn them under; so are lines whose seen_at is
        // NULL, stored before that column existed, because the comparison fails for them.
        query.prepare(QStringLiteral(
            "SELECT o.station, l.product_key, l.descricao, l.typed_minutes, l.seen_at,"
            " COALESCE((SELECT MIN(s.at) FROM status_changes s WHERE s.order_id = l.order_id"
            "  AND s.kds_item_id = l.kds_item_id AND s.status = 2), o.left_at)"
            " FROM lines l JOIN orders o ON o.id = l.order_id"
            " WHERE l.seen_at >= ? AND l.product_key IS NOT NULL ORDER BY l.seen_at"));
        query.addBindValue(ms(since));
        if (!query.exec())
            return samples;
        while (query.next()) {
            // Neither ready nor departed: the line has no duration yet.
            if (query.value(5).isNull())
                continue;
            samples.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                query.value(3).isNull() ? std::nullopt : std::optional<std::int64_t>(query.value(3).toLongLong()),
                (query.value(5).toLongLong() - query.value(4).toLongLong()) / 1000});
        }
        return samples;
    }

private:
    bool writeSeen(QSqlDatabase& db, const QList<history::OrderSeen>& seen, QString& error)
    {
        if (seen.isEmpty())
            return true;
        // For an order already stored, the conflict clause touches only the sale and the arrival
        // lag, and each only while it is still NULL.
        QSqlQuery order(db);
        // An order seen again after a restart keeps the moment it first showed.
        // An order seen again (after a restart, or with lines added) keeps the moment it first
        // showed; one kept before it was known as part of a sale learns its sale.
        order.prepare(QStringLiteral(
            "INSERT INTO orders (station, kds_pedido_id, pedido_id, origem, identificacao, launched_at, shown_at, sale,"
            " arrival_lag_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (station, kds_pedido_id)"
            " DO UPDATE SET sale = COALESCE(orders.sale, excluded.sale),"
            " arrival_lag_s = COALESCE(orders.arrival_lag_s, excluded.arrival_lag_s)"));
        QSqlQuery line(db);
        // The order's row is looked up by station and number because the statement above may have
        // updated a row instead of inserting one, which leaves no new row id to use. DO NOTHING
        // keeps the text and first showing of a line already stored while new lines still join.
        line.prepare(QStringLiteral(
            "INSERT INTO lines (order_id, position, kds_item_id, qtd, descricao, notas, product_key, typed_minutes, seen_at)"
            " SELECT id, ?, ?, ?, ?, ?, ?, ?, ? FROM orders WHERE station = ? AND kds_pedido_id = ?"
            " ON CONFLICT (order_id, kds_item_id) DO NOTHING"));
        for (const history::OrderSeen& seenOrder : seen) {
            order.bindValue(0, text(seenOrder.station));
            order.bindValue(1, qint64(seenOrder.kdsPedidoId));
            order.bindValue(2, intOrNull(seenOrder.pedidoId));
            order.bindValue(3, text(seenOrder.origem));
            order.bindValue(4, text(seenOrder.identificacao));
            order.bindValue(5, msOrNull(seenOrder.launchedAt));
            order.bindValue(6, ms(seenOrder.shownAt));
            order.bindValue(7, intOrNull(seenOrder.sale));
            order.bindValue(8, intOrNull(seenOrder.arrivalLagSeconds));
            if (!order.exec()) {
                error = order.lastError().text();
                return false;
            }
            for (qsizetype i = 0; i < seenOrder.lines.size(); ++i) {
                const history::LineRecord& record = seenOrder.lines[i];
                line.bindValue(0, int(i));
                line.bindValue(1, qint64(record.kdsItemId));
                line.bindValue(2, text(record.qtd));
                line.bindValue(3, text(record.descricao));
                line.bindValue(4, text(record.notas));
                // NULL rather than "" here, so that the IS NOT NULL in prepSamples leaves the line
                // out.
                line.bindValue(5, record.productKey.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(record.productKey));
                line.bindValue(6, intOrNull(record.typedMinutes));
                // A line added to an order later first showed with this list, not with its order.
                line.bindValue(7, ms(seenOrder.shownAt));
                line.bindValue(8, text(seenOrder.station));
                line.bindValue(9, qint64(seenOrder.kdsPedidoId));
                if (!line.exec()) {
                    error = line.lastError().text();
                    return false;
                }
            }
        }
        return true;
    }

    bool writeChanges(QSqlDatabase& db, const QList<history::StatusChange>& changes, QString& error)
    {
        if (changes.isEmpty())
            return true;
        QSqlQuery change(db);
        // With no matching order, the SELECT gives no row and nothing is inserted, which still
        // counts as success. Changes pile up as a log: rows are added and not replaced, and the
        // readers pick the earliest moment they need.
        change.prepare(QStringLiteral(
            "INSERT INTO status_changes (order_id, kds_item_id, status, at, made_here)"
            " SELECT id, ?, ?, ?, ? FROM orders WHERE station = ? AND kds_pedido_id = ?"));
        for (const history::StatusChange& seen : changes) {
            change.bindValue(0, qint64(seen.kdsItemId));
            change.bindValue(1, seen.status);
            change.bindValue(2, ms(seen.at));
            change.bindValue(3, seen.madeHere ? 1 : 0);
            change.bindValue(4, text(seen.station));
            change.bindValue(5, qint64(seen.kdsPedidoId));
            if (!change.exec()) {
                error = change.lastError().text();
                return false;
            }
        }
        return true;
    }

    bool writeLeft(QSqlDatabase& db, const QList<history::OrderLeft>& left, QString& error)
    {
        if (left.isEmpty())
            return true;
        QSqlQuery leaving(db);
        // The first departure stands: an order that leaves, comes back and leaves again keeps the first.
        leaving.prepare(QStringLiteral("UPDATE orders SET left_at = ?, left_how = ?"
                                       " WHERE station = ? AND kds_pedido_id = ? AND left_at IS NULL"));
        for (const history::OrderLeft& gone : left) {
            leaving.bindValue(0, ms(gone.at));
            leaving.bindValue(1, history::departureName(gone.how));
            leaving.bindValue(2, text(gone.station));
            leaving.bindValue(3, qint64(gone.kdsPedidoId));
            // An update that matches no row, for an order already gone or never stored, is not an
            // error.
            if (!leaving.exec()) {
                error = leaving.lastError().text();
                return false;
            }
        }
        return true;
    }

    // _ready guards the writer's own calls on the worker thread; _failed is what the store reads
    // on the caller's thread to skip posting work. The exchange makes the warning appear once per
    // store.
    void fail(const QString& why)
    {
        _ready = false;
        if (!_failed.exchange(true))
            console::warning(kdsHistory, QStringLiteral("Histórico de pedidos desligado nesta execução: ") + why);
    }

    QString _connectionName;
    std::atomic<bool>& _failed;
    bool _ready = false;
};

// Returns before the file is open. Opening is the first call posted, so whatever the caller asks
// for next runs after it. An empty directory gives an empty path, on which open fails and the
// history stays off.
HistoryStore::HistoryStore(const QString& directory, const QDateTime& now, QObject* parent)
    : QObject(parent),
      _filePath(directory.isEmpty() ? QString() : QDir(directory).filePath(QStringLiteral("history.sqlite")))
{
    _thread.setObjectName(QStringLiteral("kds-history"));
    // Made without a parent, because Qt does not move an object that has one to another thread.
    _writer = new HistoryWriter(nextConnectionName(), _failed);
    _writer->moveToThread(&_thread);
    // The writer is destroyed on the worker thread, where its SQL connection was made and has to
    // be used. Qt still carries out such deletions as the thread finishes, after its event loop
    // has ended.
    connect(&_thread, &QThread::finished, _writer, &QObject::deleteLater);
    _thread.start(QThread::LowPriority);
    QMetaObject::invokeMethod(_writer, [writer = _writer, directory, path = _filePath, now] {
        writer->open(directory, path, now);
    });
}

HistoryStore::~HistoryStore()
{
    // What was handed over is written before the worker stops.
    flush();
    // quit ends the worker's event loop and wait holds on until the thread is done, writer
    // included. Only then may the members the writer refers to be destroyed.
    _thread.quit();
    _thread.wait();
}

// Returns without waiting, so a failure in this write shows only later, through _failed. Once that
// is set, batches are dropped here.
void HistoryStore::write(history::Batch batch)
{
    if (batch.empty() || _failed.load())
        return;
    QMetaObject::invokeMethod(_writer, [writer = _writer, batch = std::move(batch)] { writer->write(batch); });
}

void HistoryStore::writeDurably(history::Batch batch)
{
    if (batch.empty() || _failed.load())
        return;
    // The caller waits, so the batch can be captured by reference. A blocking call like this one
    // made from the worker thread itself would never return.
    QMetaObject::invokeMethod(_writer, [writer = _writer, &batch] { writer->writeDurably(batch); },
        Qt::BlockingQueuedConnection);
}

std::vector<std::int64_t> HistoryStore::openSince(const QString& station, const QDateTime& since)
{
    std::vector<std::int64_t> ids;
    if (_failed.load())
        return ids;
    QMetaObject::invokeMethod(_writer, [&] { ids = _writer->openSince(station, since); }, Qt::BlockingQueuedConnection);
    return ids;
}

// Opening already prunes once; this repeats it during a long run, without waiting for the result.
void HistoryStore::prune(const QDateTime& now)
{
    QMetaObject::invokeMethod(_writer, [writer = _writer, now] { writer->prune(now); });
}

QList<history::DepartedOrder> HistoryStore::departedSince(const QDateTime& since, int limit)
{
    QList<history::DepartedOrder> orders;
    QMetaObject::invokeMethod(_writer, [&] {
        // Most sales have one part: the newest few orders give them, and the rest is read only
        // when expo sales took too many.
        bool complete = false;
        // For a limit of 20, the newest 80 departed orders are read first. If expo parts fold them
        // into fewer than 20 sales and the limit cut rows off, the second read takes the whole
        // span.
        orders = _writer->sales(since, QDateTime(), true, limit > 0 ? limit * 4 : 0, &complete);
        if (limit > 0 && orders.size() < limit && !complete)
            orders = _writer->sales(since, QDateTime());
        std::reverse(orders.begin(), orders.end());
        if (limit > 0 && orders.size() > limit)
            orders.resize(limit);
    }, Qt::BlockingQueuedConnection);
    return orders;
}

// Gives the orders as they are stored, one per station, without joining the parts of a sale as
// sales() does.
QList<history::DepartedOrder> HistoryStore::leftBetween(const QDateTime& from, const QDateTime& to)
{
    QList<history::DepartedOrder> orders;
    QMetaObject::invokeMethod(_writer, [&] { orders = _writer->read(leftIn(), {ms(from), ms(to)}, QStringLiteral("left_at, id"), 0); },
        Qt::BlockingQueuedConnection);
    return orders;
}

void HistoryStore::speedBetween(const QDateTime& from, const QDateTime& to, std::optional<std::int64_t> lateAfterMinutes,
    QObject* receiver, std::function<void(history::ServiceSpeed)> done)
{
    // The query and the sums both run on the worker thread, and only the finished result crosses
    // back to the caller's side.
    answer<history::ServiceSpeed>(receiver, std::move(done), [from, to, lateAfterMinutes](HistoryWriter& writer) {
        return history::serviceSpeed(writer.departureTimes(from, to), lateAfterMinutes);
    });
}

void HistoryStore::learnPrepTimes(const QDateTime& now, QObject* receiver, std::function<void(QList<history::LearnedPrep>)> done)
{
    answer<QList<history::LearnedPrep>>(receiver, std::move(done), [since = history::learningSince(now)](HistoryWriter& writer) {
        return history::learnPrepTimes(writer.prepSamples(since));
    });
}

// The blocking counterpart of learnPrepTimes, for a caller such as the CSV export that needs the
// result before it goes on and runs no callback.
QList<history::LearnedPrep> HistoryStore::learnedPrepTimes(const QDateTime& now)
{
    QList<history::LearnedPrep> learned;
    QMetaObject::invokeMethod(_writer, [&] { learned = history::learnPrepTimes(_writer->prepSamples(history::learningSince(now))); },
        Qt::BlockingQueuedConnection);
    return learned;
}

void HistoryStore::dayReports(const QList<QDateTime>& starts, QObject* receiver,
    std::function<void(QList<history::DayReport>)> done, std::int64_t lateArrivalSeconds)
{
    answer<QList<history::DayReport>>(receiver, std::move(done), [starts, lateArrivalSeconds](HistoryWriter& writer) {
        QList<history::DayReport> reports;
        for (const QDateTime& start : starts) {
            // Each day runs from its start up to, but not including, the same time a day later, so
            // consecutive days share no sale. dayReport builds the report from the sales, and the
            // two calls after it add the late and missed figures to that same object.
            history::DayReport report = history::dayReport(start, writer.sales(start, start.addDays(1)));
            writer.lateArrivals(start, start.addDays(1), lateArrivalSeconds, report);
            writer.missedOrders(start, start.addDays(1), report);
            reports.append(report);
        }
        return reports;
    });
}

// `work` runs on the worker thread and `done` later on the store's thread, which needs a running
// event loop for it. The receiver is tested there just before `done` is called, so it should live
// on that thread too; elsewhere it could be destroyed between the test and the call.
template <typename T>
void HistoryStore::answer(QObject* receiver, std::function<void(T)> done, std::function<T(HistoryWriter&)> work)
{
    // The answer comes back through the store, which outlives its worker; a receiver gone by then
    // gets nothing.
    QMetaObject::invokeMethod(_writer, [this, writer = _writer, guard = QPointer<QObject>(receiver), done = std::move(done),
                                           work = std::move(work)]() mutable {
        T result = work(*writer);
        QMetaObject::invokeMethod(this, [guard, done = std::move(done), result = std::move(result)]() mutable {
            if (guard)
                done(std::move(result));
        });
    });
}

// Selects by first showing and not by departure, so orders still open are included, with an
// invalid leftAt.
QList<history::DepartedOrder> HistoryStore::shownBetween(const QDateTime& from, const QDateTime& to)
{
    QList<history::DepartedOrder> orders;
    QMetaObject::invokeMethod(_writer, [&] {
        orders = _writer->read(QStringLiteral("shown_at >= ? AND shown_at < ?"), {ms(from), ms(to)},
            QStringLiteral("shown_at, id"), 0);
    }, Qt::BlockingQueuedConnection);
    return orders;
}

// An empty call that blocks: the worker takes its calls in order, so when this one returns, those
// posted before it have run.
void HistoryStore::flush()
{
    QMetaObject::invokeMethod(_writer, [] {}, Qt::BlockingQueuedConnection);
}
