/*
 * Lists the shared database's foreign keys and, on PostgreSQL only, adds each missing one as
 * deferred and NOT VALID, then validates it once no existing row breaks it. RowsBreaking finds
 * referring rows whose column names no referred row; InstallForeignKeys asks it only for the
 * count, passing limit 0.
 */
#include "db/Keys.h"

#include <QSqlQuery>

namespace welfare {

const QList<ForeignKey> &ForeignKeys()
{
    // Built once on the first call and shared by every caller through the returned reference.
    static const QList<ForeignKey> keys = {
        {"fk_claim_employee", "T_PAY_Health", "HQ_ID", "T_Emp_Gov_Histry", "HQ_ID"},
        {"fk_claim_faculty", "T_PAY_Health", "Fact_Code", "T_Fact", "Fact_Code"},
        {"fk_patient_claim", "T_Pay_Health_Detail", "Berg_Doc_ID", "T_PAY_Health", "Berg_Doc_ID"},
        {"fk_receipt_claim", "T_Reciept", "Berg_Doc_ID", "T_PAY_Health", "Berg_Doc_ID"},
        {"fk_credit_employee", "T_Year_Cur_Health", "HQ_ID", "T_Emp_Gov_Histry", "HQ_ID"},
        {"fk_summary_line_claim", "T_Sent_HQ", "Berg_Doc_ID", "T_PAY_Health", "Berg_Doc_ID"},
        {"fk_summary_line_summary", "T_Sent_HQ", "Sent_HQ_Doc_ID", "T_Sent_HQ_Detail", "Sent_HQ_Doc_ID"},
        {"fk_voucher_line_summary", "T_PV_Detail", "Sent_HQ_Doc_ID", "T_Sent_HQ_Detail", "Sent_HQ_Doc_ID"},
        {"fk_voucher_line_voucher", "T_PV_Detail", "PVR_NO", "T_PV", "PVR_NO"},
    };
    return keys;
}

void InstallForeignKeys(Database &db)
{
    if (!db.isPostgres())
        return;
    for (const ForeignKey &k : ForeignKeys()) {
        // No row comes back, so the value is null, when the key is absent; it is false when the
        // key exists but is not yet validated.
        const QVariant valid = db.scalar(QStringLiteral("SELECT convalidated FROM pg_constraint WHERE conname = ? "
                                                        "AND conrelid = to_regclass(?)"),
                                         {QLatin1String(k.name), QLatin1String(k.table)});
        // A validated key is left alone; an unvalidated one skips the ADD and only retries
        // validation.
        if (valid.toBool())
            continue;
        // No action on the referred rows: nothing the program keeps is ever
        // deleted, and the owner's repairs must take the referring rows first.
        if (valid.isNull())
            db.exec(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5) "
                                   "DEFERRABLE INITIALLY DEFERRED NOT VALID")
                        .arg(QLatin1String(k.table), QLatin1String(k.name), QLatin1String(k.column),
                             QLatin1String(k.references), QLatin1String(k.key)));
        // Whole when no old row breaks it (a new database, mended data).
        if (RowsBreaking(db, k, 0).count == 0)
            db.exec(QStringLiteral("ALTER TABLE %1 VALIDATE CONSTRAINT %2").arg(QLatin1String(k.table), QLatin1String(k.name)));
    }
}

BrokenKey RowsBreaking(Database &db, const ForeignKey &k, int limit)
{
    BrokenKey out;
    // Rows whose column is NULL are not counted, matching how a foreign key treats NULL.
    const QString from = QStringLiteral("FROM %1 c WHERE c.%2 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %3 r "
                                        "WHERE r.%4 = c.%2)")
                             .arg(QLatin1String(k.table), QLatin1String(k.column), QLatin1String(k.references),
                                  QLatin1String(k.key));
    out.count = db.scalar(QStringLiteral("SELECT COUNT(*) ") + from).toLongLong();
    // A limit of 0 or less gives the count alone, without the second query.
    if (out.count == 0 || limit <= 0)
        return out;
    // DISTINCT makes ten rows naming one missing key show once, so `rows` can be shorter than
    // `count`.
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT c.%1 ").arg(QLatin1String(k.column)) + from
                          + QStringLiteral(" ORDER BY 1 LIMIT %1").arg(limit));
    while (q.next())
        out.rows << q.value(0).toString();
    return out;
}

} // namespace welfare
