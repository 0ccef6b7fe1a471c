#include "db/ClaimTotals.h"

#include <QStringList>

namespace welfare {

namespace {

const char kColumns[] = "Ent_Month, Ent_Year, Fact_code, Health_In_Out_t, Berg_Doc_Status, "
                        "Claim_Count, HQ_Count, Amount_Satang";
const char kKey[] = "Ent_Month, Ent_Year, Fact_code, Health_In_Out_t, Berg_Doc_Status";

// Adding into a row that is there already; the triggers only ever add
// (a removed claim adds minus one), so concurrent writers never lose a count.
const char kUpsert[] =
    " ON CONFLICT (Ent_Month, Ent_Year, Fact_code, Health_In_Out_t, Berg_Doc_Status) DO UPDATE SET "
    "Claim_Count = T_Claim_Month_Total.Claim_Count + excluded.Claim_Count, "
    "HQ_Count = T_Claim_Month_Total.HQ_Count + excluded.HQ_Count, "
    "Amount_Satang = T_Claim_Month_Total.Amount_Satang + excluded.Amount_Satang";

struct Dialect {
    bool pg;
    QString none() const { return pg ? QStringLiteral("chr(1)::citext") : QStringLiteral("char(1)"); }
    QString orNone(const QString &e) const { return QStringLiteral("COALESCE(%1, %2)").arg(e, none()); }
    QString dateText(const QString &a) const { return pg ? a + QStringLiteral(".Date_Ent::text") : a + QStringLiteral(".Date_Ent"); }
    QString month(const QString &a) const
    {
        const QString e = QStringLiteral("substr(%1, 4, 7)").arg(dateText(a));
        return orNone(pg ? e + QStringLiteral("::citext") : e);
    }
    QString year(const QString &a) const
    {
        const QString e = QStringLiteral("substr(%1, 7, 4)").arg(dateText(a));
        return orNone(pg ? e + QStringLiteral("::citext") : e);
    }
    QString kind(const QString &a) const { return orNone(a + QStringLiteral(".Health_In_Out_t")); }
    QString status(const QString &a) const { return orNone(a + QStringLiteral(".Berg_Doc_Status")); }
    // The payable amount in whole satang.
    QString satang(const QString &a) const
    {
        return pg ? QStringLiteral("round(COALESCE(%1.M_Can_Berg, 0) * 100)::bigint").arg(a)
                  : QStringLiteral("CAST(ROUND(COALESCE(%1.M_Can_Berg, 0) * 100) AS INTEGER)").arg(a);
    }
};

const char *const kTriggers[][2] = {
    {"tg_claim_total_insert", "T_PAY_Health"},  {"tg_claim_total_delete", "T_PAY_Health"},
    {"tg_claim_total_update", "T_PAY_Health"},  {"tg_claim_total_staff_insert", "T_Emp_Gov_Histry"},
    {"tg_claim_total_staff_delete", "T_Emp_Gov_Histry"}, {"tg_claim_total_staff_update", "T_Emp_Gov_Histry"},
};

// ---- SQLite: row triggers ----------------------------------------------------

// One claim row (NEW or OLD) added with `sign`, under its employee's faculty.
QString sqliteClaimRow(const Dialect &d, const char *row, int sign)
{
    const QString r = QLatin1String(row);
    return QStringLiteral("INSERT INTO T_Claim_Month_Total (%1) SELECT %2, %3, %4, %5, %6, %7, "
                          "CASE WHEN %8.HQ_ID IS NULL THEN 0 ELSE %7 END, %7 * %9 WHERE %8.Berg_Doc_ID IS NOT NULL")
               .arg(QLatin1String(kColumns), d.month(r), d.year(r),
                    d.orNone(QStringLiteral("(SELECT e.Fact_code FROM T_Emp_Gov_Histry e WHERE e.HQ_ID = %1.HQ_ID)").arg(r)),
                    d.kind(r), d.status(r), QString::number(sign), r, d.satang(r))
        + QLatin1String(kUpsert);
}

// The claims of one employee ID counted again under another faculty.
QString sqliteMove(const Dialect &d, const QString &hq, const QString &from, const QString &to)
{
    QStringList parts;
    for (const auto &[fact, sign] : {std::pair{from, -1}, std::pair{to, 1}})
        parts << QStringLiteral("INSERT INTO T_Claim_Month_Total (%1) SELECT %2, %3, %4, %5, %6, %7 * COUNT(*), "
                                "%7 * COUNT(*), %7 * SUM(%8) FROM T_PAY_Health p WHERE p.HQ_ID = %9 "
                                "AND p.Berg_Doc_ID IS NOT NULL GROUP BY 1, 2, 4, 5")
                         .arg(QLatin1String(kColumns), d.month(QStringLiteral("p")), d.year(QStringLiteral("p")), fact,
                              d.kind(QStringLiteral("p")), d.status(QStringLiteral("p")), QString::number(sign),
                              d.satang(QStringLiteral("p")), hq)
                     + QLatin1String(kUpsert);
    return parts.join(QStringLiteral("; "));
}

void createSqliteTriggers(Database &db)
{
    const Dialect d{false};
    const QString none = d.none();
    const QString claimColumns = QStringLiteral("Berg_Doc_ID, HQ_ID, Date_Ent, Health_In_Out_t, Berg_Doc_Status, M_Can_Berg");
    const QStringList ddl{
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS tg_claim_total_insert AFTER INSERT ON T_PAY_Health BEGIN %1; END")
            .arg(sqliteClaimRow(d, "NEW", 1)),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS tg_claim_total_delete AFTER DELETE ON T_PAY_Health BEGIN %1; END")
            .arg(sqliteClaimRow(d, "OLD", -1)),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS tg_claim_total_update AFTER UPDATE OF %1 ON T_PAY_Health "
                       "BEGIN %2; %3; END")
            .arg(claimColumns, sqliteClaimRow(d, "OLD", -1), sqliteClaimRow(d, "NEW", 1)),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS tg_claim_total_staff_insert AFTER INSERT ON T_Emp_Gov_Histry "
                       "WHEN NEW.HQ_ID IS NOT NULL AND NEW.Fact_code IS NOT NULL BEGIN %1; END")
            .arg(sqliteMove(d, QStringLiteral("NEW.HQ_ID"), none, QStringLiteral("NEW.Fact_code"))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS tg_claim_total_staff_delete AFTER DELETE ON T_Emp_Gov_Histry "
                       "WHEN OLD.HQ_ID IS NOT NULL AND OLD.Fact_code IS NOT NULL BEGIN %1; END")
            .arg(sqliteMove(d, QStringLiteral("OLD.HQ_ID"), QStringLiteral("OLD.Fact_code"), none)),
        // The claims of the old ID leave the old faculty, those of the new ID
        // join the new one; with the ID unchanged that is one move.
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS tg_claim_total_staff_update AFTER UPDATE OF HQ_ID, Fact_code "
                       "ON T_Emp_Gov_Histry WHEN OLD.HQ_ID IS NOT NEW.HQ_ID OR OLD.Fact_code IS NOT NEW.Fact_code "
                       "BEGIN %1; %2; END")
            .arg(sqliteMove(d, QStringLiteral("OLD.HQ_ID"), d.orNone(QStringLiteral("OLD.Fact_code")), none),
                 sqliteMove(d, QStringLiteral("NEW.HQ_ID"), none, d.orNone(QStringLiteral("NEW.Fact_code")))),
    };
    for (const QString &sql : ddl)
        db.exec(sql);
}

// ---- PostgreSQL: a row trigger for each new claim; statement triggers over
// the changed rows of every other change ---------------------------------------

// The rows of a transition table as signed key parts, still by employee ID.
QString pgClaimDelta(const Dialect &d, const char *table, int sign)
{
    const QString x = QStringLiteral("x");
    return QStringLiteral("SELECT x.HQ_ID AS hq, %1 AS m, %2 AS y, %3 AS k, %4 AS s, %5::bigint AS c, "
                          "CASE WHEN x.HQ_ID IS NULL THEN 0 ELSE %5 END::bigint AS hc, %5 * %6 AS a "
                          "FROM %7 x WHERE x.Berg_Doc_ID IS NOT NULL")
        .arg(d.month(x), d.year(x), d.kind(x), d.status(x), QString::number(sign), d.satang(x), QLatin1String(table));
}

// Adds the deltas under each employee's present faculty, one row per key,
// in key order, so two writers lock shared total rows in the same order.
QString pgApplyClaimDeltas(const Dialect &d, const QString &deltas)
{
    return QStringLiteral("INSERT INTO T_Claim_Month_Total (%1) SELECT d.m, d.y, %2, d.k, d.s, SUM(d.c), SUM(d.hc), "
                          "SUM(d.a) FROM (%3) d LEFT JOIN T_Emp_Gov_Histry e ON e.HQ_ID = d.hq "
                          "GROUP BY 1, 2, 3, 4, 5 HAVING SUM(d.c) <> 0 OR SUM(d.hc) <> 0 OR SUM(d.a) <> 0 "
                          "ORDER BY 1, 2, 3, 4, 5")
               .arg(QLatin1String(kColumns), d.orNone(QStringLiteral("e.Fact_code")), deltas)
        + QLatin1String(kUpsert);
}

// `moves` gives (hq, before_fact, after_fact) for the employee IDs whose
// faculty changed. A claim saved at this moment by another workstation was
// counted under the faculty it saw; the table lock waits for it to commit,
// so the move below sees it, and holds back the next ones until this
// transaction has committed the new faculty.
QString pgMoveBody(const Dialect &d, const QString &moves)
{
    const QString p = QStringLiteral("p");
    const QString move =
        QStringLiteral("WITH mv AS (%1), c AS (SELECT mv.before_fact, mv.after_fact, %2 AS m, %3 AS y, %4 AS k, "
                       "%5 AS s, %6 AS a FROM mv JOIN T_PAY_Health p ON p.HQ_ID = mv.hq WHERE p.Berg_Doc_ID IS NOT NULL) "
                       "INSERT INTO T_Claim_Month_Total (%7) SELECT d.m, d.y, d.f, d.k, d.s, SUM(d.c), SUM(d.c), SUM(d.a) "
                       "FROM (SELECT m, y, before_fact AS f, k, s, -1::bigint AS c, -a AS a FROM c UNION ALL "
                       "SELECT m, y, after_fact, k, s, 1, a FROM c) d GROUP BY 1, 2, 3, 4, 5 "
                       "HAVING SUM(d.c) <> 0 OR SUM(d.a) <> 0 ORDER BY 1, 2, 3, 4, 5")
            .arg(moves, d.month(p), d.year(p), d.kind(p), d.status(p), d.satang(p), QLatin1String(kColumns))
        + QLatin1String(kUpsert);
    return QStringLiteral("IF EXISTS (%1) THEN LOCK TABLE T_PAY_Health IN SHARE ROW EXCLUSIVE MODE; %2; END IF;")
        .arg(moves, move);
}

void createPgTriggers(Database &db)
{
    const Dialect d{true};
    const QString none = d.none();
    const auto function = [&](const char *name, const QString &body) {
        // The totals table is written by these triggers only, whoever's
        // statement fires them: they run with the owner's rights.
        db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql "
                               "SECURITY DEFINER SET search_path = public, pg_temp AS $body$ "
                               "BEGIN %2 RETURN NULL; END $body$")
                    .arg(QLatin1String(name), body));
    };
    // A save inserts one claim: a row trigger adds it to its total directly,
    // without a transition table, a join or a grouping (bulk loads set the
    // totals aside instead of firing it per row).
    const QString n = QStringLiteral("NEW");
    function("claim_total_insert",
             QStringLiteral("IF NEW.Berg_Doc_ID IS NOT NULL THEN "
                            "UPDATE T_Claim_Month_Total SET Claim_Count = Claim_Count + 1, "
                            "HQ_Count = HQ_Count + CASE WHEN NEW.HQ_ID IS NULL THEN 0 ELSE 1 END, "
                            "Amount_Satang = Amount_Satang + %6 "
                            "WHERE Ent_Month = %1 AND Ent_Year = %2 AND Fact_code = %3 AND Health_In_Out_t = %4 "
                            "AND Berg_Doc_Status = %5; "
                            "IF NOT FOUND THEN INSERT INTO T_Claim_Month_Total (%7) VALUES (%1, %2, %3, %4, %5, 1, "
                            "CASE WHEN NEW.HQ_ID IS NULL THEN 0 ELSE 1 END, %6)%8; END IF; END IF;")
                 .arg(d.month(n), d.year(n),
                      d.orNone(QStringLiteral("(SELECT e.Fact_code FROM T_Emp_Gov_Histry e WHERE e.HQ_ID = NEW.HQ_ID)")),
                      d.kind(n), d.status(n), d.satang(n), QLatin1String(kColumns), QLatin1String(kUpsert)));
    function("claim_total_delete", pgApplyClaimDeltas(d, pgClaimDelta(d, "old_rows", -1)) + QLatin1Char(';'));
    function("claim_total_update",
             pgApplyClaimDeltas(d, pgClaimDelta(d, "old_rows", -1) + QStringLiteral(" UNION ALL ")
                                       + pgClaimDelta(d, "new_rows", 1))
                 + QLatin1Char(';'));
    function("claim_total_staff_insert",
             pgMoveBody(d, QStringLiteral("SELECT n.HQ_ID AS hq, %1 AS before_fact, n.Fact_code AS after_fact "
                                          "FROM new_rows n WHERE n.HQ_ID IS NOT NULL AND n.Fact_code IS NOT NULL")
                               .arg(none)));
    function("claim_total_staff_delete",
             pgMoveBody(d, QStringLiteral("SELECT o.HQ_ID AS hq, o.Fact_code AS before_fact, %1 AS after_fact "
                                          "FROM old_rows o WHERE o.HQ_ID IS NOT NULL AND o.Fact_code IS NOT NULL")
                               .arg(none)));
    // Before the statement an ID had the faculty of its old row, or none
    // (an ID is unique); after it, whatever the table holds now.
    function("claim_total_staff_update",
             pgMoveBody(d, QStringLiteral("SELECT h.hq, %1 AS before_fact, %2 AS after_fact FROM "
                                          "(SELECT HQ_ID AS hq FROM old_rows UNION SELECT HQ_ID FROM new_rows) h "
                                          "LEFT JOIN old_rows o ON o.HQ_ID = h.hq "
                                          "LEFT JOIN T_Emp_Gov_Histry cur ON cur.HQ_ID = h.hq "
                                          "WHERE h.hq IS NOT NULL AND %1 IS DISTINCT FROM %2")
                               .arg(d.orNone(QStringLiteral("o.Fact_code")), d.orNone(QStringLiteral("cur.Fact_code")))));
    const struct { const char *trigger, *event, *table, *referencing, *function; } triggers[] = {
        {"tg_claim_total_insert", "INSERT", "T_PAY_Health", nullptr, "claim_total_insert"},
        {"tg_claim_total_delete", "DELETE", "T_PAY_Health", "OLD TABLE AS old_rows", "claim_total_delete"},
        {"tg_claim_total_update", "UPDATE", "T_PAY_Health", "OLD TABLE AS old_rows NEW TABLE AS new_rows",
         "claim_total_update"},
        {"tg_claim_total_staff_insert", "INSERT", "T_Emp_Gov_Histry", "NEW TABLE AS new_rows", "claim_total_staff_insert"},
        {"tg_claim_total_staff_delete", "DELETE", "T_Emp_Gov_Histry", "OLD TABLE AS old_rows", "claim_total_staff_delete"},
        {"tg_claim_total_staff_update", "UPDATE", "T_Emp_Gov_Histry", "OLD TABLE AS old_rows NEW TABLE AS new_rows",
         "claim_total_staff_update"},
    };
    for (const auto &t : triggers)
        db.exec(QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER %2 ON %3 %4 EXECUTE FUNCTION %5()")
                    .arg(QLatin1String(t.trigger), QLatin1String(t.event), QLatin1String(t.table),
                         t.referencing ? QStringLiteral("REFERENCING %1 FOR EACH STATEMENT").arg(QLatin1String(t.referencing))
                                       : QStringLiteral("FOR EACH ROW"),
                         QLatin1String(t.function)));
}

void createTriggers(Database &db)
{
    if (db.isPostgres())
        createPgTriggers(db);
    else
        createSqliteTriggers(db);
}

void dropTriggers(Database &db)
{
    for (const auto &t : kTriggers)
        db.exec(db.isPostgres() ? QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(QLatin1String(t[0]), QLatin1String(t[1]))
                                : QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t[0])));
}

} // namespace

QString NoKey()
{
    return QString(QChar(1));
}

QString NoKeySql(const Database &db)
{
    return Dialect{db.isPostgres()}.none();
}

QString CountedClaimTotals(const Database &db)
{
    const Dialect d{db.isPostgres()};
    const QString p = QStringLiteral("p");
    return QStringLiteral("SELECT %1 AS Ent_Month, %2 AS Ent_Year, %3 AS Fact_code, %4 AS Health_In_Out_t, "
                          "%5 AS Berg_Doc_Status, COUNT(*) AS Claim_Count, COUNT(p.HQ_ID) AS HQ_Count, "
                          "SUM(%6) AS Amount_Satang FROM T_PAY_Health p LEFT JOIN T_Emp_Gov_Histry e "
                          "ON e.HQ_ID = p.HQ_ID WHERE p.Berg_Doc_ID IS NOT NULL GROUP BY 1, 2, 3, 4, 5")
        .arg(d.month(p), d.year(p), d.orNone(QStringLiteral("e.Fact_code")), d.kind(p), d.status(p), d.satang(p));
}

void RecountClaimTotals(Database &db)
{
    if (db.isPostgres())
        db.exec(QStringLiteral("LOCK TABLE T_PAY_Health, T_Emp_Gov_Histry IN SHARE MODE"));
    db.exec(QStringLiteral("DELETE FROM T_Claim_Month_Total"));
    db.exec(QStringLiteral("INSERT INTO T_Claim_Month_Total (%1) ").arg(QLatin1String(kColumns)) + CountedClaimTotals(db)
            + QLatin1String(kUpsert));
}

void CreateClaimTotals(Database &db)
{
    const bool pg = db.isPostgres();
    const QString code = pg ? QStringLiteral("citext NOT NULL") : QStringLiteral("TEXT COLLATE NOCASE NOT NULL");
    const QString count = pg ? QStringLiteral("bigint NOT NULL") : QStringLiteral("INTEGER NOT NULL");
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS T_Claim_Month_Total (Ent_Month %1, Ent_Year %1, Fact_code %1, "
                           "Health_In_Out_t %1, Berg_Doc_Status %1, Claim_Count %2, HQ_Count %2, Amount_Satang %2)")
                .arg(code, count));
    db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS uk_t_claim_month_total ON T_Claim_Month_Total (%1)")
                .arg(QLatin1String(kKey)));
    createTriggers(db);
    RecountClaimTotals(db);
}

DeferredClaimTotals::DeferredClaimTotals(Database &db) : m_db(db)
{
    dropTriggers(db);
}

void DeferredClaimTotals::finish()
{
    if (!m_open)
        return;
    m_open = false;
    RecountClaimTotals(m_db);
    createTriggers(m_db);
}

} // namespace welfare
