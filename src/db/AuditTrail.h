#pragma once
// Who changed what, when and from where. Triggers on every table that holds
// money, status, people or users append a row to T_Audit for each insert,
// update and delete: the table, the row's key, and the old and new values as
// JSON. The rows of one transaction hang from one T_Audit_Txn row (the
// database login, the program's user, the workstation, the client address),
// and at commit that row is chained to the previous transaction's by a
// SHA-256 hash over its rows' hashes, so that a row changed, removed or
// moved afterwards breaks the chain where it lies.
//
// On PostgreSQL the server does all of it (row hashes as the rows are
// written; the chain in a deferred trigger at commit, which takes the
// chain's tail only when no one holds it and at most once a second, chaining
// every transaction that waits in T_Audit_Pending); no user role may write,
// change or empty the audit tables, nor switch the triggers off. On SQLite the triggers write the rows and the
// program chains them just before its commit; rows written by another
// program into the file are chained as such, with no program user.
#include "db/Database.h"

#include <QList>
#include <QString>

namespace welfare {

// Migration: the audit tables, their triggers and (PostgreSQL) functions.
void InstallAuditTrail(Database &db);

// The tables the trail watches, as the schema names them.
QStringList AuditedTableNames();

// True when the database keeps the trail.
bool KeepsAuditTrail(Database &db);

// The triggers a database that keeps the trail must have, as (trigger,
// table) on its engine: three on each watched table, and on PostgreSQL the
// chaining at commit.
QList<std::pair<QString, QString>> AuditTriggers(Database &db);

// SQLite: the highest audit row so far (read when a write transaction
// begins), and the chaining of the rows written since, run just before the
// commit. Rows at or below the mark that are still unchained were written
// by another program and become a link of their own. Nothing on PostgreSQL.
qint64 AuditMark(Database &db);
void ChainPendingAudit(Database &db, qint64 mark);

// The hashes, as both engines compute them (the row's and the link's
// fields joined by the unit separator, NULL as empty text).
QString AuditRowHash(const QStringList &fields);
QString AuditLinkHash(const QStringList &fields);
QString AuditGenesisHash();

struct AuditVerifyResult {
    qint64 links = 0;
    qint64 rows = 0;
    // Rows not chained yet: on a server, of transactions committed since the
    // last chaining (a commit chains them at most once a second); in the
    // embedded file, written by another program since the last save.
    qint64 pending = 0;
    // Empty when the chain holds; otherwise the first place it is broken
    // (by chain number and audit row), in words.
    QString firstBroken;
    QStringList problems;
    // The chain's end as verified: its last link's number and hash.
    qint64 headChainNo = 0;
    QString headHash;
    bool ok() const { return problems.isEmpty(); }
    void problem(const QString &what);
};

// Chains what is waiting (on PostgreSQL waiting for the chain's end; the
// owner's). welfare-admin audit-verify runs it first.
void ChainAuditNow(Database &db);

// Recomputes every row's hash, every transaction's hash over its rows and
// the chain from the first link (or the last archived one) to the tail.
AuditVerifyResult VerifyAuditTrail(Database &db);

// audit-verify --witness: the chain's heads are kept outside the database,
// in a file of lines "<time> welfare audit head: database D, link N, hash H"
// (the words each chaining also writes to the server's log, so that the
// log's lines may stand in the same file). Every head of this database seen
// before must still be in the chain, as it was: a chain that now ends
// before it (its tail cut, its recorded end moved back) or that holds
// another link at its number (rewound and written again) adds a problem to
// `verified`, naming the first missing link and when the head was seen.
// When all holds, the verified head is appended to the file (0600). A head
// within the archived links is checked where an archive ends at it.
// Throws std::runtime_error when the file cannot be read or written.
inline constexpr char kAuditHeadLogFormat[] = "welfare audit head: database %, link %, hash %";
void WitnessAuditHead(Database &db, AuditVerifyResult &verified, const QString &file);

// The database's name in the heads: the server's database name, or the
// embedded file's path.
QString AuditDatabaseName(Database &db);

struct AuditArchiveResult {
    qint64 links = 0;
    qint64 rows = 0;
    qint64 upToChainNo = 0;
    QString lastHash;
};

// Moves the transactions that began before `beforeIso` ("yyyy-MM-dd", UTC)
// with their rows to a gzip-compressed file of JSON lines, and records the
// last archived link's hash so that the chain left behind still verifies.
// Owner only. Throws DbError (or std::runtime_error for the file).
AuditArchiveResult ArchiveAuditTrail(Database &db, const QString &beforeIso, const QString &file);

// Verifies an archive file on its own: its rows and links, chained from the
// hash it starts from.
AuditVerifyResult VerifyAuditArchive(const QString &file);

} // namespace welfare
