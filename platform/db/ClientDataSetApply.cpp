// Writing a client dataset's changes back to its table.

#include "platform/db/ClientDataSetImpl.h"

namespace db {

namespace {

// The table's name as the statements write it. A plain identifier goes as SqlName() gives it; any
// other name (a hyphen, a space) must be a table or view of the database, as its metadata stores it,
// and is then quoted: the name is looked up through a parameter, and only a name found there is
// written into the statement.
std::string TableSql(Transaction& transaction, const std::string& table)
{
    if (IsPlainIdentifier(table)) return SqlName(table);
    // The metadata compares names blank-padded, so a trailing blank would match; quotes and control
    // characters have no place in a name the program gives.
    const bool usable = !table.empty() && table.size() <= 63 && table.back() != ' ' && table.front() != ' ' &&
                        std::none_of(table.begin(), table.end(), [](char c) {
                            return c == '"' || static_cast<unsigned char>(c) < 0x20;
                        });
    if (!usable) throw EDatabaseError("'" + table + "' is not a table name");
    Query q(transaction.GetConnection(), &transaction);
    q.SQL("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NAME AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    q.ParamByName("NAME").AsString(table);
    q.Open();
    if (q.Fields(0).AsInteger() == 0)
        throw EDatabaseError("'" + table + "' is neither a plain table name nor a table of the database");
    return "\"" + table + "\"";
}

} // namespace

void ClientDataSet::ApplyUpdates(Connection& connection, const std::string& table, const std::vector<std::string>& keyFields)
{
    Post();
    TTransactionScope scope(connection);
    ApplyUpdates(scope.GetTransaction(), table, keyFields);
    scope.Commit();
    MergeChangeLog();
}

void ClientDataSet::ApplyUpdates(Transaction& transaction, const std::string& table, const std::vector<std::string>& keyFields)
{
    Impl& d = *m_impl;
    d.RequireActive();
    Post();
    const std::string tableSql = TableSql(transaction, table);
    if (keyFields.empty()) throw EDatabaseError("ApplyUpdates of table " + table + ": no key fields given");
    std::vector<size_t> keys;
    for (const std::string& k : keyFields) {
        int i = FieldIndex(k);
        if (i < 0) throw EDatabaseError("ApplyUpdates of table " + table + ": key field '" + k + "' not found");
        keys.push_back(static_cast<size_t>(i));
    }
    std::vector<std::string> names;
    for (const TFieldDef& def : d.defs) names.push_back(def.InUpdate ? SqlName(def.Name) : std::string());

    std::map<std::string, std::unique_ptr<Query>> statements;
    auto queryFor = [&](const std::string& sql) -> Query& {
        auto& q = statements[sql];
        if (!q) {
            q = std::make_unique<Query>(transaction.GetConnection(), &transaction);
            q->SQL(sql);
        }
        return *q;
    };
    auto keyText = [&](const TRow& r) {
        const std::vector<Variant>& src = r.status == TUpdateStatus::usInserted ? r.values : r.original;
        std::string s;
        for (size_t k : keys) {
            if (!s.empty()) s += ", ";
            s += d.defs[k].Name + "=" + (src[k].IsNull() ? std::string("null") : src[k].AsString());
        }
        return s;
    };
    auto whereByKey = [&](std::string& sql) {
        sql += " WHERE ";
        for (size_t n = 0; n < keys.size(); ++n) {
            if (n) sql += " AND ";
            sql += SqlName(d.defs[keys[n]].Name) + " IS NOT DISTINCT FROM :K" + std::to_string(n);
        }
    };
    auto bindKeys = [&](Query& q, const TRow& r) {
        for (size_t n = 0; n < keys.size(); ++n) q.ParamByName("K" + std::to_string(n)).Value(r.original[keys[n]]);
    };

    auto applyRow = [&](const TRow& r) {
        if (r.status == TUpdateStatus::usDeleted) {
            std::string sql = "DELETE FROM " + tableSql;
            whereByKey(sql);
            Query& q = queryFor(sql);
            bindKeys(q, r);
            if (q.ExecSQL() == 0) throw EDatabaseError("no row was found to delete (changed or deleted by another user)");
        } else if (r.status == TUpdateStatus::usModified) {
            std::string sql = "UPDATE " + tableSql + " SET ";
            std::vector<size_t> changed;
            for (size_t i = 0; i < d.defs.size(); ++i) {
                if (names[i].empty() || SameValue(r.values[i], r.original[i])) continue;
                if (!changed.empty()) sql += ", ";
                sql += names[i] + " = :V" + std::to_string(i);
                changed.push_back(i);
            }
            if (changed.empty()) return;
            whereByKey(sql);
            Query& q = queryFor(sql);
            for (size_t i : changed) q.ParamByName("V" + std::to_string(i)).Value(r.values[i]);
            bindKeys(q, r);
            if (q.ExecSQL() == 0) throw EDatabaseError("no row was found to update (changed or deleted by another user)");
        } else if (r.status == TUpdateStatus::usInserted) {
            std::string cols, vals;
            std::vector<size_t> given;
            for (size_t i = 0; i < d.defs.size(); ++i) {
                if (names[i].empty() || r.values[i].IsNull()) continue;
                if (!given.empty()) {
                    cols += ", ";
                    vals += ", ";
                }
                cols += names[i];
                vals += ":V" + std::to_string(i);
                given.push_back(i);
            }
            std::string sql = given.empty() ? "INSERT INTO " + tableSql + " DEFAULT VALUES"
                                            : "INSERT INTO " + tableSql + " (" + cols + ") VALUES (" + vals + ")";
            Query& q = queryFor(sql);
            for (size_t i : given) q.ParamByName("V" + std::to_string(i)).Value(r.values[i]);
            q.ExecSQL();
        }
    };

    // Deletions first, so that a key freed by a deleted row can be taken by an inserted one.
    for (TUpdateStatus pass : {TUpdateStatus::usDeleted, TUpdateStatus::usModified, TUpdateStatus::usInserted}) {
        for (const auto& row : d.rows) {
            if (row->status != pass) continue;
            try {
                applyRow(*row);
            } catch (const EDatabaseError& e) {
                std::string where = "table " + table + ", row " + keyText(*row);
                if (dynamic_cast<const EConnectionLost*>(&e))
                    throw EConnectionLost(e.Message() + " (" + where + ")", e.GdsCode(), e.SqlCode(), e.FirebirdText());
                if (e.GdsCode() != 0)
                    throw EDatabaseError(e.Message() + " (" + where + ")", e.GdsCode(), e.SqlCode(), e.FirebirdText());
                throw EDatabaseError("ApplyUpdates of " + where + ": " + e.Message());
            }
        }
    }
}

} // namespace db
